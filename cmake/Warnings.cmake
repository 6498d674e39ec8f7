# One place for the warning set, applied per target with tumbletop_warnings(target).
function(tumbletop_warnings target)
  # clang (the NDK's, the libc++ check's) has no -Wshadow=local.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    -Wnon-virtual-dtor -Wno-unused-parameter
    -Wno-missing-field-initializers)  # designated initializers with defaults are the style
endfunction()
