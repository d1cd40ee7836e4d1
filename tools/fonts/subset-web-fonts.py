#!/usr/bin/python3
"""Cuts the game's fonts down to the characters the web build can show, so the page does not
download a whole Hangul font: every character of every text under the data folder (translation
tables, screen layouts), plus a fixed set for Latin, Latin-1, Latin Extended-A, Cyrillic and
common punctuation, so that names and numbers typed in any of the eight languages still draw.

Usage: subset-web-fonts.py DATA_FOLDER OUT_FOLDER FONT.ttf...
The fonts are given in fallback order; each is written under its own file name to OUT_FOLDER. Runs under Debian's python3, which
has fontTools (python3-fonttools)."""

import json
import pathlib
import sys

from fontTools import subset

FIXED_RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1 Supplement
    (0x0100, 0x017F),  # Latin Extended-A
    (0x0400, 0x045F),  # Cyrillic, with Ё and ё
    (0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
]
FIXED_CODES = [0x20AC, 0x2122, 0x00D7, 0xFFFD]  # euro, trade mark, times, the replacement glyph


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_in(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)


def used_codes(data_folder):
    codes = set()
    for path in sorted(pathlib.Path(data_folder).rglob("*.json")):
        try:
            document = json.loads(path.read_text(encoding="utf-8"))
        except (OSError, ValueError) as error:
            print(f"subset-web-fonts: {path}: not read ({error}); its characters are left out", file=sys.stderr)
            continue
        for text in strings_in(document):
            codes.update(ord(c) for c in text)
    return codes


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    data_folder, out_folder, fonts = argv[1], pathlib.Path(argv[2]), argv[3:]
    codes = used_codes(data_folder) | set(FIXED_CODES)
    for first, last in FIXED_RANGES:
        codes.update(range(first, last + 1))
    codes = {c for c in codes if c >= 0x20}

    options = subset.Options()
    options.hinting = False  # the game rasterises without hints
    options.desubroutinize = True
    options.notdef_outline = True
    options.layout_features = ["kern"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]  # keep the licence's copyright and the names
    options.drop_tables += ["FFTM"]  # a font tool's time stamps, which the game never reads
    out_folder.mkdir(parents=True, exist_ok=True)
    # The fonts are a fallback chain: each keeps only what the fonts before it do not draw.
    wanted = set(codes)
    for font_path in fonts:
        font = subset.load_font(font_path, options)
        drawn = wanted & set(font.getBestCmap())
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(drawn))
        subsetter.subset(font)
        subset.save_font(font, str(out_folder / pathlib.Path(font_path).name), options)
        wanted -= drawn
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
