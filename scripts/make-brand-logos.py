#!/usr/bin/env python3
"""Draws the publishing labels' logos shown by the splash screen:
content/assets/Resources/PelkoLabs/BrandLogo/<Brand>.png, 512 x 256, the label's initial in a
badge beside its name in block letters, each label in its own colours. Run it again after changing
a colour or a glyph; the pictures are kept in the repository as authored content."""
import importlib.util
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
loader_spec = importlib.util.spec_from_file_location("assets", ROOT / "scripts" / "make-club-day-assets.py")
assets = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(assets)

# 5 x 7 block letters, enough for the six labels' names.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
}

BRANDS = [
    ("Kestrova", (232, 132, 44), (255, 246, 232)),
    ("Dunmarsh", (58, 128, 96), (236, 250, 240)),
    ("Ollivane", (124, 84, 196), (244, 238, 255)),
    ("Prestwyn", (196, 52, 72), (255, 238, 240)),
    ("Tamberlo", (36, 120, 196), (232, 244, 255)),
    ("Quenford", (96, 96, 104), (244, 244, 246)),
]

W, H = 512, 256


def text(canvas, word, x0, y0, scale, colour):
    for n, letter in enumerate(word.upper()):
        glyph = GLYPHS[letter]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "1":
                    for y in range(y0 + gy * scale, y0 + (gy + 1) * scale):
                        for x in range(x0 + n * 6 * scale + gx * scale, x0 + n * 6 * scale + (gx + 1) * scale):
                            canvas[y][x] = colour


def logo(name, accent, paper):
    canvas = [[(0, 0, 0, 0) for _ in range(W)] for _ in range(H)]
    # Rounded badge with the initial.
    cx, cy, r = 88, 128, 72
    for y in range(H):
        for x in range(W):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                canvas[y][x] = accent + (255,)
    text(canvas, name[0], cx - 25, cy - 35, 10, paper + (255,))
    text(canvas, name, 180, 110, 6, accent + (255,))
    # A thin rule under the name.
    for y in range(166, 170):
        for x in range(180, 180 + len(name) * 36 - 6):
            canvas[y][x] = accent + (200,)
    return canvas


def main():
    out = ROOT / "content" / "assets" / "Resources" / "PelkoLabs" / "BrandLogo"
    for name, accent, paper in BRANDS:
        assets.write_png(out / f"{name}.png", W, H, logo(name, accent, paper), alpha=True)
        print("wrote", out / f"{name}.png")


if __name__ == "__main__":
    main()
