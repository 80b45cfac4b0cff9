#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
"""Writes a classic .ico of palette images, in the order given, each in a fixed palette whose
order is kept: black and white, or the standard Windows 16 colours. icotool -c would sort the
palette, and ImageMagick writes only the colours an image uses.

Usage: palette_ico.py OUTPUT COLOURS:SIZE:PIXELS...
  COLOURS  2 or 16
  PIXELS   SIZE x SIZE straight RGBA, 8 bits a channel, rows from the top (ImageMagick's rgba:)
Every pixel is either wholly transparent or opaque in a colour of its palette."""

import struct
import sys

PALETTES = {
    2: [(0, 0, 0), (255, 255, 255)],
    16: [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
         (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
         (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
         (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)],
}


def packed_rows(values, size, bits):
    """Rows bottom-up, `bits` a value, most significant first, each row padded to 32 bits."""
    row_bytes = (size * bits + 31) // 32 * 4
    out = bytearray()
    for y in reversed(range(size)):
        row = bytearray(row_bytes)
        for x in range(size):
            bit = x * bits
            row[bit // 8] |= values[y * size + x] << (8 - bits - bit % 8)
        out += row
    return bytes(out)


def image_bitmap(colours, size, rgba, name):
    palette = PALETTES[colours]
    bits = colours.bit_length() - 1
    indices, transparent = [], []
    for offset in range(0, len(rgba), 4):
        red, green, blue, alpha = rgba[offset:offset + 4]
        if alpha == 0:
            # Black under the mask, or Windows inverts the screen there.
            indices.append(0)
            transparent.append(1)
        elif alpha == 255 and (red, green, blue) in palette:
            indices.append(palette.index((red, green, blue)))
            transparent.append(0)
        else:
            sys.exit(f"palette_ico.py: {name}: pixel {offset // 4} is "
                     f"#{red:02x}{green:02x}{blue:02x} at alpha {alpha}, not in the palette")
    colour_bits = packed_rows(indices, size, bits)
    mask_bits = packed_rows(transparent, size, 1)
    # An icon's header counts both bitmaps in its height and its image size; resolution and
    # colour counts are zero, the whole palette is used.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0,
                         len(colour_bits) + len(mask_bits), 0, 0, 0, 0)
    quads = b"".join(struct.pack("<BBBB", blue, green, red, 0) for red, green, blue in palette)
    return bits, header + quads + colour_bits + mask_bits


def main(arguments):
    if len(arguments) < 2:
        sys.exit(__doc__)
    entries = []
    for argument in arguments[1:]:
        colours, size, path = argument.split(":", 2)
        colours, size = int(colours), int(size)
        with open(path, "rb") as file:
            rgba = file.read()
        if colours not in PALETTES or len(rgba) != 4 * size * size or not 0 < size < 256:
            sys.exit(f"palette_ico.py: {argument}: expected 2 or 16 colours and {size}x{size} RGBA")
        entries.append((size, colours, *image_bitmap(colours, size, rgba, path)))

    out = struct.pack("<HHH", 0, 1, len(entries))  # an icon, not a cursor
    offset = 6 + 16 * len(entries)
    for size, colours, bits, bitmap in entries:
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(bitmap), offset)
        offset += len(bitmap)
    out += b"".join(bitmap for *_, bitmap in entries)
    with open(arguments[0], "wb") as file:
        file.write(out)


if __name__ == "__main__":
    main(sys.argv[1:])
