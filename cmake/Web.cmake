# The browser build (emscripten): the C libraries come from scripts/web-deps (build/web-deps/prefix), the
# header-only ones from Debian's own headers, each folder on its own so that no other header of the host
# is seen. Defines the same targets the native build finds, so the rooms link as they do natively.
set(OSTREL_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "scripts/web-deps' libraries")
if(NOT EXISTS "${OSTREL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${OSTREL_WEB_DEPS}: run scripts/web-deps (make web does)")
endif()

# The compiler's libc++ lacks <coroutine> and floating-point <charconv>: cmake/web/include stands in.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web/include")
# The routines hand over to one another by symmetric transfer, which needs WebAssembly tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# Header-only libraries: a folder of links to Debian's headers (glm, nlohmann, CLI11, cairo's declarations).
set(_host "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host}")
foreach(dir glm nlohmann CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_host}/${dir}" SYMBOLIC)
endforeach()
foreach(name glm nlohmann_json CLI11)
  add_library(${name}::${name} INTERFACE IMPORTED)
  target_include_directories(${name}::${name} SYSTEM INTERFACE "${_host}")
endforeach()
target_compile_definitions(glm::glm INTERFACE GLM_FORCE_PURE)
add_library(Threads::Threads INTERFACE IMPORTED)

set(_inc "${OSTREL_WEB_DEPS}/include")
set(_lib "${OSTREL_WEB_DEPS}/lib")
function(_ostrel_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE "${_inc}" ${ARGN})
endfunction()
_ostrel_web_library(SQLite::SQLite3)
target_link_libraries(SQLite::SQLite3 INTERFACE "${_lib}/libsqlite3.a")
_ostrel_web_library(Recast::Recast "${_inc}/recastnavigation")
target_link_libraries(Recast::Recast INTERFACE "${_lib}/libDetourCrowd.a" "${_lib}/libDetour.a" "${_lib}/libRecast.a")
_ostrel_web_library(SDL2::SDL2 "${_inc}/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${_lib}/libSDL2.a")
_ostrel_web_library(SDL2_ttf::SDL2_ttf)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE "${_lib}/libSDL2_ttf.a" "${_lib}/libfreetype.a" SDL2::SDL2)
_ostrel_web_library(SDL2_mixer::SDL2_mixer)
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE "${_lib}/libSDL2_mixer.a" SDL2::SDL2)
# WebGL 2 is OpenGL ES 3: emscripten's GL library, asked for at link time.
add_library(GLES3::GLES3 INTERFACE IMPORTED)
target_link_options(GLES3::GLES3 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# No PNG writer in the browser (screenshots are the page's); cairo's declarations only, never loaded.
add_library(PNG::PNG INTERFACE IMPORTED)
set(OSTREL_CAIRO_INCLUDE_DIRS /usr/include/cairo)
