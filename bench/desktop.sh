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
. scripts/lib/whole-program.sh
build_targets tumbletop desktop_compare minimal_window
make_work_dir
start_xvfb 1280x800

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
MINIMAL="$BUILD_DIR/bench/desktop/minimal_window"
# The floor, then the same program skipping X's compose table as the game does.
PROGRAMS=("minimal program=$MINIMAL" "minimal program, no compose table=$MINIMAL --no-compose-table")
while IFS= read -r p; do PROGRAMS+=("$p"); done < <(games "" "$BUILD_DIR/tumbletop")
for before in ${BEFORE:-}; do
  label="before: "
  if [ "$(wc -w <<< "$BEFORE")" -gt 1 ]; then label="$before: "; fi
  while IFS= read -r p; do PROGRAMS+=("$p"); done < <(games "$label" "$(cd "$before" && pwd)/tumbletop")
done
# Not exec'd: the clean-up above (Xvfb, the data folders) runs when it is done.
"$BUILD_DIR/bench/desktop/desktop_compare" --cpus "$CPUS" "$@" "${PROGRAMS[@]}"
