# tumbletop_area(NAME DIR DEPS...): a static library from every .cpp below DIR.
# Globbing keeps a game's folder self-contained: adding a file needs no edit here.
function(tumbletop_area name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    # A folder with headers only (or still empty) still gives a target to link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARGN})
  tumbletop_warnings(${name})
endfunction()

# tumbletop_tests(NAME DIR DEPS...): one GoogleTest executable from every *_test.cpp below DIR.
function(tumbletop_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  tumbletop_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TUMBLETOP_ASSETS=${TUMBLETOP_ASSETS_DIR};TUMBLETOP_GENERATED=${TUMBLETOP_GENERATED_DIR}")
endfunction()
