#!/usr/bin/env python3
"""Makes the asset folder of a test's content root: the shipped assets, each by a link, and the
root's own pictures (its pictures.json: a path under textures/ and the shipped picture that
stands for it), so that a kind of the root is drawn with pictures that already exist.

usage: make_assets.py SHIPPED_ASSETS PICTURES_JSON OUT_DIR"""
import json
import os
import shutil
import sys


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    shipped, pictures, out = (os.path.abspath(a) for a in argv[1:])
    with open(pictures, encoding="utf-8") as f:
        own = json.load(f)["pictures"]
    if os.path.isdir(out):
        shutil.rmtree(out)
    # The folders that hold a picture of the root are folders of their own; all else is linked.
    real = {""}
    for path in own:
        parts = ("textures/" + path).split("/")[:-1]
        real.update("/".join(parts[:i + 1]) for i in range(len(parts)))
    for folder in sorted(real, key=len):
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        source = os.path.join(shipped, folder)
        for name in (sorted(os.listdir(source)) if os.path.isdir(source) else []):
            rel = os.path.join(folder, name) if folder else name
            if rel not in real:
                os.symlink(os.path.join(source, name), os.path.join(out, rel))
    for path, stands_for in own.items():
        os.symlink(os.path.join(shipped, "textures", stands_for + ".svg"), os.path.join(out, "textures", path + ".svg"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
