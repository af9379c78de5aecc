#!/usr/bin/env python3
"""Paints every UI sprite of the game into OUT_DIR/UI/... as PNG files.

    paint_sprites.py OUT_DIR          paint them all
    paint_sprites.py --list OUT_DIR   print the files it would write, one a line (for the build)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons  # noqa: E402
import widgets  # noqa: E402
from drawing import surface  # noqa: E402


def all_sprites():
    out = {"Common/" + name: spec for name, spec in widgets.sprites().items()}
    out.update(icons.sprites())
    return out


def main(argv):
    listing = len(argv) == 3 and argv[1] == "--list"
    if not listing and len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    root = os.path.join(argv[-1], "UI")
    for path, (width, height, painter) in sorted(all_sprites().items()):
        target = os.path.join(root, path + ".png")
        if listing:
            print(target)
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        image, ctx = surface(width, height)
        painter(ctx, width, height)
        image.write_to_png(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
