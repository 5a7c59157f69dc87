# The browser bundle, build/web: the program as ostrel.js + ostrel.wasm, the content folder and the fonts
# packed into ostrel.data (mounted at /content and /fonts), then the page's files from web/ and
# version.txt, the hash of the program and its data that the offline cache is named by.
set(OSTREL_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where make web puts the bundle")
set(_pre "${PROJECT_SOURCE_DIR}/src/platform/backend/web/ostrel-pre.js")
set(_fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS "${_fonts}/${font}")
    message(FATAL_ERROR "${_fonts}/${font} is missing: run scripts/bootstrap (fonts-dejavu-core)")
  endif()
endforeach()
file(GLOB_RECURSE _content CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")

set_target_properties(ostrel PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${OSTREL_WEB_OUT}"
  LINK_DEPENDS "${_pre};${_content}")
target_link_options(ostrel PRIVATE
  # The page defines Module (canvas, arguments, progress) before it loads ostrel.js.
  -sMODULARIZE=0 -sENVIRONMENT=web -sINVOKE_RUN=1
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','UTF8ToString','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL2's sound calls these of emscripten's library, which are left out unless asked for.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/library-functions.json"
  "SHELL:--pre-js ${_pre}"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${_fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${_fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")

add_custom_command(TARGET ostrel POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -DSOURCE=${PROJECT_SOURCE_DIR}/web -DOUT=${OSTREL_WEB_OUT}
    -P "${PROJECT_SOURCE_DIR}/cmake/web/Bundle.cmake"
  VERBATIM)
