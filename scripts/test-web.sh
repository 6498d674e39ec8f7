#!/usr/bin/env bash
# The browser build and its tests: builds build-web/ (scripts/build-web.sh,
# which needs the native build/ that scripts/test.sh makes), installs the one
# npm package the tests drive Chromium with (puppeteer-core, which downloads no
# browser) and plays the page in Debian's headless Chromium, served on
# 127.0.0.1. Installs Debian's chromium when it is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if ! command -v chromium >/dev/null; then
  echo "test-web: installing Debian's chromium"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends chromium ||
    echo "test-web: chromium could not be installed; the browser tests will say they are skipped"
fi
start=$(date +%s)
./scripts/build-web.sh
echo "test-web: browser build took $(( $(date +%s) - start )) s"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
# Each test is bounded; the whole run too.
timeout 600 node --test --test-reporter=spec --test-timeout=180000 tests/web/
