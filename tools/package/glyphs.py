#!/usr/bin/python3
"""The characters the game draws, and whether a font still has them.

  glyphs.py used ROOT            prints every character of the texts the game
                                 shows: packaged data and string literals
  glyphs.py check FONT[:N] FILE [ORIGINAL[:N]]
                                 fails, naming them, when characters of FILE are
                                 missing from the font (N: face of a collection);
                                 with ORIGINAL, only those the original font has
"""
import pathlib
import re
import sys

SOURCES = ("engine", "hub", "minigames", "quiz", "ads", "airhockey", "app")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def used(root):
    root = pathlib.Path(root)
    text = []
    for path in (root / "assets").rglob("*"):
        if path.suffix in (".json", ".csv", ".txt"):
            text.append(path.read_text(encoding="utf-8", errors="replace"))
    for folder in SOURCES:
        for path in (root / folder).rglob("*"):
            if path.suffix in (".cpp", ".h"):
                text.extend(LITERAL.findall(path.read_text(encoding="utf-8", errors="replace")))
    chars = {c for t in text for c in t if ord(c) >= 0x20 and c not in "\ufe0f\u200d"}
    # Words are shown in capitals, numbers are formatted at run time.
    chars |= {u for c in list(chars) for u in c.upper() + c.lower()}
    chars |= {chr(c) for c in range(0x20, 0x7F)}
    return "".join(sorted(chars))


def cmap_of(font_spec):
    from fontTools.ttLib import TTFont

    path, _, face = font_spec.partition(":")
    return TTFont(path, fontNumber=int(face) if face else -1).getBestCmap()


def check(font_spec, chars_file, original_spec=None):
    cmap = cmap_of(font_spec)
    wanted = {c for c in pathlib.Path(chars_file).read_text(encoding="utf-8")
              if ord(c) > 0x20 and c not in "\ufe0f\u200d"}
    if original_spec:
        # Pictures and symbols the text font never had are drawn from the emoji font.
        original = cmap_of(original_spec)
        wanted = {c for c in wanted if ord(c) in original}
    path = font_spec.partition(":")[0]
    missing = sorted(c for c in wanted if ord(c) not in cmap)
    if missing:
        print(f"{path}: missing {len(missing)} characters: {''.join(missing[:60])}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "used":
        sys.stdout.write(used(sys.argv[2]))
    elif len(sys.argv) in (4, 5) and sys.argv[1] == "check":
        sys.exit(check(*sys.argv[2:]))
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
