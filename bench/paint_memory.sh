#!/usr/bin/env bash
# Painting's peak memory by screen size, whole program: the game started in
# the painting, two strokes painted, the frame drawn offscreen by SDL's
# software renderer, against the menu at the same size in the same run (same
# steps). Peak RSS from /usr/bin/time; each figure the lowest of --runs runs.
# "extra" is what the painting holds beyond the menu, counted in buffers of
# the screen's size (width x height x 4 bytes).
#
#   bench/paint_memory.sh [--runs 3] [--sizes 1280x800,1920x1080,3840x2160] [--cpu N]
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=3
SIZES=1280x800,1920x1080,3840x2160
CPU=$(($(nproc) - 1))
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS=$2; shift 2 ;;
    --sizes) SIZES=$2; shift 2 ;;
    --cpu) CPU=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--sizes WxH,...] [--cpu N]" >&2; exit 2 ;;
  esac
done

# GAME=path/to/tumbletop measures that build as it is (say, an older one beside this).
if [ -z "${GAME:-}" ]; then
  BUILD=${BUILD:-build}
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BUILD" -j"${JOBS:-4}" --target tumbletop >/dev/null
  GAME="$(cd "$BUILD" && pwd)/tumbletop"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Peak RSS in kB of one run of a scene at a size (the lowest of RUNS).
peak() {
  local scene=$1 size=$2 w=${2%x*} h=${2#*x} best=""
  cat > "$WORK/strokes.txt" <<EOF
wait 1
touch down 0 $((w / 3)) $((h / 2))
frames 1
touch move 0 $((w / 2)) $((h / 2 + h / 16))
frames 1
touch move 0 $((w * 2 / 3)) $((h / 2))
frames 1
touch up 0 $((w * 2 / 3)) $((h / 2))
frames 2
touch down 0 $((w / 3)) $((h / 3))
frames 1
touch move 0 $((w * 2 / 3)) $((h / 3))
frames 1
touch up 0 $((w * 2 / 3)) $((h / 3))
frames 2
EOF
  for _ in $(seq "$RUNS"); do
    rm -rf "$WORK/data"
    local kb
    kb=$(taskset -c "$CPU" /usr/bin/time -f '%M' "$GAME" --headless --seed 1 --screen "$size" --scene "$scene" \
           --data-dir "$WORK/data" --script "$WORK/strokes.txt" --screenshot "$WORK/shot.png" 2>&1 >/dev/null | tail -n1)
    if [ -z "$best" ] || [ "$kb" -lt "$best" ]; then best=$kb; fi
  done
  echo "$best"
}

printf '%-10s %10s %10s %10s %8s\n' size "menu MB" "paint MB" "extra MB" "extra/screen"
for size in ${SIZES//,/ }; do
  menu=$(peak MainMenu "$size")
  paint=$(peak Game11_Paint "$size")
  w=${size%x*} h=${size#*x}
  awk -v s="$size" -v m="$menu" -v p="$paint" -v px=$((w * h * 4)) 'BEGIN {
    printf "%-10s %10.1f %10.1f %10.1f %8.2f\n", s, m / 1024, p / 1024, (p - m) / 1024, (p - m) * 1024 / px }'
done
