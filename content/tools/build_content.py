#!/usr/bin/env python3
"""Writes the game's generated content: backgrounds, clouds, fighters, outfits, effects and the
scenes. Run from anywhere after changing a picture or a number here:

    python3 content/tools/build_content.py

The JSON it writes is the content the game loads; the tests load every file."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the content folder free of caches

import backgrounds  # noqa: E402
import bows  # noqa: E402
import effects  # noqa: E402
import fighters  # noqa: E402
import icon  # noqa: E402
import missions  # noqa: E402
import outfits  # noqa: E402
import scenes  # noqa: E402
import ui_services  # noqa: E402
import ui_stores  # noqa: E402
import ui_survival  # noqa: E402
import ui_halloween  # noqa: E402


def main():
    out = os.path.dirname(HERE)
    backgrounds.write_all(out)
    fighters.write_all(out)
    effects.write_all(out)
    outfits.write_all(out)
    bows.write_all(out)
    ui_stores.write_all(out)
    ui_survival.write_all(out)
    missions.write_all(out)
    ui_halloween.write_all(out)
    scenes.write_all(out)
    icon.write_all(out)
    ui_services.write_all(out)


if __name__ == "__main__":
    main()
