#!/usr/bin/env bash
# Renders the icon's artwork for the platforms that keep pictures, not SVG:
#   packaging/icon/make-icons.sh android      -> android/app/src/main/res/mipmap-*/ (committed)
#   packaging/icon/make-icons.sh web DIR      -> DIR/icon-{192,512}.png and DIR/icon-maskable-512.png
# Run it again after changing tumbletop.svg. Needs rsvg-convert (librsvg2-bin)
# and ImageMagick's convert.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
art="$here/tumbletop.svg"
for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null || { echo "make-icons: needs $tool" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Layers for icons that a launcher or browser crops to its own shape: the
# scenery to the edges (no tile), and the blocks alone, shrunk into the
# middle two thirds that every mask keeps.
sed 's| clip-path="url(#tile)"||; s|<g id="blocks" transform="">|<g id="blocks" transform="translate(256 256) scale(0.7) translate(-256 -216)">|' \
  "$art" > "$work/full-bleed.svg"
sed 's|<g id="scenery"|<g id="scenery" display="none"|' "$work/full-bleed.svg" > "$work/blocks.svg"
sed 's|<g id="blocks"|<g id="blocks" display="none"|' "$work/full-bleed.svg" > "$work/scenery.svg"
render() { rsvg-convert -w "$1" -h "$1" "$2" -o "$3"; }

case "${1:-}" in
  android)
    res="$here/../../android/app/src/main/res"
    # Launcher icons from before adaptive ones (48 dp), and the two layers of the adaptive one (108 dp).
    for d in mdpi:1 hdpi:1.5 xhdpi:2 xxhdpi:3 xxxhdpi:4; do
      name="${d%%:*}" scale="${d##*:}"
      mkdir -p "$res/mipmap-$name"
      size=$(python3 -c "print(round(48*$scale))"); fg=$(python3 -c "print(round(108*$scale))")
      render "$size" "$art" "$res/mipmap-$name/ic_launcher.png"
      render "$fg" "$work/blocks.svg" "$res/mipmap-$name/ic_launcher_foreground.png"
      render "$fg" "$work/scenery.svg" "$res/mipmap-$name/ic_launcher_background.png"
    done
    mkdir -p "$res/mipmap-anydpi-v26"
    cat > "$res/mipmap-anydpi-v26/ic_launcher.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<!-- Made by packaging/icon/make-icons.sh from packaging/icon/tumbletop.svg. -->
<adaptive-icon xmlns:android="http://schemas.android.com/apk/res/android">
    <background android:drawable="@mipmap/ic_launcher_background" />
    <foreground android:drawable="@mipmap/ic_launcher_foreground" />
</adaptive-icon>
XML
    ;;
  web)
    out="${2:?make-icons web DIR}"
    mkdir -p "$out"
    rsvg-convert -w 192 -h 192 "$art" -o "$out/icon-192.png"
    rsvg-convert -w 512 -h 512 "$art" -o "$out/icon-512.png"
    # A maskable icon: the scenery to the edges, the blocks inside the mask's safe zone.
    render 512 "$work/full-bleed.svg" "$out/icon-maskable-512.png"
    ;;
  *) echo "usage: $0 android | web DIR" >&2; exit 2 ;;
esac
