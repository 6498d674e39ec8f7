# Every dependency comes from a Debian package (scripts/setup.sh installs
# them); the Android build makes the same libraries from their sources.
if(TUMBLETOP_ANDROID)
  include(cmake/Android.cmake)
  return()
endif()
if(TUMBLETOP_WEB)
  include(cmake/Web.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# Sound is SDL's own audio device and screenshots are the engine's PNG
# writer: no SDL_mixer or SDL_image, whose codecs would load dozens of
# libraries at start-up. stb_vorbis (header only) reads Ogg Vorbis.
find_path(STB_INCLUDE_DIR stb_vorbis.h PATH_SUFFIXES stb REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
find_package(box2d REQUIRED)
# ICU's case mapping writes the vocabulary words in capitals.
find_package(ICU REQUIRED COMPONENTS uc)
include(cmake/StaticIcu.cmake)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(IMGUI IMPORTED_TARGET imgui)
# Dear ImGui (a static library) needs two small pieces of stb: linked in
# statically too, they cost nothing at start-up, where the shared libstb is
# one more library to map and bind before main.
find_library(STB_STATIC_LIBRARY NAMES libstb.a)
if(TARGET PkgConfig::IMGUI AND STB_STATIC_LIBRARY)
  get_target_property(imgui_libs PkgConfig::IMGUI INTERFACE_LINK_LIBRARIES)
  list(TRANSFORM imgui_libs REPLACE ".*/libstb\\.so$" "${STB_STATIC_LIBRARY}")
  set_target_properties(PkgConfig::IMGUI PROPERTIES INTERFACE_LINK_LIBRARIES "${imgui_libs}")
endif()
if(TUMBLETOP_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TUMBLETOP_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
# The JDK: the host bridge over JNI and its tests against a real Java VM.
# Without JAVA_HOME, the JDK is the one the javac on the path belongs to.
find_program(TUMBLETOP_JAVAC javac)
if(TUMBLETOP_JAVAC AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  file(REAL_PATH "${TUMBLETOP_JAVAC}" javac_file)
  cmake_path(GET javac_file PARENT_PATH jdk_bin)
  cmake_path(GET jdk_bin PARENT_PATH JAVA_HOME)
endif()
find_package(JNI QUIET)
find_package(Java QUIET COMPONENTS Development)
