#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   ./scripts/test.sh             build/ (RelWithDebInfo)
#   ./scripts/test.sh --sanitize  build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer,
#                                 plus a short monkey run (random play on every scene)
#   ./scripts/test.sh --sanitize --float-cast
#                                 build-fcast/: the same, and float-to-int conversions checked too
# The plain run also compiles every source against libc++ (scripts/check-libcxx.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
cmake_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      build_dir=build-asan
      # The benchmarks are not run by the tests; the plain build compiles them.
      cmake_flags+=(-DTUMBLETOP_SANITIZE=ON -DTUMBLETOP_BUILD_BENCH=OFF)
      export ASAN_OPTIONS="detect_leaks=1"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      ;;
    --float-cast)
      float_cast=1
      ;;
    *) echo "usage: $0 [--sanitize [--float-cast]]" >&2; exit 2 ;;
  esac
done

if [ -n "${float_cast:-}" ]; then
  if [ "$build_dir" != build-asan ]; then echo "$0: --float-cast goes with --sanitize" >&2; exit 2; fi
  build_dir=build-fcast
  cmake_flags+=(-DTUMBLETOP_SANITIZE_FLOAT_CAST=ON)
fi

./scripts/setup.sh
jobs="$(nproc)"
if [ "$build_dir" != build ]; then
  # The voices and sounds do not depend on the sanitizers: take the plain
  # build's (brought up to date, nothing to do right after ./scripts/test.sh)
  # rather than voicing every word again. Alone, the sanitizer build makes its own.
  pregenerated=""
  if [ -f build/CMakeCache.txt ]; then
    cmake --build build -j"$jobs" --target generated_assets
    pregenerated="$PWD/build/generated-assets"
  fi
  cmake_flags+=("-DTUMBLETOP_PREGENERATED_DIR=$pregenerated")
fi
# A fresh build dir (CI's) gets the fast set-up; an existing one keeps its own.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  # Line tables only (-g1): stack traces keep file and line, and compiling
  # takes a fifth less than with full debug info.
  cmake_flags+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
  # Ninja schedules across targets better than make.
  if command -v ninja >/dev/null; then cmake_flags+=(-G Ninja); fi
fi
cmake -S . -B "$build_dir" "${cmake_flags[@]}"
cmake --build "$build_dir" -j"$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs"
# Once per test run, not per build flavour: the sources against libc++ (Android's library).
if [ "$build_dir" = build ]; then ./scripts/check-libcxx.sh; fi
