#!/usr/bin/env bash
# Renders every level of find the differences at two screen shapes and lays
# them out on one review sheet per shape (docs/differences/sheet-WxH.jpg), so
# a person can check that each change is fair for a young child.
#   tools/sheets/difference-sheet.sh [build-dir]
# Needs the built game and ImageMagick's montage (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
command -v montage >/dev/null || { echo "needs montage: apt-get install imagemagick" >&2; exit 2; }
levels=$(grep -c '^    levels.push_back' minigames/differences/DifferenceLevels.cpp)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p docs/differences
for screen in 1280x800 1024x768; do
  for ((n = 1; n <= levels; n++)); do
    printf 'prefs set GAME1_DIFFERENCES %d\nscene Game1_Differences\nframes 2\nshot %s/level-%02d.png\n' \
      "$n" "$work" "$n" |
      "$build/tumbletop" --headless --seed 1 --data-dir "$work/data" --screen "$screen" --script - >/dev/null 2>&1
  done
  montage "$work"/level-*.png -tile 3x -geometry 560x+4+4 -label '' -quality 82 "docs/differences/sheet-$screen.jpg"
  rm -f "$work"/level-*.png
done
echo "sheets in docs/differences/"
