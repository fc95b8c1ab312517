#!/usr/bin/env python3
"""Draws the PNG sizes of the icon from the shapes of de.orva.workstation.svg
(no SVG renderer needed): python3 render-png.py writes icon-SIZE.png here."""
import math
import struct
import zlib

BLUE = (0x1F, 0x5F, 0x8B)
PALE = (0xDF, 0xF1, 0xFB)
WHITE = (0xFF, 0xFF, 0xFF)
LIGHT = (0x7C, 0xC4, 0xEA)


def colour_at(x, y):
    """The colour (or None) at a point of the 128x128 drawing, topmost shape first."""
    d = math.hypot(x - 64, y - 64)
    if math.hypot(x - 52, y - 50) <= 7:
        return WHITE
    angle = math.atan2(y - 64, x - 64)  # the arc runs from the top (-pi/2) to the right (0)
    if abs(d - 44) <= 3 and (-math.pi / 2 <= angle <= 0 or math.hypot(x - 64, y - 20) <= 3 or math.hypot(x - 108, y - 64) <= 3):
        return LIGHT
    if abs(d - 26) <= 2.5:
        return BLUE
    if abs(d - 44) <= 3:
        return WHITE
    if d <= 44:
        return PALE
    # the rounded square 4..124 with corner radius 24
    cx, cy = min(max(x, 28), 100), min(max(y, 28), 100)
    if 4 <= x <= 124 and 4 <= y <= 124 and math.hypot(x - cx, y - cy) <= 24:
        return BLUE
    return None


def render(size, samples=4):
    rows = []
    scale = 128 / size
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) * scale, (py + (sy + 0.5) / samples) * scale)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            n = samples * samples
            row += bytes([r // a, g // a, b // a, 255 * a // n]) if a else bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    for size in (16, 32, 48, 64, 128, 256):
        with open(f"icon-{size}.png", "wb") as f:
            f.write(render(size))
