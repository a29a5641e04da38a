#!/usr/bin/env python3
"""Draws the program's logo, public/logo.png: a sky-blue disc with a groove ring and a
play notch on a deep slate tile. Standard library only, 4x4 supersampled."""
import math
import struct
import sys
import zlib

SIZE = 256
SS = 4
BG_TOP = (30, 41, 59)
BG_BOTTOM = (15, 23, 42)
PRIMARY = (56, 189, 248)
DEEP = (14, 165, 233)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def inside_tile(x, y):
    # A square with rounded corners of radius 56 fills the whole image.
    r = 56
    cx = min(max(x, r), SIZE - r)
    cy = min(max(y, r), SIZE - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y):
    if not inside_tile(x, y):
        return None
    colour = mix(BG_TOP, BG_BOTTOM, y / SIZE)
    dx, dy = x - SIZE / 2, y - SIZE / 2
    d = math.hypot(dx, dy)
    if d <= 84:
        colour = mix(PRIMARY, DEEP, (dx + dy + 168) / 336)
        if 58 <= d <= 62:  # the groove
            colour = mix(colour, BG_BOTTOM, 0.55)
        # The play notch: a triangle pointing right, cut out of the disc's centre.
        tx, ty = dx + 8, dy
        if -18 <= tx <= 26 and abs(ty) <= (26 - tx) * 0.62:
            colour = BG_BOTTOM
    return colour


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    c = colour_at(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                row += bytes(round(acc[i] / hits) for i in range(3)) + bytes([round(255 * hits / SS / SS)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main(out):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(render(), 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "public/logo.png")
