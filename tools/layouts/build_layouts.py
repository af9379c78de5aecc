#!/usr/bin/env python3
"""Writes the screens' UI layouts into OUT_DIR/UI/Prefab/ as resource JSON.

    build_layouts.py OUT_DIR          write them all
    build_layouts.py --list OUT_DIR   print the files it would write, one a line (for the build)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import screens  # noqa: E402


def main(argv):
    listing = len(argv) == 3 and argv[1] == "--list"
    if not listing and len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    root = os.path.join(argv[-1], "UI", "Prefab")
    for path, tree in sorted(screens.layouts().items()):
        target = os.path.join(root, path + ".json")
        if listing:
            print(target)
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as out:
            json.dump(tree, out, ensure_ascii=False, indent=1)
            out.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
