"""Saves tags through the bridge of the real program and checks the files with ffmpeg."""
import hashlib
import os
import shutil
import stat
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check  # noqa: E402

binary, folder = sys.argv[1], sys.argv[2]
os.makedirs(folder)
FOUR_GIB = 1 << 32


def make_audio(name, codec, seconds=2):
    path = os.path.join(folder, name)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"sine=frequency=440:duration={seconds}",
                    "-map_metadata", "-1", "-c:a", codec, path], check=True)
    return path


def audio_md5(path, length=None):
    """ffmpeg's MD5 of the decoded audio; of the first `length` bytes when given."""
    if length is None:
        run = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-f", "md5", "-"],
                             capture_output=True, text=True, check=True)
    else:
        with open(path, "rb") as f:
            head = f.read(length)
        run = subprocess.run(["ffmpeg", "-v", "error", "-i", "-", "-map", "0:a", "-f", "md5", "-"],
                             input=head, capture_output=True, check=True)
        return run.stdout.decode().strip()
    return run.stdout.strip()


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


session = Session(binary)
try:
    session.wait_for_page("main")

    def save(path, **update):
        return session.invoke("save_track_metadata", {"path": path, "update": {"path": path, **update}})

    def title(path):
        return session.invoke("get_track_metadata", {"path": path}).get("ok", {}).get("name")

    # A title into every common format: the audio is untouched.
    for name, codec in [("a.flac", "flac"), ("a.mp3", "libmp3lame"), ("a.m4a", "aac"), ("a.ogg", "libvorbis"),
                        ("a.wav", "pcm_s16le")]:
        path = make_audio(name, codec)
        before = audio_md5(path)
        answer = save(path, name="New title", artist="Someone")
        check(answer == {"ok": None}, f"saving {name} answered {answer}")
        check(title(path) == "New title", f"{name} reads back {title(path)!r}")
        check(audio_md5(path) == before, f"the audio of {name} changed")

    # A cover past a FLAC picture block's 16 MiB: refused with a clear text, the file left as it was.
    # The data URL is built in the page (zero bytes in canonical base64) instead of sent over WebDriver.
    path = make_audio("cover.flac", "flac")
    before, audio = sha256(path), audio_md5(path)
    groups = (1 << 24) // 3 + 1
    refused = session.async_script(
        "const cover = 'data:image/png;base64,' + 'AAAA'.repeat(arguments[1]);"
        "window.webkit.messageHandlers.calyphon.postMessage({cmd: 'save_track_metadata',"
        " args: {path: arguments[0], update: {path: arguments[0], name: 'n', cover}}})"
        ".then(r => done(typeof r === 'string' ? JSON.parse(r) : r), e => done({thrown: String(e)}));",
        path, groups)
    check("too large for a FLAC file" in refused.get("err", ""), f"an oversized cover answered {refused}")
    check(sha256(path) == before and audio_md5(path) == audio, "the refused save changed the file")
    check(title(path) != "n", "the refused save wrote its title")

    # An MP3 whose ID3v2 header claims more than the tag holds (past the end of the file, or into
    # the audio): the save is refused and the file left byte for byte, audio and all.
    def declare_id3v2_size(path, size):
        with open(path, "r+b") as f:
            head = f.read(10)
            check(head[:3] == b"ID3", f"{path} has no ID3v2 tag")
            declared = (head[6] << 21) | (head[7] << 14) | (head[8] << 7) | head[9]
            size = size(declared)
            f.seek(6)
            f.write(bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F]))

    for damage, size in [("past the end", lambda _: 0x0FFFFFFF), ("40 KB too large", lambda n: n + 40 * 1024)]:
        path = make_audio("damaged.mp3", "libmp3lame", 10)
        check(save(path, name="Tagged") == {"ok": None}, "tagging the MP3 failed")
        declare_id3v2_size(path, size)
        before = sha256(path)
        answer = save(path, name="Lost")
        check("ID3v2 tag is damaged" in answer.get("err", ""), f"a tag size {damage} answered {answer}")
        check(sha256(path) == before, f"the refused save of a tag size {damage} changed the file")

    session.record_events(["metadata-updated"])

    def told(name):
        return name in [e["payload"]["name"] for e in session.events("metadata-updated")]

    # A WAV or AIFF file cut short (its audio chunk claims more than the file holds) or with a
    # damaged chunk header: the save would leave the audio outside the container, so it is refused
    # and the file left byte for byte.
    for name, codec, damage in [("cut.aiff", "pcm_s16be", "cut"), ("cut.wav", "pcm_s16le", "cut"),
                                ("flipped.aiff", "pcm_s16be", "flip")]:
        path = make_audio(name, codec, 10)
        with open(path, "r+b") as f:
            if damage == "cut":
                f.truncate(os.path.getsize(path) * 6 // 10)
            else:
                f.seek(40)
                flipped = f.read(1)[0] ^ 0x5A
                f.seek(40)
                f.write(bytes([flipped]))
        before, audio = sha256(path), audio_md5(path)
        answer = save(path, name="Cut")
        check("it may have been cut short" in answer.get("err", ""), f"saving the {damage} {name} answered {answer}")
        check(sha256(path) == before and audio_md5(path) == audio, f"the refused save changed {name}")
        check(not told("Cut"), f"a refused save of {name} sent metadata-updated")

    # Files a save could write nothing to: an error, no event, the file as it was.
    stream = make_audio("stream.mp3", "libmp3lame")
    for name, content in [("empty.wav", b""), ("short.aiff", b"FORM\0\0\0\x04AIFF"),
                          ("mp3.wav", open(stream, "rb").read())]:
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(content)
        answer = save(path, name="Nothing written")
        check(answer == {"err": "The file could not be read as audio of its type"}, f"saving {name} answered {answer}")
        check(open(path, "rb").read() == content, f"the refused save changed {name}")
    check(not told("Nothing written"), "a save that wrote nothing sent metadata-updated")

    # An ID3v2.3 tag with an extended header (TagLib 1.13 misreads its size) is read, and a title
    # save keeps its other frames.
    def v23_frame(frame_id, text):
        return frame_id + (len(text) + 1).to_bytes(4, "big") + b"\0\0\0" + text

    body = (6).to_bytes(4, "big") + bytes(6) + v23_frame(b"TIT2", b"Old") + v23_frame(b"TPE1", b"Artist") + bytes(64)
    size = len(body)
    tag = b"ID3\x03\x00\x40" + bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
    path = make_audio("extended.mp3", "libmp3lame")
    with open(path, "rb") as f:
        audio_bytes = f.read()
    with open(path, "wb") as f:
        f.write(tag + body + audio_bytes)
    read = session.invoke("get_track_metadata", {"path": path}).get("ok", {})
    check((read.get("name"), read.get("artist")) == ("Old", "Artist"), f"the extended-header tag reads {read}")
    check(save(path, name="New") == {"ok": None}, "saving over the extended-header tag failed")
    read = session.invoke("get_track_metadata", {"path": path}).get("ok", {})
    check((read.get("name"), read.get("artist")) == ("New", "Artist"), f"after the save the tag reads {read}")

    # Junk or zeros between the tag's declared end and the audio (ffmpeg plays such files): the
    # save goes through and keeps every byte after the tag.
    for label, filler in [("300 junk bytes", bytes(range(32, 122)) * 3 + b"0123456789"), ("70,000 zeros", bytes(70000))]:
        path = make_audio("junk.mp3", "libmp3lame", 10)
        check(save(path, name="Tagged") == {"ok": None}, "tagging the MP3 failed")
        with open(path, "rb") as f:
            data = f.read()
        end = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9])
        after = filler + data[end:]
        with open(path, "wb") as f:
            f.write(data[:end] + after)
        audio = audio_md5(path)
        answer = save(path, name=f"After {label}")
        check(answer == {"ok": None}, f"saving with {label} after the tag answered {answer}")
        with open(path, "rb") as f:
            check(f.read().endswith(after), f"the bytes after the tag changed with {label}")
        check(audio_md5(path) == audio and title(path) == f"After {label}", f"the save with {label} went wrong")
        check(told(f"After {label}"), f"no metadata-updated for the save with {label}")

    # A lyrics file that is no regular file (a folder, a FIFO, a link to a device) is passed over
    # without being opened: the save succeeds and tells the windows.
    for kind in ["folder", "fifo", "device"]:
        path = make_audio(f"side-{kind}.flac", "flac")
        side = path[:-len("flac")] + "lrc"
        {"folder": os.mkdir, "fifo": os.mkfifo, "device": lambda p: os.symlink("/dev/zero", p)}[kind](side)
        answer = save(path, name=f"Beside a {kind}", lyrics="words")
        check(answer == {"ok": None}, f"saving beside a {kind} lyrics file answered {answer}")
        check(title(path) == f"Beside a {kind}", f"the file beside a {kind} reads {title(path)!r}")
        check(told(f"Beside a {kind}"), f"no metadata-updated for the save beside a {kind}")

    # A file with two names, its own mode, owner and an extended attribute: all kept. The owner
    # only where the test runs as root, the attribute only where the file system keeps them.
    path = make_audio("linked.flac", "flac")
    other = os.path.join(folder, "other-name.flac")
    os.link(path, other)
    os.chmod(path, 0o640)
    owner = (4321, 8765) if os.geteuid() == 0 else (os.getuid(), os.getgid())
    os.chown(path, *owner)
    try:
        os.setxattr(path, "user.calyphon.mark", b"kept")
        xattrs = True
    except OSError:
        xattrs = False
    audio, inode = audio_md5(path), os.stat(path).st_ino
    check(save(path, name="Linked") == {"ok": None}, "saving the linked file failed")
    check(title(other) == "Linked", f"the other name reads {title(other)!r}")
    st = os.stat(path)
    check(st.st_ino == inode and stat.S_IMODE(st.st_mode) == 0o640 and (st.st_uid, st.st_gid) == owner,
          f"the file's identity changed: {st}")
    check(not xattrs or os.getxattr(path, "user.calyphon.mark") == b"kept", "the extended attribute was lost")
    check(audio_md5(other) == audio, "the linked file's audio changed")
    os.unlink(other)
    check(save(path, name="Alone") == {"ok": None}, "saving the single-named file failed")
    st = os.stat(path)
    check(stat.S_IMODE(st.st_mode) == 0o640 and (st.st_uid, st.st_gid) == owner, f"replaced file is {st}")
    check(not xattrs or os.getxattr(path, "user.calyphon.mark") == b"kept",
          "the extended attribute was lost on replacement")
    check(audio_md5(path) == audio, "the replaced file's audio changed")

    # Past 4 GiB: real audio, then a hole and a marker. ffmpeg cannot decode a 4 GiB hole, so the
    # audio's MD5 is taken over the real part, and the rest is checked by size and marker.
    if shutil.disk_usage(folder).free >= 2 * FOUR_GIB:
        path = make_audio("big.flac", "flac", 3)
        real = os.path.getsize(path)
        audio = audio_md5(path, real)
        marker = b"the last bytes of a very long file"
        size = FOUR_GIB + 4096
        with open(path, "r+b") as f:
            f.truncate(size)
            f.seek(size - len(marker))
            f.write(marker)
        answer = save(path, name="Big")
        check(answer == {"ok": None}, f"saving the 4 GiB file answered {answer}")
        check(os.path.getsize(path) == size, f"the 4 GiB file is now {os.path.getsize(path)} bytes")
        with open(path, "rb") as f:
            f.seek(size - len(marker))
            check(f.read() == marker, "the 4 GiB file lost its last bytes")
        check(audio_md5(path, real) == audio, "the 4 GiB file's audio changed")
        check(title(path) == "Big", f"the 4 GiB file reads {title(path)!r}")
        print("ok: the 4 GiB file was saved whole")
    else:
        print("skip: less than 8 GiB free for the 4 GiB file")
    print("ok: tags saved, audio kept, oversized cover, cut and unwritable files refused, links and attributes kept")
finally:
    session.close()
