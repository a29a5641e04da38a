"""The named steps of an end-to-end test, each noting its failure and letting the others run, and
pictures of what the display shows."""
import os
import subprocess
import sys

from webdriver import Failure, check


class Steps:
    def __init__(self):
        self.failures = []

    def __call__(self, name):
        """A decorator that runs its function at once as the step `name`."""
        def run(body):
            try:
                body()
                print(f"ok: {name}")
            except Failure as failure:
                self.failures.append(f"{name}: {failure.code}")
                print(f"{name}: {failure.code}", file=sys.stderr)
        return run

    def finish(self, what):
        if self.failures:
            sys.exit("FAIL:\n  " + "\n  ".join(self.failures))
        print(f"ok: {what}")


def picture(grabber, artifacts, name, r):
    """Saves the screen's rectangle `r` (x, y, width, height) as artifacts/name.png."""
    path = os.path.join(artifacts, f"{name}.png")
    subprocess.run([grabber, *(str(int(r[k])) for k in ("x", "y", "width", "height")), path], check=True, timeout=60)
    check(os.path.getsize(path) > 1000, f"the picture {path} is empty")
