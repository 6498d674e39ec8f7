#!/usr/bin/env bash
# Writes every WAV under SRC as Ogg Vorbis (quality 3) at the same path under
# DST: the game reads either, and Ogg is a sixth of the size.
#   tools/package/to-ogg.sh SRC DST [JOBS]
set -euo pipefail
src="$1" dst="$2" jobs="${3:-$(nproc)}"
command -v sox >/dev/null || { echo "to-ogg: needs sox" >&2; exit 2; }
mkdir -p "$dst"
(cd "$src" && find . -name '*.wav' -print0) |
  xargs -0 -r -P "$jobs" -I{} sh -c \
    'mkdir -p "$(dirname "$2/{}")" && sox "$1/{}" -C 3 "$2/$(echo "{}" | sed "s/\.wav$/.ogg/")"' \
    _ "$src" "$dst"
