#!/usr/bin/env bash
# Assembles what the Android package carries and prints its size by part:
#   ./scripts/package.sh [build-dir]
# into <build-dir>/package/: assets/ (the packaged data, the voices and
# sounds as Ogg Vorbis, the fonts cut down to the glyphs the game draws),
# lib/ (the game, the arm64 build when scripts/test-arm64.sh made one), and
# licences/. It fails when a voice, sound or glyph the game uses did not make
# it into the package. Needs a build (./scripts/test.sh or run.sh) first.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
generated="$build/generated-assets"
out="$build/package"
[ -d "$generated/sounds" ] || { echo "package: no $generated; build first" >&2; exit 2; }
for tool in sox pyftsubset; do
  command -v "$tool" >/dev/null || { echo "package: needs $tool (./scripts/setup.sh installs it)" >&2; exit 2; }
done
cjk=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
emoji=/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf

rm -rf "$out"
mkdir -p "$out/assets/fonts" "$out/lib" "$out/licences"
cp -r assets/. "$out/assets/"

# Voices and sounds: Ogg Vorbis at quality 3 (stb_vorbis decodes it; the engine reads its length).
tools/package/to-ogg.sh "$generated" "$out/assets"

# Fonts: the CJK face the game uses (Simplified Chinese, face 2) and the emoji
# pictures of the art catalogue, each cut down to what the game draws.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 tools/package/glyphs.py used . > "$work/text.txt"
/usr/bin/python3 -c 'import json,sys; print("".join(v for v in json.load(open(sys.argv[1])).values() if isinstance(v, str)))' \
  assets/art/catalogue.json > "$work/emoji.txt"
pyftsubset "$cjk" --font-number=2 --text-file="$work/text.txt" --layout-features='*' \
  --output-file="$out/assets/fonts/NotoSansCJKsc-Regular.subset.otf"
pyftsubset "$emoji" --text-file="$work/emoji.txt" --layout-features='*' \
  --output-file="$out/assets/fonts/NotoColorEmoji.subset.ttf"

# The game itself: the arm64 build if there is one, else this machine's; with
# the arm64 build, also the shared libraries it needs from the system root
# (the NDK brings libc and libm; ICU's full data is listed apart, since the
# device build carries a filtered one).
if [ -f build-arm64/tumbletop ]; then
  aarch64-linux-gnu-strip -o "$out/lib/libmain.so" build-arm64/tumbletop
  library="arm64"
  libdir=build-arm64/sysroot/usr/lib/aarch64-linux-gnu
  mkdir -p "$out/lib/third-party" "$out/unpackaged"
  todo=("$out/lib/libmain.so")
  while [ ${#todo[@]} -gt 0 ]; do
    next=("${todo[@]:1}")
    for needed in $(aarch64-linux-gnu-readelf -d "${todo[0]}" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
      case "$needed" in libc.so*|libm.so*|libdl.so*|libpthread.so*|librt.so*|ld-linux*|libgcc_s.so*) continue ;; esac
      [ -e "$out/lib/third-party/$needed" ] || [ -e "$out/unpackaged/$needed" ] && continue
      [ -e "$libdir/$needed" ] || continue
      target="$out/lib/third-party"
      case "$needed" in libicudata.so*|libLLVM*|libgallium*|libvulkan*|libdrm*|libX*|libwayland*|libxcb*|libpulse*|libasound*|libdbus*|libsystemd*|libdecor*|libxkb*) target="$out/unpackaged" ;; esac
      aarch64-linux-gnu-strip -o "$target/$needed" "$(readlink -f "$libdir/$needed")"
      next+=("$target/$needed")
    done
    todo=("${next[@]}")
  done
  # ICU's data: the game needs none (capitals come from the common library),
  # so the package carries the empty stub built beside the tests, not the 30 MB.
  stub="$(ls build-arm64/icu-stub/libicudata.so.* 2>/dev/null | grep -v '\.so$' | head -1 || true)"
  if [ -n "$stub" ]; then
    aarch64-linux-gnu-strip -o "$out/lib/third-party/$(basename "$stub")" "$stub"
    for f in "$out"/lib/third-party/libicu*.so* "$out"/unpackaged/libicudata.so*; do
      [ -e "$f" ] && echo "package: ICU $(basename "$(dirname "$f")")/$(basename "$f") $(stat -c %s "$f") bytes"
    done
  fi
else
  strip -o "$out/lib/libmain.so" "$build/tumbletop"
  library="$(uname -m) (no arm64 build yet: scripts/test-arm64.sh)"
fi

cp assets/LICENSES.md "$out/licences/"
for p in fonts-noto-cjk fonts-noto-color-emoji libsdl2-2.0-0 libsdl2-ttf-2.0-0 libstb-dev \
  libbox2d2 libbullet3.24 libicu72 espeak-ng-data; do
  [ -f "/usr/share/doc/$p/copyright" ] && cp "/usr/share/doc/$p/copyright" "$out/licences/$p.txt"
done

# Nothing the game uses may be missing.
status=0
while IFS= read -r -d '' wav; do
  ogg="$out/assets/${wav%.wav}.ogg"
  [ -s "$ogg" ] || { echo "package: missing $ogg" >&2; status=1; }
done < <(cd "$generated" && find sounds -name '*.wav' -print0)
/usr/bin/python3 tools/package/glyphs.py check "$out/assets/fonts/NotoSansCJKsc-Regular.subset.otf" "$work/text.txt" \
  "$cjk:2" || status=1
/usr/bin/python3 tools/package/glyphs.py check "$out/assets/fonts/NotoColorEmoji.subset.ttf" "$work/emoji.txt" || status=1

# Sizes as the package stores them (deflated, as in an APK).
/usr/bin/python3 - "$out" "$library" <<'PY'
import io, pathlib, sys, zipfile
root, library = pathlib.Path(sys.argv[1]), sys.argv[2]
parts = {"library": ["lib"], "not packed": ["unpackaged"], "fonts": ["assets/fonts"], "voices": ["assets/sounds/" + str(n) for n in range(1, 9)] + ["assets/sounds/languages"],
         "sounds": ["assets/sounds/sfx", "assets/sounds/notes", "assets/sounds/music"], "licences": ["licences"]}
def packed(paths):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for f in paths:
            z.write(f, f.relative_to(root))
    return buf.tell()
files = [f for f in root.rglob("*") if f.is_file()]
claimed, total = set(), 0
print(f"{'part':10} {'files':>6} {'MB':>7}")
for name, prefixes in list(parts.items()) + [("data", None)]:
    mine = [f for f in files if f not in claimed and (prefixes is None or any(str(f.relative_to(root)).startswith(p + "/") for p in prefixes))]
    claimed.update(mine)
    size = packed(mine)
    total += size if name != "not packed" else 0
    print(f"{name:10} {len(mine):6} {size / 1e6:7.2f}")
print(f"{'total':10} {len(files):6} {total / 1e6:7.2f}  (budget 20 MB; library: {library})")
PY
exit $status
