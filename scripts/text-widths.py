#!/usr/bin/env python3
# Prints the advance widths of the printable ASCII letters of DejaVu Sans and DejaVu Sans Bold,
# the faces the desktop front end draws the HUD with, for src/platform/ui/TextMetrics.cpp.
import struct
import sys

FONTS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]


def widths(path):
    d = open(path, "rb").read()
    tables = {}
    for i in range(struct.unpack(">H", d[4:6])[0]):
        tag, _, off, _ = struct.unpack(">4sIII", d[12 + 16 * i:28 + 16 * i])
        tables[tag.decode()] = off
    hhea = tables["hhea"]
    ascent, descent = struct.unpack(">hh", d[hhea + 4:hhea + 8])
    metrics = struct.unpack(">H", d[hhea + 34:hhea + 36])[0]
    hmtx = tables["hmtx"]
    advance = [struct.unpack(">H", d[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
    cmap = tables["cmap"]
    glyph = {}
    for i in range(struct.unpack(">H", d[cmap + 2:cmap + 4])[0]):
        platform, encoding, off = struct.unpack(">HHI", d[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        t = cmap + off
        if platform != 3 or encoding != 1 or struct.unpack(">H", d[t:t + 2])[0] != 4:
            continue
        n2 = struct.unpack(">H", d[t + 6:t + 8])[0]
        n = n2 // 2
        ends = struct.unpack(">%dH" % n, d[t + 14:t + 14 + n2])
        starts = struct.unpack(">%dH" % n, d[t + 16 + n2:t + 16 + 2 * n2])
        deltas = struct.unpack(">%dh" % n, d[t + 16 + 2 * n2:t + 16 + 3 * n2])
        ro = t + 16 + 3 * n2
        offsets = struct.unpack(">%dH" % n, d[ro:ro + n2])
        for s in range(n):
            for c in range(max(starts[s], 32), min(ends[s], 126) + 1):
                if offsets[s] == 0:
                    glyph[c] = (c + deltas[s]) & 0xFFFF
                else:
                    a = ro + 2 * s + offsets[s] + 2 * (c - starts[s])
                    g = struct.unpack(">H", d[a:a + 2])[0]
                    glyph[c] = (g + deltas[s]) & 0xFFFF if g else 0
    return ascent - descent, [advance[min(glyph.get(c, 0), metrics - 1)] for c in range(32, 127)]


for path in FONTS:
    height, w = widths(path)
    print("// %s: height %d" % (path.rsplit("/", 1)[-1], height))
    for i in range(0, len(w), 16):
        print("    " + ", ".join(str(x) for x in w[i:i + 16]) + ",")
