#!/usr/bin/env bash
# Builds the Debian package with Debian's own tools and checks it with lintian:
#   ./scripts/package-deb.sh            -> build-deb/tumbletop_<version>_<arch>.deb
# The package is built from the files git tracks, in build-deb/src/, so a
# developer's build folders never end up in it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
tools=(debhelper dpkg-dev lintian fakeroot)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

version="$(dpkg-parsechangelog -l debian/changelog -S Version)"
out="$PWD/build-deb"
src="$out/src/tumbletop-$version"
rm -rf "$out"
mkdir -p "$src"
# The tracked files as they stand, and new ones not yet committed (a local build shows local work).
git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$src"
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$(nproc) nocheck" dpkg-buildpackage -b -us -uc --no-sign) \
  > "$out/build.log" 2>&1 || { tail -40 "$out/build.log"; echo "package-deb: the build failed (build-deb/build.log)" >&2; exit 1; }
deb="$(ls "$out"/src/tumbletop_"$version"_*.deb)"
mv "$out"/src/*.deb "$out"/src/*.buildinfo "$out"/src/*.changes "$out/" 2>/dev/null || true
deb="$out/$(basename "$deb")"

# lintian: errors fail the package; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "package-deb: $deb ($(du -h "$deb" | cut -f1))"
