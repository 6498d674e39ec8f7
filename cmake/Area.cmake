# tumbletop_area(NAME DIR DEPS... [EXCLUDE FILES...]): a static library from every .cpp below DIR.
# Globbing keeps a game's folder self-contained: adding a file needs no edit here.
# EXCLUDE leaves out files that form a library of their own (engine-free pieces).
function(tumbletop_area name dir)
  cmake_parse_arguments(PARSE_ARGV 2 area "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(area_EXCLUDE AND sources)
    list(REMOVE_ITEM sources ${area_EXCLUDE})
  endif()
  if(NOT sources)
    # A folder with headers only (or still empty) still gives a target to link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${area_UNPARSED_ARGUMENTS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${area_UNPARSED_ARGUMENTS})
  tumbletop_warnings(${name})
endfunction()

# tumbletop_test_executable(NAME SOURCES... LINK DEPS...): one GoogleTest executable from the given files.
function(tumbletop_test_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 unit "" "" "LINK")
  add_executable(${name} ${unit_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${unit_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
  tumbletop_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TUMBLETOP_ASSETS=${TUMBLETOP_ASSETS_DIR};TUMBLETOP_GENERATED=${TUMBLETOP_GENERATED_DIR}")
endfunction()

# tumbletop_tests(NAME DIR DEPS... [EXCLUDE FILES...]): one GoogleTest executable from every *_test.cpp below DIR.
function(tumbletop_tests name dir)
  cmake_parse_arguments(PARSE_ARGV 2 area "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  if(area_EXCLUDE AND sources)
    list(REMOVE_ITEM sources ${area_EXCLUDE})
  endif()
  if(NOT sources)
    return()
  endif()
  tumbletop_test_executable(${name} ${sources} LINK ${area_UNPARSED_ARGUMENTS})
endfunction()
