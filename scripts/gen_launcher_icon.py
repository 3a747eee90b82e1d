#!/usr/bin/env python3
"""Draws the Windows launcher's icon (a drawing sheet with lines and an arrow)
at 16, 32 and 48 pixels and writes it as an .ico file of 32-bit images.

    scripts/gen_launcher_icon.py src/launcher_windows/tesmar.ico
"""
import struct
import sys


def pixel(x, y, n):
    """The RGBA colour at (x, y) of an n-by-n icon, y growing downwards."""
    u, v = (x + 0.5) / n, (y + 0.5) / n
    paper = 0.16 <= u <= 0.78 and 0.06 <= v <= 0.94
    fold = u > 0.62 and v < 0.22 and (u - 0.62) > (v - 0.06)
    if paper and not fold:
        border = min(u - 0.16, 0.78 - u, v - 0.06, 0.94 - v) < 1.2 / n
        if border:
            return (60, 60, 70, 255)
        # Three lines of a drawing and a diagonal.
        for row in (0.35, 0.5, 0.65):
            if abs(v - row) < 0.6 / n and 0.26 <= u <= 0.68:
                return (30, 90, 200, 255)
        if abs((v - 0.78) + (u - 0.26) * 0.5) < 0.7 / n and 0.26 <= u <= 0.6:
            return (30, 90, 200, 255)
        return (255, 255, 255, 255)
    # An arrow at the bottom right: SFC in, JWW out.
    if 0.55 <= u <= 0.98 and 0.62 <= v <= 0.98:
        cx, cy = u - 0.55, v - 0.80
        if (abs(cy) < 0.06 and cx < 0.26) or (cx >= 0.22 and abs(cy) < 0.43 - cx):
            return (20, 150, 60, 255)
    return (0, 0, 0, 0)


def image(n):
    rows = []
    for y in reversed(range(n)):  # bottom-up, as bitmaps are stored
        for x in range(n):
            r, g, b, a = pixel(x, y, n)
            rows.append(struct.pack("<BBBB", b, g, r, a))
    colour = b"".join(rows)
    mask_row = ((n + 31) // 32) * 4
    mask = b"\0" * (mask_row * n)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def main(path):
    sizes = (16, 32, 48)
    images = [image(n) for n in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1])
