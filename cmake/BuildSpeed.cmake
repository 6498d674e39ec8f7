# Build time: a faster linker, and precompiled third-party headers shared by
# every target. Neither changes what is built, only how fast.
include(CheckLinkerFlag)

option(TUMBLETOP_FAST_LINKER "Link with mold or lld when the compiler can use one" ON)
# ccache cannot cache a file compiled against a precompiled header unless told
# to be sloppy, so a ccache build keeps plain headers and ccache does the saving.
set(pch_default ON)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(pch_default OFF)
endif()
option(TUMBLETOP_PCH "Precompile the standard library, glm, nlohmann/json and GoogleTest headers" ${pch_default})

set(TUMBLETOP_LINKER "")  # the one chosen below, if any
if(TUMBLETOP_FAST_LINKER)
  foreach(linker mold lld)
    check_linker_flag(CXX "-fuse-ld=${linker}" TUMBLETOP_HAVE_LD_${linker})
    if(TUMBLETOP_HAVE_LD_${linker})
      add_link_options("-fuse-ld=${linker}")
      set(TUMBLETOP_LINKER ${linker})
      break()
    endif()
  endforeach()
endif()

# glm's header changes with this macro; defining it everywhere lets one
# precompiled header serve the engine and the engine-free libraries alike.
add_compile_definitions(GLM_FORCE_SILENT_WARNINGS)

# The headers almost every file includes, parsed once per build instead of once per file.
set(TUMBLETOP_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <sstream> <string> <string_view> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# Empty targets own the precompiled headers and the others reuse them. GCC
# takes a precompiled header only where the defines match, so there is one per
# flavour: with or without GoogleTest, and per set of SDL libraries (their
# pkg-config flags, -D_DEFAULT_SOURCE and friends, change the C headers).
function(tumbletop_pch_host name)
  set(source "${CMAKE_BINARY_DIR}/${name}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "// Only here to compile the precompiled header.\n")
  endif()
  add_library(${name} STATIC "${source}")
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json glm::glm ${ARGN})
  set(headers ${TUMBLETOP_PCH_HEADERS})
  if("GTest::gtest" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  foreach(header ${headers})
    target_precompile_headers(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  tumbletop_warnings(${name})
endfunction()

# Every C++ library and executable defined below DIR (recursively).
function(tumbletop_collect_targets dir out)
  get_property(found DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tumbletop_collect_targets("${sub}" more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every target whose usage requirements reach TARGET's compile line: its own
# links, then only what those pass on (their INTERFACE_LINK_LIBRARIES).
function(tumbletop_link_closure target out)
  set(seen)
  get_target_property(todo ${target} LINK_LIBRARIES)
  if(NOT todo)
    set(todo)
  endif()
  while(todo)
    list(POP_FRONT todo item)
    if(NOT TARGET "${item}" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND todo ${links})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Called once at the end of the top-level CMakeLists.txt, so every target exists.
function(tumbletop_precompile_all)
  if(NOT TUMBLETOP_PCH)
    return()
  endif()
  tumbletop_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    tumbletop_link_closure(${target} closure)
    set(flavour lib)
    set(extra)
    if("GTest::gtest" IN_LIST closure)
      string(APPEND flavour _test)
      list(APPEND extra GTest::gtest GTest::gmock)
    endif()
    # Each SDL library's pkg-config adds its own defines, so the set must match exactly.
    foreach(sdl SDL2_TTF)
      if("PkgConfig::${sdl}" IN_LIST closure)
        string(TOLOWER "_${sdl}" part)
        string(APPEND flavour ${part})
        list(APPEND extra PkgConfig::${sdl})
      endif()
    endforeach()
    set(host tumbletop_pch_${flavour})
    if(NOT TARGET ${host})
      tumbletop_pch_host(${host} ${extra})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
endfunction()

# Unity build: the files of one folder are compiled together, a few at a time,
# so the templates they share (JSON, glm, GoogleTest, the engine's own) are
# instantiated and optimised once per batch instead of once per file: a fresh
# build takes about half the processor time. Batches never cross a folder, so
# file-local names (anonymous namespaces, static functions) need only be
# unique within their folder.
option(TUMBLETOP_UNITY "Compile the files of each folder in batches (unity build)" ON)
# 0 puts each folder in one batch: a quick way to find clashing names early.
set(TUMBLETOP_UNITY_BATCH 8 CACHE STRING "Most files compiled together in one batch (0: the whole folder)")

function(tumbletop_unity target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(folders)
  foreach(source ${sources})
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE file)
    cmake_path(GET file PARENT_PATH folder)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY "${CMAKE_SOURCE_DIR}")
    string(MAKE_C_IDENTIFIER "${folder}" key)
    list(APPEND folder_${key} "${source}")
    list(APPEND folders ${key})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(key ${folders})
    list(SORT folder_${key})
    set(index 0)
    foreach(source ${folder_${key}})
      set(batch 0)
      if(TUMBLETOP_UNITY_BATCH GREATER 0)
        math(EXPR batch "${index} / ${TUMBLETOP_UNITY_BATCH}")
      endif()
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${key}_${batch}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Called once at the end of the top-level CMakeLists.txt, so every target exists.
function(tumbletop_unity_all)
  if(NOT TUMBLETOP_UNITY)
    return()
  endif()
  tumbletop_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    # Each benchmark file is a program of its own, with helpers of the same
    # names as its neighbours'; the benchmarks compile file by file.
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" AND NOT dir MATCHES "^${CMAKE_SOURCE_DIR}/bench(/|$)")
      tumbletop_unity(${target})
    endif()
  endforeach()
endfunction()
