#!/usr/bin/env python3
"""Regenerates every picture of the game under assets/textures/ as SVG.

    python3 tools/art/make_art.py            # writes assets/textures/**.svg

Pure standard library. See docs/art.md for the palette and the list.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import svg  # noqa: E402

MODULES = ["characters", "wardrobe", "hair", "spa", "ui", "backgrounds", "grownups", "access", "album"]


def main():
    root = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "textures"))
    only = sys.argv[1:]
    for name in MODULES:
        if only and name not in only:
            continue
        try:
            mod = __import__(name)
        except ModuleNotFoundError as e:
            if e.name == name:
                continue
            raise
        mod.build(root)
    total = 0
    for rel in svg.WRITTEN:
        total += os.path.getsize(os.path.join(root, rel + ".svg"))
    print("%d pictures written, %.1f KB" % (len(svg.WRITTEN), total / 1024.0))


if __name__ == "__main__":
    main()
