# Dependencies of the Android build (android/app/build.gradle passes
# TUMBLETOP_ANDROID and TUMBLETOP_THIRD_PARTY): the libraries the desktop
# takes from Debian's packages, built here from their sources, under the
# target names the rest of the build links. docs/android.md lists the
# versions (those of the Debian packages) and where each tree goes.
set(tp "${TUMBLETOP_THIRD_PARTY}")
if(NOT IS_DIRECTORY "${tp}/SDL2")
  message(FATAL_ERROR "TUMBLETOP_THIRD_PARTY=${tp} lacks the library sources (docs/android.md)")
endif()

# Every library aligned to 16 KB pages (Android 15 devices with 16 KB pages
# load nothing else); NDK r28 does it by default, this says so for any NDK.
add_link_options("-Wl,-z,max-page-size=16384")

set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
add_subdirectory("${tp}/SDL2" SDL2 EXCLUDE_FROM_ALL)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)      # its own FreeType and HarfBuzz
# Linked into the game's library: the activity loads only c++_shared, SDL2 and main.
set(BUILD_SHARED_LIBS OFF)
add_subdirectory("${tp}/SDL2_ttf" SDL2_ttf EXCLUDE_FROM_ALL)
set(STB_INCLUDE_DIR "${tp}/stb")  # stb_vorbis.h decodes the packaged Ogg Vorbis sounds
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
add_subdirectory("${tp}/box2d" box2d EXCLUDE_FROM_ALL)
add_subdirectory("${tp}/glm" glm EXCLUDE_FROM_ALL)
set(JSON_BuildTests OFF CACHE BOOL "" FORCE)
add_subdirectory("${tp}/json" nlohmann_json EXCLUDE_FROM_ALL)
set(BUILD_BULLET2_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BUILD_CPU_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_EXTRAS OFF CACHE BOOL "" FORCE)
add_subdirectory("${tp}/bullet3" bullet3 EXCLUDE_FROM_ALL)
add_subdirectory("${tp}/icu-uc" icu-uc EXCLUDE_FROM_ALL)  # ICU4C's common library with filtered data

# The names the desktop build gets from find_package and pkg-config.
function(tumbletop_android_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()
tumbletop_android_target(PkgConfig::SDL2_TTF SDL2_ttf)
tumbletop_android_target(PkgConfig::FREETYPE freetype)   # SDL_ttf's own
tumbletop_android_target(PkgConfig::HARFBUZZ harfbuzz)
tumbletop_android_target(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
target_include_directories(PkgConfig::BULLET INTERFACE "${tp}/bullet3/src")
tumbletop_android_target(ICU::uc icuuc)
set(Bullet_FOUND ON)
set(BULLET_FOUND ON)
find_package(ZLIB REQUIRED)  # the NDK's
set(JNI_FOUND ON)            # jni.h is the NDK's own
set(JNI_INCLUDE_DIRS "")
