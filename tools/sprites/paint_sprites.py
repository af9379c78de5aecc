#!/usr/bin/env python3
"""Paints every UI sprite of the game into OUT_DIR/UI/... as PNG files.

    paint_sprites.py --out RESOURCE_DIR [--stamp FILE]
"""
import argparse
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
    parser = argparse.ArgumentParser(description="Paints the game's UI sprites.")
    parser.add_argument("--out", required=True, help="the resource folder")
    parser.add_argument("--stamp", help="a file touched when everything is written")
    args = parser.parse_args(argv[1:])
    root = os.path.join(args.out, "UI")
    for path, (width, height, painter) in sorted(all_sprites().items()):
        target = os.path.join(root, path + ".png")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        image, ctx = surface(width, height)
        painter(ctx, width, height)
        image.write_to_png(target)
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
