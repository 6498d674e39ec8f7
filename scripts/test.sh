#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./scripts/test.sh             build/ (RelWithDebInfo)
#   ./scripts/test.sh --sanitize  build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer,
#                                 plus a short monkey run (random play on every scene)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
cmake_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      build_dir=build-asan
      cmake_flags+=(-DTUMBLETOP_SANITIZE=ON)
      export ASAN_OPTIONS="detect_leaks=1"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
  esac
done

./scripts/setup.sh
jobs="$(nproc)"
cmake -S . -B "$build_dir" "${cmake_flags[@]}"
cmake --build "$build_dir" -j"$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs"
