#!/usr/bin/env python3
# tools/make_art_masks.py: writes the window masks, white shapes in black 512-pixel squares: a disc filling the
# square (assets/tex/circle_mask.png: round windows that open from a point) and a square inside a black rim
# (assets/tex/rect_mask.png: a margin cover whose edges fade into what lies behind it).
# Beyond the picture its edge pixels extend, so each shape stops short of the border, which stays black.
import sys

from make_hole_masks import SIZE, save

CIRCLE_RADIUS, CIRCLE_SOFT = SIZE / 2 - 6, 1.0
RECT_RIM, RECT_SOFT = 6, 10.0


def circle(x, y):
    r = ((x + 0.5 - SIZE / 2) ** 2 + (y + 0.5 - SIZE / 2) ** 2) ** 0.5
    return min(max((CIRCLE_RADIUS - r) / CIRCLE_SOFT, 0.0), 1.0)


def rect(x, y):
    # Distance inward from the rim, on the nearer axis.
    inward = min(x + 0.5, SIZE - x - 0.5, y + 0.5, SIZE - y - 0.5) - RECT_RIM
    return min(max(inward / RECT_SOFT, 0.0), 1.0)


MASKS = {"circle_mask.png": circle, "rect_mask.png": rect}


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/tex"
    for name, shape in MASKS.items():
        save(f"{folder}/{name}", lambda x, y, shape=shape: round(255 * shape(x, y)))
