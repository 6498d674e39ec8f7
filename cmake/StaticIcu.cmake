# ICU's common library linked in statically, with the empty data library the
# phone's package carries (android/icu/icudata_stub.cpp): the game asks ICU
# only for capitals, whose tables are compiled into the common library. As
# shared libraries, ICU is mapped and bound at every launch (0.6 MB of the
# menu's memory) for a call only some screens make.
option(TUMBLETOP_STATIC_ICU "Link ICU's common library statically, without its locale data" ON)
find_library(TUMBLETOP_ICUUC_STATIC NAMES libicuuc.a)
# A cross build (the arm64 package) keeps the shared library and the stub beside it (scripts/package.sh).
if(TUMBLETOP_STATIC_ICU AND TUMBLETOP_ICUUC_STATIC AND TARGET ICU::uc AND NOT CMAKE_CROSSCOMPILING)
  add_library(tumbletop_icudata_empty STATIC "${CMAKE_SOURCE_DIR}/android/icu/icudata_stub.cpp")
  target_include_directories(tumbletop_icudata_empty PRIVATE ${ICU_INCLUDE_DIRS})
  find_package(Threads REQUIRED)
  set_target_properties(ICU::uc PROPERTIES
    IMPORTED_LOCATION "${TUMBLETOP_ICUUC_STATIC}" IMPORTED_LOCATION_RELEASE "${TUMBLETOP_ICUUC_STATIC}"
    IMPORTED_LOCATION_DEBUG "${TUMBLETOP_ICUUC_STATIC}"
    INTERFACE_LINK_LIBRARIES "tumbletop_icudata_empty;${CMAKE_DL_LIBS};Threads::Threads")
endif()
