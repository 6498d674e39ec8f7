# One place for the warning set, applied per target with tumbletop_warnings(target).
function(tumbletop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Wno-unused-parameter
    -Wno-missing-field-initializers)  # designated initializers with defaults are the style
endfunction()
