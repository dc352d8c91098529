#!/usr/bin/env python3
"""Writes the normal maps the light effect ships with, as plain RGB PNGs.

bevel_n.png (and its -midres / -lowres sizes): a square tile whose border is
bevelled outwards and whose middle is flat, so any sprite lit through it
gets raised edges. Red is x to the right, green y upwards, blue out of the
screen, each mapped from -1..1 to 0..255.

Run from the project root:  python3 tools/make-normal-maps.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join("assets", "my assets", "shaders")
SIZES = {"": 128, "-midres": 64, "-lowres": 32}
BEVEL = 0.22  # fraction of the side that slopes


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def normal_at(u, v):
    """u, v in 0..1 from the top left; returns a unit normal (x right, y up, z out)."""
    nx = ny = 0.0
    for d, sign, axis in ((u, -1.0, 0), (1.0 - u, 1.0, 0), (1.0 - v, 1.0, 1), (v, -1.0, 1)):
        if d < BEVEL:
            slope = 1.0 - d / BEVEL
            if axis == 0:
                nx += sign * slope
            else:
                ny += sign * slope
    nz = 1.0
    length = math.sqrt(nx * nx + ny * ny + nz * nz)
    return nx / length, ny / length, nz / length


def to_byte(c):
    return max(0, min(255, int(round((c * 0.5 + 0.5) * 255))))


def main():
    for suffix, side in SIZES.items():
        rows = []
        for y in range(side):
            row = []
            for x in range(side):
                n = normal_at((x + 0.5) / side, (y + 0.5) / side)
                row += [to_byte(n[0]), to_byte(n[1]), to_byte(n[2])]
            rows.append(row)
        path = os.path.join(OUT, "bevel" + suffix + "_n.png")
        with open(path, "wb") as f:
            f.write(png(side, side, rows))
        print(path)


if __name__ == "__main__":
    main()
