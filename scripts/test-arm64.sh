#!/usr/bin/env bash
# Builds the engine, the hub, the games and every test for 64-bit ARM with
# Debian's cross compiler, and runs the tests under qemu-user.
#   ./scripts/test-arm64.sh
# Installs what it needs (the cross compiler, qemu-user-static, mmdebstrap),
# makes an arm64 system root of the game's libraries in build-arm64/sysroot
# once, takes the voices and sounds from a native build in build/, and builds
# in build-arm64/. Not part of ./scripts/test.sh: it takes far longer.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

./scripts/setup.sh
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
cross_tools=(crossbuild-essential-arm64 qemu-user-static mmdebstrap)
missing=()
for p in "${cross_tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "test-arm64: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The game's libraries for arm64, unpacked into a folder (nothing is installed on this machine).
sysroot="$root/build-arm64/sysroot"
libraries=(libc6-dev libstdc++-12-dev libsdl2-dev libsdl2-ttf-dev libstb-dev
  libbox2d-dev libbullet-dev libimgui-dev libglm-dev libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev zlib1g-dev libicu-dev)
wanted="$(printf '%s\n' "${libraries[@]}")"
if [ ! -f "$sysroot/.libraries" ] || [ "$(cat "$sysroot/.libraries")" != "$wanted" ]; then
  echo "test-arm64: making the arm64 system root"
  rm -rf "$sysroot"
  mkdir -p "$root/build-arm64"
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  $SUDO mmdebstrap --quiet --variant=extract --architectures=arm64 \
    --include="$(IFS=,; echo "${libraries[*]}")" "$codename" "$sysroot"
  echo "$wanted" > "$sysroot/.libraries"
fi

# Voices and sounds from the native build (the generators are host tools).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target generated_assets

start=$(date +%s)
cmake -S . -B build-arm64 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake" -DTUMBLETOP_SYSROOT="$sysroot" \
  -DTUMBLETOP_PREGENERATED_DIR="$root/build/generated-assets" -DTUMBLETOP_BUILD_BENCH=OFF
cmake --build build-arm64 -j"$(nproc)"
built=$(date +%s)

# Every program and shared library built: each loadable segment aligned to
# at least 16 KB (0x4000), or a device with 16 KB pages cannot map it.
misaligned=0
checked=0
while IFS= read -r -d '' file; do
  head -c 4 "$file" | grep -q $'\x7fELF' || continue
  checked=$((checked + 1))
  while read -r align; do
    if [ $((align)) -lt 16384 ]; then
      echo "test-arm64: $file has a segment aligned to $align, below 16 KB" >&2
      misaligned=1
    fi
  done < <(readelf -lW "$file" | awk '$1 == "LOAD" { print $NF }')
done < <(find build-arm64 -path build-arm64/sysroot -prune -o -type f \( -perm -u+x -o -name '*.so' \) \
  ! -path '*/CMakeFiles/*' -print0)
if [ "$checked" -eq 0 ] || [ "$misaligned" -ne 0 ]; then
  echo "test-arm64: the 16 KB alignment check failed ($checked files read)" >&2
  exit 1
fi
echo "test-arm64: $checked programs and libraries, every segment aligned to 16 KB"
# The voice generator's tests start espeak-ng, a host program, from the
# emulated process, which qemu-user cannot spawn; the generator never ships.
ctest --test-dir build-arm64 --output-on-failure -j"$(nproc)" --timeout 600 -E '^VoiceBatchTest\.'

echo "test-arm64: built in $((built - start)) s, tested in $(( $(date +%s) - built )) s"
