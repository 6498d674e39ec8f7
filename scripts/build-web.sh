#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, Emscripten) into build-web/:
# index.html, tumbletop.js, tumbletop.wasm, tumbletop.data, the manifest, the
# service worker and the icons. Serve that folder (README.md, "In a browser").
#
# Emscripten's own ports download from the internet, so the libraries are built
# here from Debian's source packages, fetched with a list of our own under
# build-web/deps/apt (the machine's package lists stay as they are), and only
# the parts the game uses. Each library is built once into build-web/deps/ and
# kept there; delete that folder to build them again.
#
#   scripts/build-web.sh            libraries (if missing) and the game
#   scripts/build-web.sh --deps     the libraries only
#   scripts/build-web.sh --minimal  also the minimal SDL page the benchmark compares with
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${TUMBLETOP_WEB_DIR:-$root/build-web}"
deps="$out/deps"
prefix="$deps/prefix"
jobs="$(nproc)"
mode="${1:-all}"

# Debian's emscripten keeps its prebuilt system libraries in a frozen cache,
# and its JavaScript optimiser needs Debian's acorn module.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if ! command -v emcc >/dev/null; then
  echo "build-web: installing Debian's emscripten"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends emscripten
fi

# Size over speed for the libraries: every byte is downloaded by a child's tablet.
CFLAGS_LIB=(-O2 -ffp-contract=off)
mkdir -p "$prefix/include" "$prefix/lib" "$deps/src" "$deps/obj"

# --- sources ---------------------------------------------------------------
apt_dir="$deps/apt"
apt_opts=(-o "Dir::State=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::Cache=$apt_dir" -o "APT::Sandbox::User=root")
SOURCES=(libsdl2 libsdl2-ttf freetype harfbuzz libpng1.6 zlib box2d bullet icu)
fetch_sources() {
  [ -f "$deps/src/.fetched" ] && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$apt_dir/archives/partial"
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  echo "deb-src http://deb.debian.org/debian $suite main" > "$apt_dir/sources.list"
  apt-get "${apt_opts[@]}" update -qq
  (cd "$deps/src" && apt-get "${apt_opts[@]}" source --download-only -qq "${SOURCES[@]}")
  # The upstream trees: Debian's patches touch packaging and docs, not what we compile.
  for f in "$deps/src"/*.orig.tar.*; do
    case "$f" in *.asc|*ft2demos*|*ft2docs*) continue ;; esac
    tar -C "$deps/src" -xf "$f"
  done
  touch "$deps/src/.fetched"
}
src_of() { ls -d "$deps/src/$1"* | head -1; }

# Compiles C or C++ files in parallel into one static library.
static_lib() {  # name flags... -- files...
  local name="$1"; shift
  local flags=() files=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done; shift
  files=("$@")
  local obj="$deps/obj/$name"; rm -rf "$obj"; mkdir -p "$obj"
  local i=0
  for f in "${files[@]}"; do
    i=$((i + 1))
    case "$f" in *.c) cc=emcc ;; *) cc=em++ ;; esac
    printf '%s\0' "$cc ${CFLAGS_LIB[*]} ${flags[*]} -c $f -o $obj/$i.o"
  done | xargs -0 -P "$jobs" -n 1 sh -c 'eval "$0"'
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "$obj"/*.o
}
built() { [ -f "$prefix/lib/lib$1.a" ]; }

build_zlib() {
  built z && return; local s; s="$(src_of zlib-)"
  static_lib z -I"$s" -DHAVE_UNISTD_H -- \
    "$s"/{adler32,compress,crc32,deflate,inflate,inffast,inftrees,trees,uncompr,zutil}.c
  cp "$s"/zlib.h "$s"/zconf.h "$prefix/include/"
}

build_png() {
  built png && return; local s; s="$(src_of libpng-)"
  cp "$s/scripts/pnglibconf.h.prebuilt" "$s/pnglibconf.h"
  static_lib png -I"$s" -I"$prefix/include" -DPNG_ARM_NEON_OPT=0 -- \
    "$s"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  cp "$s"/png.h "$s"/pngconf.h "$s"/pnglibconf.h "$prefix/include/"
}

# FreeType with the parts the fonts need: TrueType and CFF outlines (Noto
# Sans CJK is OpenType/CFF), the colour emoji's PNG bitmaps, SFNT tables,
# hinting, anti-aliased rasteriser, gzip streams. No bzip2, brotli, Type 1.
build_freetype() {
  built freetype && return; local s; s="$(src_of freetype-)"
  local cfg="$deps/obj/ftconfig"; mkdir -p "$cfg/freetype/config"
  cat > "$cfg/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
  sed -e 's|^/\* *#define FT_CONFIG_OPTION_USE_PNG *\*/|#define FT_CONFIG_OPTION_USE_PNG|' \
      -e 's|^/\* *#define FT_CONFIG_OPTION_SYSTEM_ZLIB *\*/|#define FT_CONFIG_OPTION_SYSTEM_ZLIB|' \
      -e 's|^#define FT_CONFIG_OPTION_USE_LZW|/* no LZW */|' \
      "$s/include/freetype/config/ftoption.h" > "$cfg/freetype/config/ftoption.h"
  grep -q '^#define FT_CONFIG_OPTION_USE_PNG' "$cfg/freetype/config/ftoption.h"
  static_lib freetype -I"$cfg" -I"$s/include" -I"$prefix/include" -DFT2_BUILD_LIBRARY \
    '-DFT_CONFIG_MODULES_H="<freetype/config/ftmodule.h>"' '-DFT_CONFIG_OPTIONS_H="<freetype/config/ftoption.h>"' -- \
    "$s"/src/base/{ftbase,ftbbox,ftbitmap,ftdebug,ftglyph,ftinit,ftmm,ftstroke,ftsynth,ftsystem}.c \
    "$s"/src/{truetype/truetype,cff/cff,psaux/psaux,pshinter/pshinter,psnames/psnames,sfnt/sfnt,smooth/smooth,gzip/ftgzip}.c
  rm -rf "$prefix/include/freetype2"; mkdir -p "$prefix/include/freetype2"
  cp -r "$s/include/freetype" "$s/include/ft2build.h" "$prefix/include/freetype2/"
  cp "$cfg/freetype/config/"*.h "$prefix/include/freetype2/freetype/config/"
}

build_harfbuzz() {
  built harfbuzz && return; local s; s="$(src_of harfbuzz-)"
  static_lib harfbuzz -I"$prefix/include/freetype2" -DHAVE_FREETYPE=1 -DHB_NO_MT -fno-exceptions -fno-rtti -- \
    "$s/src/harfbuzz.cc"
  rm -rf "$prefix/include/harfbuzz"; mkdir -p "$prefix/include/harfbuzz"
  cp "$s"/src/hb*.h "$prefix/include/harfbuzz/"
}

# SDL's own CMake knows Emscripten: video, audio, events, timers and the
# renderer (WebGL); no threads, joysticks or haptics.
build_sdl() {
  built SDL2 && return; local s; s="$(src_of SDL2-)"
  emcmake cmake -S "$s" -B "$deps/obj/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="${CFLAGS_LIB[*]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_LOCALE=ON >/dev/null
  cmake --build "$deps/obj/sdl2" -j "$jobs" >/dev/null
  cmake --install "$deps/obj/sdl2" >/dev/null
}

build_sdl_ttf() {
  built SDL2_ttf && return; local s; s="$(src_of SDL2_ttf-)"
  static_lib SDL2_ttf -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" \
    -DTTF_USE_HARFBUZZ=1 -- "$s/SDL_ttf.c"
  cp "$s/SDL_ttf.h" "$prefix/include/SDL2/"
}

build_box2d() {
  built box2d && return; local s; s="$(src_of box2d-)"
  static_lib box2d -I"$s/include" -I"$s/src" -- $(find "$s/src" -name '*.cpp' | sort)
  cp -r "$s/include/box2d" "$prefix/include/"
}

# Bullet's three libraries the game links, each from its one-file unity source.
build_bullet() {
  built bullet && return; local s; s="$(src_of bullet3-)"
  static_lib bullet -I"$s/src" -DBT_NO_PROFILE=1 -- \
    "$s"/src/{btLinearMathAll,btBulletCollisionAll,btBulletDynamicsAll}.cpp
  rm -rf "$prefix/include/bullet"; mkdir -p "$prefix/include/bullet"
  (cd "$s/src" && find LinearMath BulletCollision BulletDynamics btBulletCollisionCommon.h \
      btBulletDynamicsCommon.h -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# ICU's common library with its empty stub data: the case mapping the game
# uses is compiled into the library, so no 31 MB data file goes to the browser.
build_icu() {
  built icuuc && return; local s; s="$(src_of icu)/source"
  static_lib icuuc -I"$s/common" -DU_COMMON_IMPLEMENTATION -DU_STATIC_IMPLEMENTATION \
    -frtti -- \
    $(ls "$s"/common/*.cpp | sort) "$s/stubdata/stubdata.cpp"
  rm -rf "$prefix/include/unicode"; cp -r "$s/common/unicode" "$prefix/include/"
}

# Header-only libraries come from the Debian packages scripts/setup.sh installs.
copy_headers() {
  for d in glm nlohmann; do
    [ -d "$prefix/include/$d" ] || cp -r "/usr/include/$d" "$prefix/include/"
  done
  [ -f "$prefix/include/stb/stb_vorbis.h" ] || { mkdir -p "$prefix/include/stb"; cp /usr/include/stb/stb_vorbis.h "$prefix/include/stb/"; }
}

# Each library once, with the seconds it took (the cold build's cost per part).
timed() {
  local t=$(date +%s)
  "$@"
  local spent=$(( $(date +%s) - t ))
  [ "$spent" -gt 0 ] && echo "build-web: ${1#build_} took $spent s"
  return 0
}
build_deps() {
  timed fetch_sources
  for lib in zlib png freetype harfbuzz sdl sdl_ttf box2d bullet icu; do timed "build_$lib"; done
  copy_headers
}

# The packaged data as the phone's package carries it (Ogg voices, fonts cut to
# the game's glyphs: scripts/package.sh), from a native build that generated
# the voices and sounds; the fonts under the names the font locator looks for.
stage_assets() {
  local native="${TUMBLETOP_NATIVE_BUILD:-$root/build}"
  if [ ! -x "$native/tumbletop" ] || [ ! -d "$native/generated-assets/sounds" ]; then
    cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$native" -j "$jobs" --target tumbletop generated_assets
  fi
  "$root/scripts/package.sh" "$native" >/dev/null
  rm -rf "$out/stage"; mkdir -p "$out/stage"
  cp -r "$native/package/assets" "$out/stage/"
  mv "$out/stage/assets/fonts/NotoSansCJKsc-Regular.subset.otf" "$out/stage/assets/fonts/NotoSansCJK-Regular.ttc"
  mv "$out/stage/assets/fonts/NotoColorEmoji.subset.ttf" "$out/stage/assets/fonts/NotoColorEmoji.ttf"
}

build_game() {
  stage_assets
  emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTUMBLETOP_WEB=ON -DTUMBLETOP_WEB_DEPS="$prefix" -DTUMBLETOP_WEB_OUT="$out" \
    -DTUMBLETOP_BUILD_TESTS=OFF -DTUMBLETOP_BUILD_BENCH=OFF \
    ${TUMBLETOP_PREGENERATED_DIR:+-DTUMBLETOP_PREGENERATED_DIR="$TUMBLETOP_PREGENERATED_DIR"} >/dev/null
  cmake --build "$out/game" -j "$jobs" --target tumbletop_web ${WITH_MINIMAL:+minimal_web}
  # The service worker's cache is named after what it caches.
  local version; version="$(cat "$out"/index.{html,js,wasm,data} | sha256sum | cut -c1-16)"
  sed -i "s/@BUILD@/$version/" "$out/sw.js"
  for f in index.wasm index.data index.js; do
    awk -v f="$f" -v raw="$(stat -c %s "$out/$f")" -v gz="$(gzip -9c "$out/$f" | wc -c)" \
      'BEGIN { printf "build-web: %-11s %6.2f MB, %6.2f MB gzipped\n", f, raw / 1e6, gz / 1e6 }'
  done
}

start=$(date +%s)
build_deps
echo "build-web: libraries ready in $(( $(date +%s) - start )) s ($prefix)"
[ "$mode" = "--deps" ] && exit 0
[ "$mode" = "--minimal" ] && WITH_MINIMAL=1
build_game
echo "build-web: done in $(( $(date +%s) - start )) s; serve $out (README.md, \"In a browser\")"
