#!/usr/bin/env python3
"""Writes the screens' UI layouts into OUT_DIR/UI/Prefab/ as resource JSON.

    build_layouts.py --out RESOURCE_DIR [--stamp FILE]
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import screens  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the screens' UI layouts.")
    parser.add_argument("--out", required=True, help="the resource folder")
    parser.add_argument("--stamp", help="a file touched when everything is written")
    args = parser.parse_args(argv[1:])
    root = os.path.join(args.out, "UI", "Prefab")
    for path, tree in sorted(screens.layouts().items()):
        target = os.path.join(root, path + ".json")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as out:
            json.dump(tree, out, ensure_ascii=False, indent=1)
            out.write("\n")
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
