#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git ninja-build lld
  libsdl2-dev libsdl2-ttf-dev libstb-dev
  libfreetype-dev libharfbuzz-dev
  libbox2d-dev libbullet-dev libimgui-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev zlib1g-dev libicu-dev
  espeak-ng fonts-noto-cjk fonts-noto-color-emoji sox fonttools
  xvfb xdotool  # xdotool: bench/paint_memory.sh --window paints with the mouse
  libegl-mesa0 libgl1-mesa-dri  # Mesa's GL in software (llvmpipe) over EGL: the GL window's tests and benchmark, no display
  librsvg2-bin help2man desktop-file-utils appstream  # the icons, the manual page and their checks
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev  # libFuzzer for the fuzz targets of the sanitizer run
  libc++-dev libc++abi-dev  # the libc++ compile of ./scripts/check-libcxx.sh (the NDK's library)
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
