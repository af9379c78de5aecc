"""Writes generated resources under the game's resource folder, deterministically."""

import argparse
import json
import os


class Output:
    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, path, data, ext=".json"):
        """`path` is the resource path without extension ("SceneObj/Heart"); `data` a dict, a list, or
        an object with to_json()."""
        if hasattr(data, "to_json"):
            data = data.to_json()
        file = os.path.join(self.root, path + ext)
        os.makedirs(os.path.dirname(file), exist_ok=True)
        text = json.dumps(data, separators=(",", ":"), ensure_ascii=False)
        previous = None
        if os.path.exists(file):
            with open(file, encoding="utf-8") as f:
                previous = f.read()
        if previous != text:  # unchanged files keep their time stamps
            with open(file, "w", encoding="utf-8") as f:
                f.write(text)
        self.written.append(path + ext)
        return path


def run(generate):
    """The command line every generator shares: --out DIR (the resource folder) and --stamp FILE
    (touched at the end, listing what was written). `generate(output)` does the work."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args()
    output = Output(args.out)
    generate(output)
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("\n".join(sorted(output.written)) + "\n")
