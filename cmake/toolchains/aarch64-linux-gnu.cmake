# Cross build for 64-bit ARM (the phones' and tablets' processor) with
# Debian's cross compiler and an arm64 system root of Debian's libraries
# (scripts/test-arm64.sh makes one). The tests run under qemu-user.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake -DTUMBLETOP_SYSROOT=DIR ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(TUMBLETOP_SYSROOT "" CACHE PATH "arm64 system root with the game's libraries")
# The compiler checks run in projects of their own: pass the root on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TUMBLETOP_SYSROOT)
if(NOT TUMBLETOP_SYSROOT OR NOT EXISTS "${TUMBLETOP_SYSROOT}/usr/include")
  message(FATAL_ERROR "TUMBLETOP_SYSROOT must name an arm64 system root (see scripts/test-arm64.sh)")
endif()
set(CMAKE_SYSROOT "${TUMBLETOP_SYSROOT}")

# Segments aligned to 16 KB pages, as Android 15 devices with 16 KB pages
# need and the Android build links (cmake/Android.cmake); the ARM64 script
# reads the alignment back with readelf.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=16384")
endforeach()

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH "${TUMBLETOP_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TUMBLETOP_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${TUMBLETOP_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${TUMBLETOP_SYSROOT}/usr/share/pkgconfig")

# Test discovery, ctest and the end-to-end tests run the arm64 programs here.
find_program(TUMBLETOP_QEMU qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TUMBLETOP_QEMU};-L;${TUMBLETOP_SYSROOT}")
