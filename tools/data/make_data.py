#!/usr/bin/env python3
"""Writes the generated part of data/: the battle and menu scenes, the splash and the intro
cut-scene, the base level layout, enemy, shot and card templates, and animations. Each file it
writes carries a "generated" member that names its module.

    python3 tools/data/make_data.py              # rewrite data/
    python3 tools/data/make_data.py --out DIR    # write into DIR instead (the data test does this)

Hand-edited files are not written here: the level files (templates/levels/level_N.json), the
wave lists of randomized levels (templates/random_waves.json), the card and skill lists, the sound
definitions. data/README.md tells which is which.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datagen import animations, battle, cards, enemies, levels, menu, onboarding, shots, tutorial  # noqa: E402
from datagen.common import DATA_ROOT, Files  # noqa: E402

MODULES = [animations, enemies, shots, cards, levels, battle, menu, onboarding, tutorial]


def generate():
    files = Files()
    for m in MODULES:
        m.write_all(files)
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=DATA_ROOT, help="folder to write into (default: data/)")
    a = ap.parse_args()
    generate().write(a.out)


if __name__ == "__main__":
    main()
