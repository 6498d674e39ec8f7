# The browser's page (included by app/CMakeLists.txt when TUMBLETOP_WEB).
set(TUMBLETOP_WEB_STAGE "${TUMBLETOP_WEB_OUT}/stage" CACHE PATH "the packaged data for the page (build-web.sh stages it)")
set(web_src "${CMAKE_SOURCE_DIR}/web")

file(WRITE "${CMAKE_BINARY_DIR}/web-library-functions.rsp"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")

# Flags every page of ours shares (the game and the benchmark's minimal page).
set(TUMBLETOP_WEB_LINK_FLAGS
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  # SDL's audio resumes the browser's sound on the first touch, key or click
  # (from a response file: the names' "$" would not survive two rounds of quoting).
  "@${CMAKE_BINARY_DIR}/web-library-functions.rsp"
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','ccall']")

add_executable(tumbletop_web WebMain.cpp)
target_link_libraries(tumbletop_web PRIVATE tumbletop_appoptions tumbletop_start tumbletop_sdl SDL2::SDL2)
tumbletop_warnings(tumbletop_web)
target_link_options(tumbletop_web PRIVATE ${TUMBLETOP_WEB_LINK_FLAGS}
  "-sEXPORTED_FUNCTIONS=['_main','_tumbletop_web_report']" --pre-js "${web_src}/storage.js" --preload-file "${TUMBLETOP_WEB_STAGE}/assets@/assets")
# The page is web/index.html, which loads index.js (Debian's emcc cannot
# minify a page it would write itself).
set_target_properties(tumbletop_web PROPERTIES OUTPUT_NAME index SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${TUMBLETOP_WEB_OUT}" LINK_DEPENDS "${web_src}/storage.js")
# The page and its other files, beside it; the icons are the suite's artwork
# (packaging/icon/make-icons.sh web web/ renders the PNGs).
file(GLOB web_files CONFIGURE_DEPENDS "${web_src}/index.html" "${web_src}/*.webmanifest" "${web_src}/sw.js"
  "${web_src}/*.png" "${web_src}/*.svg")
add_custom_command(TARGET tumbletop_web POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E copy ${web_files} "${TUMBLETOP_WEB_OUT}/"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/packaging/icon/tumbletop.svg" "${TUMBLETOP_WEB_OUT}/icon.svg"
  COMMENT "The page's manifest, service worker and icons")

# A minimal SDL page built the same way, which the start-up benchmark
# (bench/web.sh) measures the game against.
add_executable(minimal_web EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/bench/web/minimal_page.cpp")
target_link_libraries(minimal_web PRIVATE SDL2::SDL2)
target_link_options(minimal_web PRIVATE ${TUMBLETOP_WEB_LINK_FLAGS})
set_target_properties(minimal_web PROPERTIES OUTPUT_NAME index SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${TUMBLETOP_WEB_OUT}/minimal")
add_custom_command(TARGET minimal_web POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E copy "${web_src}/index.html" "${TUMBLETOP_WEB_OUT}/minimal/"
  COMMENT "The minimal page's html")
