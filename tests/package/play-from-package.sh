#!/usr/bin/env bash
# The game played from its package alone, as the phone does: a zip of
# <build>/package/assets (an APK's layout), the game copied beside it, run
# outside the source tree with no font but the package's cut ones. A scene
# plays with its voice and pictures; then every scene in every language is
# drawn with the cut fonts and with the full ones, and the pictures must be
# the same pixel for pixel (a glyph missing from a cut font draws nothing).
#   tests/package/play-from-package.sh BUILD_DIR   (after scripts/package.sh)
set -euo pipefail
build="$(cd "$1" && pwd)"
package="$build/package"
[ -d "$package/assets/fonts" ] || { echo "play-from-package: no $package; run scripts/package.sh" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
/usr/bin/python3 - "$package" <<'PY'
import pathlib, sys, zipfile
root = pathlib.Path(sys.argv[1])
with zipfile.ZipFile("game.zip", "w", zipfile.ZIP_DEFLATED) as z:
    for f in sorted((root / "assets").rglob("*")):
        if f.is_file():
            z.write(f, f.relative_to(root))
PY
cp "$build/tumbletop" .
unset TUMBLETOP_FONT_DIR TUMBLETOP_ASSETS TUMBLETOP_GENERATED
fail() { echo "play-from-package: $*" >&2; exit 1; }

# One game from the menu: its spoken colour and its pictures.
cat > play.txt <<'SCRIPT'
prefs set LANGUAGE 3
scene MainMenu
frames 2
click Canvas/Games/BtnGame10
frames 2
click Canvas/INIT/BtnPlay
wait 2.2
dump played.json
SCRIPT
./tumbletop --headless --package game.zip --data-dir data --seed 5 --script play.txt --log play.log ||
  fail "the game did not play from the package (log: $(cat play.log))"
grep -q "Start: packaged data in data/package/data" play.log || fail "the package was not unpacked: $(cat play.log)"
if grep -E "not found|cannot|missing" play.log; then fail "something the game needs is not in the package"; fi
/usr/bin/python3 - <<'PY' || fail "the ball game did not speak its colour"
import json, sys
clips = [s["clip"] for s in json.load(open("played.json"))["sounds"]]
sys.exit(0 if any(c.startswith("sounds/5/3/translate_tts.") for c in clips) else 1)
PY
[ -s data/package/data/sounds/5/3/translate_tts.1.ogg ] || fail "the voices are not where the game read them"

# Every scene in every language: the cut fonts against the full ones (the system's).
# (An unknown scene's message lists them; the game exits 2 there.)
scenes="$( (./tumbletop --headless --script - --data-dir data --scene '?' </dev/null 2>&1 || true) |
  sed -n 's/.*(scenes: \(.*\))$/\1/p' | tr -d ',')"
[ -n "$scenes" ] || fail "no scene list"
shots=0
for language in 1 2 3 4 5 6; do
  for fonts in cut full; do
    mkdir -p "$fonts"
    {
      echo "prefs set LANGUAGE $language"
      for scene in $scenes; do printf 'scene %s\nframes 3\nshot %s/%s-%s.png\n' "$scene" "$fonts" "$language" "$scene"; done
    } > "shots-$fonts.txt"
  done
  ./tumbletop --headless --package game.zip --data-dir data-cut --seed 3 --script shots-cut.txt --log cut.log ||
    fail "drawing with the cut fonts failed: $(tail -5 cut.log)"
  ./tumbletop --headless --assets data-cut/package/data --data-dir data-full --seed 3 --script shots-full.txt \
    --log full.log || fail "drawing with the full fonts failed: $(tail -5 full.log)"
  for scene in $scenes; do
    cmp -s "cut/$language-$scene.png" "full/$language-$scene.png" ||
      fail "scene $scene in language $language draws differently with the cut fonts"
    shots=$((shots + 1))
  done
done
if grep "not found" full.log; then fail "the full fonts were not found"; fi
echo "play-from-package: played from the zip alone; $shots scenes and languages the same with the cut fonts"
