#!/usr/bin/env bash
# Installs the Debian package in a clean Debian 12 root made from the Debian
# archive (apt resolves its dependencies there), plays the installed game
# headless (the menu, one game, a saved painting), removes the package and
# checks that nothing of it is left. Builds the package first when needed.
#   ./scripts/test-deb.sh [path/to/tumbletop_*.deb]
# Needs root (mmdebstrap's root mode) and the network to the Debian archive;
# takes a few minutes, so it is not part of ./scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
deb="${1:-}"
if [ -z "$deb" ]; then
  ./scripts/package-deb.sh
  deb="$(ls build-deb/tumbletop_*.deb | head -1)"
fi
deb="$(realpath "$deb")"
if ! command -v mmdebstrap >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -qq --no-install-recommends mmdebstrap
fi
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"

work="$(mktemp -d)"
trap '$SUDO rm -rf "$work"' EXIT
cp tests/install/play-installed.txt "$work/play.txt"

# Every step runs inside the new root, with its /proc and /dev mounted.
$SUDO mmdebstrap --quiet --variant=apt \
  --customize-hook='cp "'"$work"'/play.txt" "'"$deb"'" "$1/tmp/"' \
  --customize-hook='chroot "$1" apt-get install -y -qq --no-install-recommends "/tmp/'"$(basename "$deb")"'" > /dev/null' \
  --customize-hook='chroot "$1" /usr/games/tumbletop --version' \
  --customize-hook='chroot "$1" sh -c "/usr/games/tumbletop --headless --seed 5 --data-dir /tmp/data --script /tmp/play.txt > /tmp/dump.json"' \
  --customize-hook='cp "$1/tmp/dump.json" "'"$work"'/dump.json"; ls "$1/tmp/data/Gallery" > "'"$work"'/gallery.txt"' \
  --customize-hook='chroot "$1" dpkg -L tumbletop > "'"$work"'/files.txt"' \
  --customize-hook='chroot "$1" apt-get purge -y -qq tumbletop > /dev/null' \
  --customize-hook='while read -r f; do [ -f "$1$f" ] && echo "$f"; done < "'"$work"'/files.txt" > "'"$work"'/left.txt"; true' \
  bookworm "$work/root"

python3 - "$work/dump.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
missing = [l["text"] for l in dump["log"] if "not found" in l["text"]]
assert not missing, "resources missing in the installed game: %s" % missing[:5]
assert dump["scene"] == "Game11_Paint", dump["scene"]
PY
[ -s "$work/gallery.txt" ] || { echo "test-deb: no painting was saved" >&2; exit 1; }
if [ -s "$work/left.txt" ]; then
  echo "test-deb: files left after removing the package:" >&2; cat "$work/left.txt" >&2; exit 1
fi
echo "test-deb: $(basename "$deb") installs in a clean Debian 12, plays, saves $(cat "$work/gallery.txt"), and leaves nothing when removed"
