# Sourced by the scripts that measure or trace the whole game (bench/*.sh,
# scripts/startup-order.sh): build what they run, a scratch folder removed on
# exit, and an X server of their own when there is no display.

# build_targets TARGET...: configures $BUILD (build/ unless set) once as
# RelWithDebInfo and builds the targets; $BUILD_DIR is its absolute path.
build_targets() {
  BUILD=${BUILD:-build}
  if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BUILD" -j"${JOBS:-4}" --target "$@" >/dev/null
  BUILD_DIR="$(cd "$BUILD" && pwd)"
}

# make_work_dir: $WORK, a fresh folder; it and the X server below go on exit.
make_work_dir() {
  WORK=$(mktemp -d)
  XVFB_PID=""
  trap 'if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; rm -rf "$WORK"' EXIT
}

# start_xvfb WxH: unless a display is set, starts Xvfb with a screen of that
# size on a free display number (Xvfb writes it to the pipe) and exports it.
start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  exec 3<> "$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$WORK/display")"
  echo "$(basename "$0"): Xvfb on $DISPLAY" >&2
}
