#!/usr/bin/env bash
# Painting's peak memory by screen size, whole program: the game started in
# the painting, two strokes painted and the painting saved, the frame drawn
# offscreen by SDL's software renderer, against the menu at the same size in
# the same run (the same steps but the save). Peak RSS from /usr/bin/time; each figure the lowest of --runs runs.
# "extra" is what the painting holds beyond the menu, counted in buffers of
# the screen's size (width x height x 4 bytes).
#
# With --window, each run is the game in a window of that size (SDL's software
# renderer, under Xvfb when no display is set), the strokes painted with the
# mouse by xdotool (no save): no screenshot, so the only screen-sized buffer is
# the window's own.
#
#   bench/paint_memory.sh [--runs 3] [--sizes 1280x800,1920x1080,3840x2160] [--cpu N] [--window]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/whole-program.sh

RUNS=3
SIZES=1280x800,1920x1080,3840x2160
CPU=$(($(nproc) - 1))
WINDOW=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) RUNS=$2; shift 2 ;;
    --sizes) SIZES=$2; shift 2 ;;
    --cpu) CPU=$2; shift 2 ;;
    --window) WINDOW=1; shift ;;
    *) echo "usage: $0 [--runs N] [--sizes WxH,...] [--cpu N] [--window]" >&2; exit 2 ;;
  esac
done

# GAME=path/to/tumbletop measures that build as it is (say, an older one beside this).
if [ -z "${GAME:-}" ]; then
  build_targets tumbletop
  GAME="$BUILD_DIR/tumbletop"
fi
make_work_dir

if [ -n "$WINDOW" ]; then
  for tool in xdotool Xvfb; do
    command -v "$tool" >/dev/null || { echo "paint_memory.sh: --window needs $tool (scripts/setup.sh)" >&2; exit 1; }
  done
  # A screen as large as the largest size.
  start_xvfb "$(echo "${SIZES//,/ }" | tr ' ' '\n' | sort -t x -k1,1n | tail -n1)"
  export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
fi

# Peak RSS in kB of one windowed run: the two strokes by the mouse, in window
# pixels (y down), at the points the script below touches.
windowPeak() {
  local scene=$1 size=$2 w=${2%x*} h=${2#*x}
  rm -rf "$WORK/data"
  taskset -c "$CPU" /usr/bin/time -f '%M' -o "$WORK/time" "$GAME" --seed 1 --screen "$size" --scene "$scene" \
    --data-dir "$WORK/data" >/dev/null 2>&1 &
  local timer=$! game window
  for _ in $(seq 100); do game=$(pgrep -P "$timer" || true); [ -n "$game" ] && break; sleep 0.05; done
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" | head -n1)
  sleep 1
  stroke() {  # x0 y0 x1 y1 [x2 y2 ...] in window pixels, 12 mouse moves a segment
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    while [ $# -ge 4 ]; do
      for i in $(seq 1 12); do
        xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / 12)) $(($2 + ($4 - $2) * i / 12))
        sleep 0.02
      done
      shift 2
    done
    xdotool mouseup 1
  }
  stroke $((w / 3)) $((h / 2)) $((w / 2)) $((h / 2 - h / 16)) $((w * 2 / 3)) $((h / 2))
  stroke $((w / 3)) $((h - h / 3)) $((w * 2 / 3)) $((h - h / 3))
  sleep 1
  kill "$game"
  wait "$timer" || true
  tail -n1 "$WORK/time"
}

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
  if [ "$scene" = Game11_Paint ]; then printf 'call Game11_Paint onClickSave\nwait 1\n' >> "$WORK/strokes.txt"; fi
  for _ in $(seq "$RUNS"); do
    rm -rf "$WORK/data"
    local kb
    if [ -n "$WINDOW" ]; then
      kb=$(windowPeak "$scene" "$size")
      if [ -z "$best" ] || [ "$kb" -lt "$best" ]; then best=$kb; fi
      continue
    fi
    kb=$(taskset -c "$CPU" /usr/bin/time -f '%M' "$GAME" --headless --seed 1 --screen "$size" --scene "$scene" \
           --data-dir "$WORK/data" --script "$WORK/strokes.txt" --screenshot "$WORK/shot.png" 2>&1 >/dev/null | tail -n1)
    if [ -z "$best" ] || [ "$kb" -lt "$best" ]; then best=$kb; fi
  done
  echo "$best"
}

[ -n "$WINDOW" ] && echo "in a window (software renderer) on $DISPLAY"
printf '%-10s %10s %10s %10s %8s\n' size "menu MB" "paint MB" "extra MB" "extra/screen"
for size in ${SIZES//,/ }; do
  menu=$(peak MainMenu "$size")
  paint=$(peak Game11_Paint "$size")
  w=${size%x*} h=${size#*x}
  awk -v s="$size" -v m="$menu" -v p="$paint" -v px=$((w * h * 4)) 'BEGIN {
    printf "%-10s %10.1f %10.1f %10.1f %8.2f\n", s, m / 1024, p / 1024, (p - m) / 1024, (p - m) * 1024 / px }'
done
