#!/usr/bin/env python3
"""Writes the club day's generated pictures and sounds into content/assets/Resources.

Dirt stains (RGBA, soft-edged blots), wall finishes for the maintenance options (RGB swatches with a
pattern) and the rent-paid chime. Run from the repository root; the output is committed, so this is
needed only to change them.
"""
import math
import random
import struct
import wave
import zlib
from pathlib import Path

ROOT = Path("content/assets/Resources")


def write_png(path, width, height, rows, alpha):
    """rows: list of rows, each a list of (r, g, b[, a]) tuples of 0..255."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw.extend(px[: 4 if alpha else 3])

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 6 if alpha else 2
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def stain(path, seed, tint):
    rnd = random.Random(seed)
    size = 64
    blobs = [(rnd.uniform(18, 46), rnd.uniform(18, 46), rnd.uniform(6, 16)) for _ in range(7)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            density = 0.0
            for bx, by, br in blobs:
                d = math.hypot(x - bx, y - by) / br
                density += max(0.0, 1.0 - d * d)
            density = min(1.0, density) * (0.75 + 0.25 * rnd.random())
            row.append((tint[0], tint[1], tint[2], int(255 * density)))
        rows.append(row)
    write_png(path, size, size, rows, True)


def finish(path, base, accent, pattern):
    size = 64
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if pattern == "panelled":
                # The picture spans the wall's height (rows from the top down): painted plaster above a
                # darker planked dado with a rail, and a skirting board.
                height = 1.0 - (y + 0.5) / size
                shade = 1.0 + 0.04 * math.sin(x * 0.4) * math.sin(y * 0.3)
                if height < 0.32:
                    shade = 0.62 if x % 16 == 0 else 0.7
                if abs(height - 0.32) < 0.02:
                    shade = 0.5
                if height < 0.05:
                    shade = 0.42
                if x < 2 and height >= 0.32:
                    shade *= 0.85  # the seam between panels
                row.append(tuple(int(255 * max(0.0, min(1.0, b * shade))) for b in base))
                continue
            if pattern == "plain":
                t = 0.04 * math.sin(x * 0.4) * math.sin(y * 0.3)
            elif pattern == "stripes":
                t = 1.0 if (x // 8) % 2 == 0 else 0.0
            elif pattern == "bricks":
                offset = 8 if (y // 8) % 2 else 0
                t = 1.0 if y % 8 == 0 or (x + offset) % 16 == 0 else 0.0
            else:  # panels
                t = 1.0 if x % 32 in (0, 1) or y % 32 in (0, 1) else 0.15 * ((x + y) % 2)
            row.append(tuple(int(255 * (b + (a - b) * max(0.0, min(1.0, t)))) for b, a in zip(base, accent)))
        rows.append(row)
    write_png(path, size, size, rows, False)


def chime(path):
    rate = 22050
    frames = bytearray()
    notes = [(880.0, 0.09), (1318.5, 0.16)]
    for freq, length in notes:
        n = int(rate * length)
        for i in range(n):
            env = min(1.0, i / 200.0) * (1.0 - i / n)
            sample = int(12000 * env * math.sin(2 * math.pi * freq * i / rate))
            frames.extend(struct.pack("<h", sample))
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    stain(ROOT / "Club/Dirt/Stain1.png", 1, (70, 55, 35))
    stain(ROOT / "Club/Dirt/Stain2.png", 2, (45, 45, 40))
    stain(ROOT / "Club/Dirt/Stain3.png", 3, (85, 70, 30))
    finish(ROOT / "Club/Maintenance/BasicPaint.png", (0.80, 0.78, 0.74), (0.76, 0.74, 0.70), "panelled")
    finish(ROOT / "Club/Maintenance/NeonStripes.png", (0.20, 0.10, 0.35), (0.85, 0.20, 0.75), "stripes")
    finish(ROOT / "Club/Maintenance/RetroBrick.png", (0.62, 0.30, 0.22), (0.85, 0.82, 0.78), "bricks")
    finish(ROOT / "Club/Maintenance/CarbonPanels.png", (0.16, 0.17, 0.19), (0.35, 0.75, 0.95), "panels")
    chime(ROOT / "Sounds/Club/RentPaid.wav")


if __name__ == "__main__":
    main()
