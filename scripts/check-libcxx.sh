#!/usr/bin/env bash
# Compiles every engine, game and app source with clang against libc++, the
# standard library of Android's NDK (and of Emscripten), so that what only
# GCC's libstdc++ accepts is caught here. Compile only: Debian's C++ libraries
# (Box2D, Bullet) are built for libstdc++, so nothing is linked.
#   ./scripts/check-libcxx.sh    (build-libcxx/; ./scripts/test.sh runs it)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build-libcxx
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  # No optimiser and no debug info: only whether it compiles matters.
  cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g0" "-DCMAKE_C_FLAGS_DEBUG=-O0 -g0" \
    -DTUMBLETOP_BUILD_TESTS=OFF -DTUMBLETOP_BUILD_BENCH=OFF -DTUMBLETOP_BUILD_TOOLS=OFF \
    -DTUMBLETOP_PREGENERATED_DIR="$PWD/build/generated-assets" >/dev/null
else
  cmake "$build_dir" >/dev/null
fi
# Every object file; libraries and executables would need a libc++ Box2D to link.
mapfile -t objects < <(ninja -C "$build_dir" -t targets all | grep -E '\.o: ' | cut -d: -f1)
ninja -C "$build_dir" -j"$(nproc)" "${objects[@]}"
echo "check-libcxx: ${#objects[@]} batches of engine, game and app sources compile against libc++"
