#!/usr/bin/env python3
# tools/make_hole_masks.py: writes the game's hole masks, black discs in white 512-pixel squares: the aperture
# reveal's (assets/tex/circle_mask_i.png: the capture shows everywhere but inside a circle that grows with it)
# and the spotlight's (assets/tex/testmask2.png: the tree's veil darkens everything but a soft round light).
# Each disc stops short of the border: beyond the picture its edge pixels extend, and those must all be white.
# It also writes the calendar's page mask (assets/tex/calendar/mask.png): the page's square, white in a black rim
# two pixels wide, so whatever the page holds beyond its paper (the enlarged strokes) is cut at the edge.
import struct
import sys
import zlib

SIZE = 512
# name -> (disc radius, width of its soft rim), in pixels
MASKS = {
    "circle_mask_i.png": (SIZE / 2 - 6, 1.0),  # a crisp rim for the growing window
    "testmask2.png": (SIZE / 2 - 6, 90.0),  # a light that fades out into the veil
}
PAGE = 300  # the page mask's side, the paper's size in content units
PAGE_RIM = 2


def pixel(x, y, radius, soft):
    r = ((x + 0.5 - SIZE / 2) ** 2 + (y + 0.5 - SIZE / 2) ** 2) ** 0.5
    inside = min(max((radius - r) / soft, 0.0), 1.0)
    return round(255 * (1 - inside))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def save(path, shade, size=SIZE):
    """Writes an 8-bit grey PNG of `size` square whose pixel (x, y) is shade(x, y), 0 to 255."""
    rows = b"".join(b"\0" + bytes(shade(x, y) for x in range(size)) for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 0, 0, 0, 0)  # 8-bit greyscale
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def write(path, radius, soft):
    save(path, lambda x, y: pixel(x, y, radius, soft))


def page_pixel(x, y):
    inside = PAGE_RIM <= x < PAGE - PAGE_RIM and PAGE_RIM <= y < PAGE - PAGE_RIM
    return 255 if inside else 0


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/tex"
    for name, (radius, soft) in MASKS.items():
        write(f"{folder}/{name}", radius, soft)
    save(f"{folder}/calendar/mask.png", page_pixel, PAGE)
