# The game's start-up code laid out side by side. The kernel maps a program's
# code in windows of 64 kB around each first touch, and the code a launch runs
# (about 400 kB) is spread over the whole binary: left so, most of the binary
# is resident once the menu is up. Each function is compiled in a section of
# its own and the linker places those in app/startup-order.txt first
# (scripts/startup-order.sh writes that list). Only the layout changes.
option(TUMBLETOP_ORDER_STARTUP "Place the functions a launch runs side by side in the game's binary" ON)
set(TUMBLETOP_STARTUP_ORDER_FILE "${CMAKE_SOURCE_DIR}/app/startup-order.txt")
set(TUMBLETOP_ORDERS_STARTUP OFF)
if(TUMBLETOP_ORDER_STARTUP AND NOT TUMBLETOP_ANDROID AND NOT TUMBLETOP_WEB AND TUMBLETOP_LINKER
   AND EXISTS "${TUMBLETOP_STARTUP_ORDER_FILE}")
  # With the linker chosen for the build (the check links with the flags it is given only).
  check_linker_flag(CXX "-fuse-ld=${TUMBLETOP_LINKER};-Wl,--symbol-ordering-file=${TUMBLETOP_STARTUP_ORDER_FILE},--no-warn-symbol-ordering"
                    TUMBLETOP_HAVE_LINK_ORDER)
  if(TUMBLETOP_HAVE_LINK_ORDER)
    add_compile_options(-ffunction-sections)
    set(TUMBLETOP_ORDERS_STARTUP ON)
  endif()
endif()

# Links TARGET with the start-up functions first (where the linker can).
function(tumbletop_order_startup target)
  if(NOT TUMBLETOP_ORDERS_STARTUP)
    return()
  endif()
  # Names the list has and the binary lacks (renamed, inlined) are skipped quietly.
  target_link_options(${target} PRIVATE "-Wl,--symbol-ordering-file=${TUMBLETOP_STARTUP_ORDER_FILE}"
                      "-Wl,--no-warn-symbol-ordering")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${TUMBLETOP_STARTUP_ORDER_FILE}")
endfunction()
