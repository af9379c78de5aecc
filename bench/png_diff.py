#!/usr/bin/env python3
"""How far two screenshots of the same size differ: png_diff.py A.png B.png [MAP.png]

Prints the share of pixels that differ at all and by more than 24 levels (summed over red, green and
blue), the mean difference and the box around the large ones; MAP.png shows A darkened with the small
differences in yellow and the large ones in red. Reads 8-bit RGB and RGBA PNGs with the standard library
only (the screenshots the game writes)."""
import struct
import sys
import zlib


def load(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                sys.exit(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw, stride = zlib.decompress(idat), width * channels
    pixels, previous, pos = bytearray(), bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels += line
        previous = line
    return width, height, channels, pixels


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    wa, ha, ca, a = load(sys.argv[1])
    wb, hb, cb, b = load(sys.argv[2])
    if (wa, ha) != (wb, hb):
        sys.exit(f"the pictures differ in size: {wa} x {ha} and {wb} x {hb}")
    count = wa * ha
    diffs = [sum(abs(a[i * ca + k] - b[i * cb + k]) for k in range(3)) for i in range(count)]
    large = [i for i, d in enumerate(diffs) if d > 24]
    box = "none"
    if large:
        xs, ys = [i % wa for i in large], [i // wa for i in large]
        box = f"x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}"
    changed = sum(1 for d in diffs if d)
    print(f"{wa} x {ha}: {changed} pixels differ ({100.0 * changed / count:.3f} %), {len(large)} by more than "
          f"24 levels ({100.0 * len(large) / count:.3f} %), mean {sum(diffs) / count / 3:.4f} levels a channel; "
          f"large ones at {box}")
    if len(sys.argv) == 4:
        rows = bytearray()
        for y in range(ha):
            rows.append(0)
            for x in range(wa):
                i = y * wa + x
                grey = a[i * ca] // 4
                rows += bytes((255, 0, 0) if diffs[i] > 24 else (255, 200, 0) if diffs[i] else (grey,) * 3)

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        header = struct.pack(">IIBBBBB", wa, ha, 8, 2, 0, 0, 0)
        with open(sys.argv[3], "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows))) +
                      chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
