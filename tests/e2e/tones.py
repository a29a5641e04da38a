"""Small WAV tones the end-to-end drivers write into their scratch folders."""
import math
import struct


def tone_wav(path, seconds=2, rate=8000):
    """Writes a mono 16-bit sine of `seconds` at `rate` Hz to `path` and answers the path."""
    samples = b"".join(struct.pack("<h", int(8000 * math.sin(i / 8))) for i in range(rate * seconds))
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt "
                + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(samples)))
        f.write(samples)
    return path
