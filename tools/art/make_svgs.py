#!/usr/bin/env python3
"""Writes every SVG source of the game's art into data/art/<pack>/ and the
list data/art/manifest.txt. The build renders the SVGs; run this script only
to regenerate them after changing it:  python3 tools/art/make_svgs.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_menu  # noqa: E402
import art_book  # noqa: E402
import art_level  # noqa: E402
import art_pocket  # noqa: E402
import art_gui  # noqa: E402
import art_trophies  # noqa: E402
import art_effects  # noqa: E402
import svgkit  # noqa: E402


def main():
    for module in (art_menu, art_book, art_level, art_pocket, art_gui, art_trophies, art_effects):
        module.make()
    svgkit.write_manifest()
    print(f"{len(svgkit.MANIFEST)} images written under {os.path.normpath(svgkit.ART_DIR)}")


if __name__ == "__main__":
    main()
