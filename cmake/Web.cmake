# Dependencies of the browser build (scripts/build-web.sh passes TUMBLETOP_WEB
# and TUMBLETOP_WEB_DEPS): the libraries the desktop takes from Debian's
# packages, built by that script from Debian's source packages into one
# prefix, under the target names the rest of the build links.
set(web "${TUMBLETOP_WEB_DEPS}")
if(NOT EXISTS "${web}/lib/libSDL2.a")
  message(FATAL_ERROR "TUMBLETOP_WEB_DEPS=${web} lacks the libraries (run scripts/build-web.sh)")
endif()

function(tumbletop_web_target name)
  cmake_parse_arguments(PARSE_ARGV 1 lib "" "" "INCLUDE;LIBS")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM lib_INCLUDE PREPEND "${web}/include")
  list(TRANSFORM lib_LIBS REPLACE "(.+)" "${web}/lib/lib\\1.a")
  target_include_directories(${name} SYSTEM INTERFACE ${lib_INCLUDE})
  target_link_libraries(${name} INTERFACE ${lib_LIBS})
endfunction()
set(ZLIB_INCLUDE_DIR "${web}/include" CACHE PATH "" FORCE)  # engine/ finds zlib itself
set(ZLIB_LIBRARY "${web}/lib/libz.a" CACHE FILEPATH "" FORCE)
tumbletop_web_target(PkgConfig::FREETYPE INCLUDE /freetype2 LIBS freetype png z)
tumbletop_web_target(PkgConfig::HARFBUZZ INCLUDE /harfbuzz LIBS harfbuzz)
tumbletop_web_target(SDL2::SDL2 INCLUDE /SDL2 LIBS SDL2)
tumbletop_web_target(PkgConfig::SDL2_TTF INCLUDE /SDL2 LIBS SDL2_ttf harfbuzz freetype png z)
tumbletop_web_target(box2d::box2d INCLUDE / LIBS box2d)
tumbletop_web_target(PkgConfig::BULLET INCLUDE /bullet LIBS bullet)
tumbletop_web_target(ICU::uc INCLUDE / LIBS icuuc)
tumbletop_web_target(glm::glm INCLUDE /)
tumbletop_web_target(nlohmann_json::nlohmann_json INCLUDE /)
set(STB_INCLUDE_DIR "${web}/include/stb")
set(Bullet_FOUND ON)
set(BULLET_FOUND ON)
set(TUMBLETOP_FAST_LINKER OFF CACHE BOOL "" FORCE)  # Emscripten's wasm-ld is the linker
set(TUMBLETOP_PCH OFF CACHE BOOL "" FORCE)

# The coroutines' hand-overs are tail calls, which clang compiles for wasm
# only with the tail-call feature; exceptions thrown at start are caught.
add_compile_options(-mtail-call -fexceptions -Wno-unknown-warning-option)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")  # <coroutine>
# Header-only libraries where the desktop finds them in /usr/include.
include_directories(SYSTEM "${web}/include")
add_link_options(-mtail-call -fexceptions)
