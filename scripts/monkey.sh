#!/usr/bin/env bash
# Random play on every registered scene under AddressSanitizer and
# UndefinedBehaviorSanitizer: a million events by default, one child process
# per run, all cores. Prints runs, events and failures, and writes a minimised
# script per distinct failure to monkey-failures/.
#   ./scripts/monkey.sh                                  the long run
#   ./scripts/monkey.sh --scene Game9_Maze --scene Init  only these scenes
#   ./scripts/monkey.sh --events 20000 --seed 7          any option of tumbletop_monkey
#   ./scripts/monkey.sh --float-cast ...                 in build-fcast/, where float-to-int
#                                                        conversions out of range are caught too
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build-asan
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBLETOP_SANITIZE=ON)
if [ "${1:-}" = --float-cast ]; then
  shift
  build_dir=build-fcast
  flags+=(-DTUMBLETOP_SANITIZE_FLOAT_CAST=ON)
fi
./scripts/setup.sh >/dev/null
cmake -S . -B "$build_dir" "${flags[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target tumbletop_monkey
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build_dir/tools/monkey/tumbletop_monkey" --events 1000000 --jobs "$(nproc)" "$@"
