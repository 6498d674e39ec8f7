#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go
# to the game, e.g. ./scripts/run.sh --fullscreen or ./scripts/run.sh --scene MainMenu
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tumbletop
exec ./build/tumbletop "$@"
