#!/usr/bin/env bash
# Press-to-pixels latency of every scene in the window: the game runs in SDL's
# dummy window with the software renderer (no vsync), and the probe it is
# started with (bench/press_latency/press_probe.cpp, by LD_PRELOAD) presses a
# point where the scene answers, at a random phase of the frame, and times
# from the press to the return of the first present whose pixels around that
# point changed. Prints p50 and p95 per scene, and how many presses showed in
# the first present after them. GAME_BEFORE=other/tumbletop measures another
# build beside this one, alternately, in the same run.
#
#   bench/press_latency.sh [--presses N] [--cpu C] [--scenes A,B,...]
set -euo pipefail
cd "$(dirname "$0")/.."

PRESSES=30
CPU=$(( $(nproc) - 1 ))
ONLY=""
while [ $# -gt 0 ]; do
  case "$1" in
    --presses) PRESSES=$2; shift 2 ;;
    --cpu) CPU=$2; shift 2 ;;
    --scenes) ONLY=",$2,"; shift 2 ;;
    *) echo "usage: $0 [--presses N] [--cpu C] [--scenes A,B,...]" >&2; exit 2 ;;
  esac
done

. scripts/lib/whole-program.sh
build_targets tumbletop press_probe
PROBE="$BUILD_DIR/bench/press_latency/libpress_probe.so"
GAMES=("after=$BUILD_DIR/tumbletop")
if [ -n "${GAME_BEFORE:-}" ]; then GAMES=("before=$GAME_BEFORE" "${GAMES[@]}"); fi
make_work_dir

HOME_BUTTON="0.035,0.06"
# The canvas, a dab at a fresh spot each press.
PAINT=$(awk 'BEGIN { for (i = 0; i < 48; i++) printf "%s%.3f,%.3f", (i ? ";" : ""), 0.30 + 0.075 * (i % 8), 0.08 + 0.15 * int(i / 8) }')
# A button shows its press on its background, not on its picture: buttons are pressed near an edge.
# scene | points where a press answers (fractions of the window, top-left origin) | where the
# finger slides before it lifts, so that a button is seen pressed but never clicks (empty: it lifts in place)
SCENES=$(cat <<TABLE
FirstScene|0.41,0.575|0.02,0.98
MainMenu|0.355,0.68|0.50,0.99
Init|0.31,0.55|0.50,0.99
ParentalScreen|0.30,0.74|0.50,0.99
RestScreen|0.93,0.107|0.50,0.99
Game1_Differences|$HOME_BUTTON|0.50,0.99
Game2_Xilofono|0.154,0.561;0.252,0.561;0.352,0.561;0.451,0.561;0.549,0.561;0.648,0.561;0.748,0.561;0.846,0.561|
Game3_AirHockey|0.68,0.47|0.50,0.99
Game4_Different|$HOME_BUTTON|0.50,0.99
Game5_Shapes|$HOME_BUTTON|0.50,0.99
Game6_Dots|$HOME_BUTTON|0.50,0.99
Game7_Patterns|$HOME_BUTTON|0.50,0.99
Game8_Math|0.257,0.579|0.50,0.99
Game9_Maze|$HOME_BUTTON|0.50,0.99
Game10_Balls|0.45,0.66|0.50,0.99
Game11_Paint|$PAINT|
Game12_Jump|$HOME_BUTTON|0.50,0.99
Game13_PatternsMath|$HOME_BUTTON|0.50,0.99
Game14_Languages|0.172,0.306|0.50,0.99
Game15_Music|0.12,0.45|0.50,0.99
Game1|0.50,0.72|0.50,0.99
Game2|0.498,0.725|0.50,0.99
EngineCheck|0.50,0.49|
WidgetGallery|0.096,0.296|0.50,0.99
ShapesSheet||
TABLE
)

run() {  # run GAME SCENE POINTS RELEASE OUT
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_PRELOAD="$PROBE" \
    PRESS_PROBE_POINTS="$3" PRESS_PROBE_RELEASE="$4" PRESS_PROBE_PRESSES="$PRESSES" PRESS_PROBE_OUT="$5" \
    timeout 120 taskset -c "$CPU" "$1" --scene "$2" --seed 7 --data-dir "$WORK/data-$$-$RANDOM" >/dev/null 2>&1 || true
}

# in_first: presses shown by the first present after them (the others came while a frame was being
# drawn, and showed in the next, the one that read them); by_itself: presents in the half second
# before the first press whose pixels at the press points changed untouched (should be 0).
printf '%-20s %-7s %8s %8s %8s %9s %9s %s\n' scene build p50_ms p95_ms max_ms in_first by_itself answered
while IFS='|' read -r scene points release; do
  [ -z "$scene" ] && continue
  if [ -n "$ONLY" ] && [[ "$ONLY" != *",$scene,"* ]]; then continue; fi
  if [ -z "$points" ]; then printf '%-20s %s\n' "$scene" "(a picture sheet: nothing answers a press)"; continue; fi
  for entry in "${GAMES[@]}"; do
    name=${entry%%=*}
    out="$WORK/$scene-$name"
    run "${entry#*=}" "$scene" "$points" "$release" "$out"
    if [ ! -s "$out" ]; then printf '%-20s %-7s %s\n' "$scene" "$name" "no result (the game did not run)"; continue; fi
    # presses N answered A p50_ms X p95_ms Y max_ms Z first_present F untouched_presents P untouched_changed C
    read -r _ n _ a _ p50 _ p95 _ max _ first _ _ _ itself _ <"$out"
    printf '%-20s %-7s %8s %8s %8s %5s/%-3s %9s %s/%s\n' "$scene" "$name" "$p50" "$p95" "$max" "$first" "$a" "$itself" "$a" "$n"
  done
done <<<"$SCENES"
