#!/usr/bin/env bash
# Installs the game from BUILD into a prefix, moves the prefix elsewhere (as
# a relocated install would be) and plays from there: a voice, a game, a
# saved painting, with no resource missing and the manual page in place.
#   tests/install/installed_game_test.sh BUILD
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/usr" > "$work/install.log"
mv "$work/usr" "$work/moved"
game="$work/moved/bin/tumbletop"
fail() { echo "installed game: $*" >&2; exit 1; }

[ -x "$game" ] || fail "no executable at bin/tumbletop"
for f in share/applications/org.tumbletop.Tumbletop.desktop share/metainfo/org.tumbletop.Tumbletop.metainfo.xml \
  share/icons/hicolor/scalable/apps/org.tumbletop.Tumbletop.svg share/icons/hicolor/16x16/apps/org.tumbletop.Tumbletop.png \
  share/icons/hicolor/512x512/apps/org.tumbletop.Tumbletop.png share/man/man6/tumbletop.6; do
  [ -s "$work/moved/$f" ] || fail "nothing installed at $f"
done
grep -q '^\.TH TUMBLETOP "6"' "$work/moved/share/man/man6/tumbletop.6" || fail "the manual page is not in section 6"
[ -n "$(find "$work/moved/share/tumbletop/generated" -name '*.ogg' -print -quit)" ] || fail "no voices installed"

# From a folder with no source tree around it, so nothing is found by accident.
mkdir -p "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
"$game" --headless --seed 3 --data-dir "$work/data" --script "$here/play-installed.txt" \
  > "$work/out.json" 2> "$work/err.txt" ||
  fail "the installed game exited with $? ($(tail -3 "$work/err.txt"))"

python3 - "$work/out.json" "$work/data" <<'PY'
import json, os, sys
dump = json.load(open(sys.argv[1]))
problems = [l["text"] for l in dump["log"] if "not found" in l["text"]]
assert not problems, "missing resources: %s" % problems[:5]
assert dump["scene"] == "Game11_Paint", dump["scene"]
saved = [c for o in dump["objects"] for c in o["components"] if c["type"] == "Game11_Paint"][0]["lastSavedFile"]
assert saved and os.path.isfile(os.path.join(sys.argv[2], "Gallery", saved)), "no saved painting"
PY
# The voice of the flag was read from the installed data.
printf 'scene MainMenu\nframes 2\nclick Canvas/Idiomas/Flag4\nframes 3\ndump\n' |
  "$game" --headless --data-dir "$work/data" --script - 2>/dev/null |
  python3 -c 'import json,sys; d=json.load(sys.stdin); assert any(s["clip"]=="sounds/languages/4" for s in d["sounds"]); assert not [l for l in d["log"] if "not found" in l["text"]]' ||
  fail "the flag's voice did not play from the installed data"
echo "installed game: plays from $work/moved"
