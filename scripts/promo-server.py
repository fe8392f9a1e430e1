#!/usr/bin/env python3
"""A stand-in for the remote configuration's server, for screenshots: writes a configuration
document, five icons and five screenshots of made-up games into FOLDER and serves them on
127.0.0.1:PORT until it is stopped.

    scripts/promo-server.py FOLDER PORT
"""
import functools
import http.server
import json
import math
import os
import struct
import sys
import zlib


def png(width, height, pixel):
    """A PNG of width x height RGB pixels, pixel(x, y) giving each one."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


# Each made-up game: its colour and the shape on its icon.
GAMES = [
    ((230, 80, 60), "circle"),
    ((60, 150, 230), "triangle"),
    ((70, 180, 90), "diamond"),
    ((240, 180, 40), "ring"),
    ((150, 80, 200), "square"),
]


def inside(shape, u, v):
    """Whether the point (u, v), both -1 to 1 from the centre, lies in the shape."""
    if shape == "circle":
        return u * u + v * v < 0.36
    if shape == "triangle":
        return -0.55 < v < 0.5 and abs(u) < (v + 0.55) * 0.55
    if shape == "diamond":
        return abs(u) + abs(v) < 0.65
    if shape == "ring":
        return 0.2 < u * u + v * v < 0.42
    return abs(u) < 0.45 and abs(v) < 0.45


def icon(colour, shape, size=96):
    def pixel(x, y):
        u, v = (2 * x + 1) / size - 1, (2 * y + 1) / size - 1
        if inside(shape, u, v):
            return (250, 250, 245)
        shade = 1 - 0.35 * (y / size)
        return tuple(int(c * shade) for c in colour)

    return png(size, size, pixel)


def screenshot(colour, shape, w=640, h=360):
    def pixel(x, y):
        u, v = (2 * x + 1 - w) / h, (2 * y + 1) / h - 1
        if inside(shape, u * 1.2, v * 1.2):
            return (250, 250, 245)
        wave = 0.5 + 0.5 * math.sin(x / 40 + y / 60)
        return tuple(int(c * (0.45 + 0.4 * wave)) for c in colour)

    return png(w, h, pixel)


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    base = f"http://127.0.0.1:{port}"
    for k, (colour, shape) in enumerate(GAMES):
        with open(os.path.join(folder, f"i{k}.png"), "wb") as f:
            f.write(icon(colour, shape))
        with open(os.path.join(folder, f"s{k}.png"), "wb") as f:
            f.write(screenshot(colour, shape))
    document = {
        "Start_Showing_Ads": True,
        "showCP": True,
        "showAppOpen": False,
        "canShowBanner": False,
        "hideInterstitials": False,
        "Custom_Ad_Icons_URL": [f"{base}/i{k}.png" for k in range(5)],
        "Custom_Ad_ScreenShots_URL": [f"{base}/s{k}.png" for k in range(5)],
        "Custom_Ad_Download_link": [f"com.example.game{k}" for k in range(5)],
        "Custom_Icon_Ad_Download_link": [f"com.example.game{k}" for k in range(5)],
    }
    with open(os.path.join(folder, "config.json"), "w") as f:
        json.dump(document, f)
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    http.server.ThreadingHTTPServer(("127.0.0.1", port), handler).serve_forever()


if __name__ == "__main__":
    main()
