#!/usr/bin/env bash
# The browser build measured (bench/web/measure.mjs): download size, navigation
# to the first frame against a minimal SDL page of ours built the same way,
# and main-thread CPU per frame of three scenes, in Debian's headless Chromium.
#   bench/web.sh            RUNS=9 bench/web.sh for more runs
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build-web.sh --minimal
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node bench/web/measure.mjs
