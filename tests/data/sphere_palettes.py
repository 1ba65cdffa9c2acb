#!/usr/bin/env python3
"""Writes sphere-palettes.inc: the palettes of the sphere bitmaps of res/, as
stored and recoloured at each shift the tests use.

    sphere_palettes.py RES_FOLDER OUTPUT

The recolouring is written here from the hue rule itself, apart from the
program's code, so that the tables the pixel tests compare with do not come
from the code they test. Python's floats are IEEE doubles and every operation
below is one rounded operation, as the rule asks; each channel is truncated,
never rounded to nearest.
"""
import math
import struct
import sys

# The shifts of the table, in the order of kTableShifts (SpherePalettes.h).
SHIFTS = (-180, -120, -1, 0, 1, 90, 120, 180)
# The base set, then the 150 % and 200 % sets, in the order of the table.
SOURCES = (("IDB_MSPHERE", "msphere.bmp"), ("IDB_RSPHERE", "rsphere.bmp"),
           ("IDB_SSPHERE", "ssphere.bmp"),
           ("IDB_MSPHERE_150", "msphere-150.bmp"), ("IDB_RSPHERE_150", "rsphere-150.bmp"),
           ("IDB_SSPHERE_150", "ssphere-150.bmp"),
           ("IDB_MSPHERE_200", "msphere-200.bmp"), ("IDB_RSPHERE_200", "rsphere-200.bmp"),
           ("IDB_SSPHERE_200", "ssphere-200.bmp"))
ONE_SIXTIETH = 0.016666666666666666


def shifted(red, green, blue, shift):
    """One palette entry (0-255 each) with its hue turned by `shift` degrees."""
    r, g, b = float(red), float(green), float(blue)
    v = max(r, g, b)
    d = v - min(r, g, b)
    if v == 0:
        s, h = 0.0, 0.0
    else:
        s = d / v
        if s == 0:
            h = 0.0
        elif r == v:
            h = (g - b) / d
        elif g == v:
            h = 2 + (b - r) / d
        else:
            h = 4 + (r - g) / d
    h = h * 60
    h = h + shift
    if h < 0:
        h = h + 360
    elif h >= 360:
        h = h - 360
    if s == 0:
        return int(v), int(v), int(v)
    x = h * ONE_SIXTIETH
    sector = math.floor(x)
    f = x - sector
    p = v * (1 - s)
    q = v * (1 - s * f)
    t = v * (1 - s * (1 - f))
    channels = {0: (v, t, p), 1: (q, v, p), 2: (p, v, t),
                3: (p, q, v), 4: (t, p, v), 5: (v, p, q)}.get(sector)
    if channels is None:
        return red, green, blue
    return tuple(int(c) & 0xFF for c in channels)


def read_palette(path):
    """The 256 colours (red, green, blue) of an 8-bit BMP file with a
    40-byte header and a full colour table."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM" or len(data) < 14 + 40 + 1024:
        raise SystemExit(f"sphere_palettes.py: {path} is not a BMP file")
    header_size, = struct.unpack_from("<I", data, 14)
    bit_count, = struct.unpack_from("<H", data, 14 + 14)
    if header_size != 40 or bit_count != 8:
        raise SystemExit(f"sphere_palettes.py: {path} is not an 8-bit sphere bitmap")
    table = 14 + 40
    return [(data[table + 4 * i + 2], data[table + 4 * i + 1], data[table + 4 * i])
            for i in range(256)]


def palette_lines(colours, indent):
    lines = [indent + "{"]
    for i in range(0, 256, 8):
        row = " ".join("0x%02X%02X%02X," % colours[j] for j in range(i, i + 8))
        lines.append(f"{indent}    {row}  // {i}")
    lines.append(indent + "},")
    return lines


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: sphere_palettes.py RES_FOLDER OUTPUT")
    res, out = sys.argv[1], sys.argv[2]
    lines = [
        "// Written by sphere_palettes.py (tests/data) from the bitmaps in res/:",
        "// regenerate, never edit. Each bitmap: its palette as stored, then the palette",
        "// at each shift of kTableShifts, every entry 0xRRGGBB.",
    ]
    for resource, name in SOURCES:
        stored = read_palette(f"{res}/{name}")
        lines.append(f'{{"{resource}", "{name}",')
        lines += palette_lines(stored, "    ")
        lines.append("    {")
        for shift in SHIFTS:
            lines.append(f"        // {resource} at {shift}")
            lines += palette_lines([shifted(*c, shift) for c in stored], "        ")
        lines.append("    }},")
    with open(out, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
