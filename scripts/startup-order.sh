#!/usr/bin/env bash
# Writes app/startup-order.txt: the functions of the game's own code that run
# from its start to a few seconds of the menu standing still (at the menu and
# from the first scene, under SDL's software and GL renderers). The linker
# places them side by side (cmake/StartupOrder.cmake), so a launch maps a few
# hundred kilobytes of the binary instead of most of it: the kernel maps code
# in 64 kB windows around each first touch.
#
# Run it after large changes to the start-up path. A stale list costs only
# memory: names no longer there are skipped, new functions go where the
# linker would have put them anyway.
#
#   scripts/startup-order.sh [--settle SECONDS]   (needs valgrind: apt-get install valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."

SETTLE=3
while [ $# -gt 0 ]; do
  case "$1" in
    --settle) SETTLE=$2; shift 2 ;;
    *) echo "usage: $0 [--settle SECONDS]" >&2; exit 2 ;;
  esac
done
command -v valgrind >/dev/null || { echo "startup-order.sh: needs valgrind (apt-get install valgrind)" >&2; exit 1; }

. scripts/lib/whole-program.sh
build_targets tumbletop
GAME="$BUILD_DIR/tumbletop"
make_work_dir
# Always an X server of its own: the list must not depend on the caller's desktop.
unset DISPLAY
start_xvfb 1280x800

# One run under callgrind until SETTLE seconds after the first frame; prints
# the (mangled) names of the game's functions that ran.
trace() {
  local renderer=$1 name=$2
  shift 2
  local log="$WORK/$name.log"
  SDL_RENDER_DRIVER=$renderer LP_NUM_THREADS=2 TUMBLETOP_MARK_FIRST_FRAME=1 \
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$WORK/$name.%p" \
    "$GAME" --data-dir "$WORK/data-$name" "$@" 2>"$log" &
  local pid=$!
  for _ in $(seq 1200); do grep -q "first frame shown" "$log" && break; sleep 0.1; done
  grep -q "first frame shown" "$log" || { echo "startup-order.sh: no first frame ($name)" >&2; kill "$pid"; exit 1; }
  sleep "$SETTLE"
  kill -TERM "$pid"  # SDL makes it a quit; not SIGINT, which a script's background job ignores
  wait "$pid" || true
  local out="$WORK/$name.$pid"  # the game's own (SDL forks a helper that writes one too)
  # ob=/fn= lines name the object and function the cost lines below them belong to
  # (cob=/cfn=: a call's target). A name is given once, then only its number in brackets.
  awk -v game="$GAME" '
    function named(table, line,   id, n) {
      id = line; sub(/^c?(ob|fn)=/, "", id); sub(/ .*/, "", id)
      if (line ~ / /) { n = line; sub(/^[^ ]* /, "", n); table[id] = n }
      return id
    }
    /^c?ob=/ { id = named(ob, $0); if ($0 ~ /^ob=/) inGame = (ob[id] == game) }
    /^c?fn=/ { id = named(fn, $0)
               if ($0 ~ /^fn=/ && inGame) { n = fn[id]; sub(/'"'"'[0-9]+$/, "", n); if (n !~ /^0x|^\(/) print n } }
  ' "$out"
}

{
  trace software menu --scene MainMenu
  trace software first
  trace opengl menu-gl --scene MainMenu
} | sort -u > app/startup-order.txt
echo "startup-order.sh: $(wc -l < app/startup-order.txt) functions in app/startup-order.txt" >&2
