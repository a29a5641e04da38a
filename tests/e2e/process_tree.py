"""A process and the processes it started (WebKit's web and network processes for the player),
and their memory, read from /proc. Shared by the end-to-end tests and the measuring scripts."""


def descendants(pid):
    """Every process below `pid`, children first."""
    found, frontier = [], [pid]
    while frontier:
        children = []
        for p in frontier:
            try:
                with open(f"/proc/{p}/task/{p}/children") as f:
                    children += [int(c) for c in f.read().split()]
            except OSError:
                pass
        found += children
        frontier = children
    return found


def rss_pss_kib(pid):
    """RSS and PSS of one process in KiB; zeros once it has gone."""
    rss = pss = 0
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Rss:"):
                    rss = int(line.split()[1])
                elif line.startswith("Pss:"):
                    pss = int(line.split()[1])
    except OSError:
        pass
    return rss, pss


# WebKit's processes by /proc/<pid>/comm, which keeps 15 characters.
WEBKIT_NAMES = {"WebKitWebProces": "web", "WebKitNetworkPr": "network"}


def comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return ""


def web_process(program):
    """The first of WebKit's web processes that `program` started; None while there is none."""
    return next((p for p in descendants(program) if WEBKIT_NAMES.get(comm(p)) == "web"), None)


def memory_by_process(program):
    """RSS and PSS in MiB of the program and of each WebKit process it started, by name."""
    found = {"program": rss_pss_kib(program)}
    for p in descendants(program):
        name = WEBKIT_NAMES.get(comm(p))
        if name:
            found[name] = rss_pss_kib(p)
    return {name: (rss / 1024, pss / 1024) for name, (rss, pss) in found.items()}


def web_processes(program):
    """WebKit's web processes below the program `program`: one for each window's page."""
    found = set()
    for pid in descendants(program):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if b"WebKitWebProcess" in f.read():
                    found.add(pid)
        except OSError:
            pass
    return found
