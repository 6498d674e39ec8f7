# `cmake --install`: the game, its data and its desktop files where the FHS and
# freedesktop.org's rules for desktop entries, icons and metainfo put them. The game finds its data relative to its own
# folder, so a relocated prefix still runs. Fonts are not copied: they come from
# the distribution's font packages at run time.
include(GNUInstallDirs)

set(TUMBLETOP_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/tumbletop" CACHE STRING
    "the game's data folder, relative to the prefix")
set(TUMBLETOP_APP_ID org.tumbletop.Tumbletop)
# The data folder as seen from the executable's folder.
file(RELATIVE_PATH TUMBLETOP_INSTALLED_DATA "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${TUMBLETOP_INSTALL_DATADIR}")

find_program(TUMBLETOP_RSVG rsvg-convert)
find_program(TUMBLETOP_HELP2MAN help2man)
find_program(TUMBLETOP_SOX sox)
set(packaging "${CMAKE_SOURCE_DIR}/packaging")

# The icon at the hicolor theme's sizes: the small drawing up to 32 px, the full one above.
set(icon_pngs "")
if(TUMBLETOP_RSVG)
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(art "${packaging}/icon/tumbletop.svg")
    if(size LESS_EQUAL 32)
      set(art "${packaging}/icon/tumbletop-small.svg")
    endif()
    set(png "${CMAKE_BINARY_DIR}/icons/${size}/${TUMBLETOP_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}"
      COMMAND "${TUMBLETOP_RSVG}" -w ${size} -h ${size} -o "${png}" "${art}"
      DEPENDS "${art}" VERBATIM)
    list(APPEND icon_pngs "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
else()
  message(STATUS "rsvg-convert not found: only the scalable icon is installed")
endif()

# The manual page, made from --help and --version so the two cannot drift.
set(manpage "${CMAKE_BINARY_DIR}/tumbletop.6")
# A cross build's game cannot run here to print its --help.
if(TUMBLETOP_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  add_custom_command(OUTPUT "${manpage}"
    COMMAND "${TUMBLETOP_HELP2MAN}" --no-info --section=6 --source=Tumbletop
            "--name=small games for young children" "--include=${packaging}/linux/tumbletop.h2m"
            --output=${manpage} "$<TARGET_FILE:tumbletop>"
    DEPENDS tumbletop "${packaging}/linux/tumbletop.h2m" VERBATIM)
  install(FILES "${manpage}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
else()
  message(STATUS "help2man not found or a cross build: no manual page")
  set(manpage "")
endif()
add_custom_target(desktop_files ALL DEPENDS ${icon_pngs} ${manpage})

install(TARGETS tumbletop RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${TUMBLETOP_ASSETS_DIR}/" DESTINATION "${TUMBLETOP_INSTALL_DATADIR}/assets")
# The voices and sounds: as Ogg Vorbis when sox is there (a sixth of the size), else as made.
if(TUMBLETOP_SOX)
  install(CODE "execute_process(COMMAND \"${CMAKE_SOURCE_DIR}/tools/package/to-ogg.sh\"
    \"${TUMBLETOP_GENERATED_DIR}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TUMBLETOP_INSTALL_DATADIR}/generated\"
    COMMAND_ERROR_IS_FATAL ANY)")
else()
  install(DIRECTORY "${TUMBLETOP_GENERATED_DIR}/" DESTINATION "${TUMBLETOP_INSTALL_DATADIR}/generated"
          FILES_MATCHING PATTERN "*.wav")
endif()
install(FILES "${packaging}/linux/${TUMBLETOP_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packaging}/linux/${TUMBLETOP_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${packaging}/icon/tumbletop.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${TUMBLETOP_APP_ID}.svg")
