#!/usr/bin/env bash
# Side-by-side launch and idle benchmark of the desktop game: the game at the
# menu, the game from its first scene and our minimal SDL program (a window,
# one line of text from the same font, one frame, then waiting on events),
# under SDL's software and GL renderers. Runs under Xvfb when no display is
# set. Prints a table per renderer with the ratios to the minimal program.
#
#   bench/desktop.sh [--runs N] [--idle SECONDS] [--settle SECONDS] [--cpus LIST] [--renderers software,opengl]
#
# BEFORE=other/build adds that build's game (as it stands, not rebuilt) to the
# same rounds, for a before and after in one run; several builds, separated by
# spaces, are each labelled by their folder.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh >/dev/null
BUILD=${BUILD:-build}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" -j"${JOBS:-6}" --target tumbletop desktop_compare minimal_window >/dev/null

WORK=$(mktemp -d)
XVFB_PID=""
cleanup() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display number and writes it to the pipe.
  exec 3<> "$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$WORK/display")"
  echo "desktop.sh: Xvfb on $DISPLAY" >&2
fi

# Mesa's llvmpipe starts a thread per core unless told: fixed, so the GL figures
# do not depend on the machine's size.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# The same two cores for every program, away from core 0.
CORES=$(nproc)
CPUS="$((CORES > 2 ? CORES - 2 : 0)),$((CORES - 1))"

# Each launch gets a fresh data folder, as on a first start ($$ is the launched program's pid).
games() {
  local label=$1 game=$2
  echo "${label}game, --scene MainMenu=$game --scene MainMenu --data-dir $WORK/menu-\$\$"
  echo "${label}game, first scene=$game --data-dir $WORK/first-\$\$"
}
MINIMAL="$PWD/$BUILD/bench/desktop/minimal_window"
# The floor, then the same program skipping X's compose table as the game does.
PROGRAMS=("minimal program=$MINIMAL" "minimal program, no compose table=$MINIMAL --no-compose-table")
while IFS= read -r p; do PROGRAMS+=("$p"); done < <(games "" "$PWD/$BUILD/tumbletop")
for before in ${BEFORE:-}; do
  label="before: "
  if [ "$(wc -w <<< "$BEFORE")" -gt 1 ]; then label="$before: "; fi
  while IFS= read -r p; do PROGRAMS+=("$p"); done < <(games "$label" "$(cd "$before" && pwd)/tumbletop")
done
# Not exec'd: the clean-up above (Xvfb, the data folders) runs when it is done.
"$BUILD/bench/desktop/desktop_compare" --cpus "$CPUS" "$@" "${PROGRAMS[@]}"
