#!/usr/bin/env python3
# tools/make_circle_mask.py: writes assets/tex/circle_mask_i.png, the aperture reveal's mask: a black disc
# in a white 512-pixel square, so the capture shows everywhere but inside a circle that grows with it. The
# disc stops short of the border: beyond the picture its edge pixels extend, and those must all be white.
import struct
import sys
import zlib

SIZE = 512
RADIUS = SIZE / 2 - 6


def pixel(x, y):
    # Distance from the centre in pixels; a one-pixel soft edge keeps the circle's rim smooth.
    r = ((x + 0.5 - SIZE / 2) ** 2 + (y + 0.5 - SIZE / 2) ** 2) ** 0.5
    inside = min(max(RADIUS - r, 0.0), 1.0)
    return round(255 * (1 - inside))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rows = b"".join(b"\0" + bytes(pixel(x, y) for x in range(SIZE)) for y in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 0, 0, 0, 0)  # 8-bit greyscale
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/tex/circle_mask_i.png")
