# cmake -DSOURCE=web -DNODE_DIR=build/web-node -DNODE=node -DNPM=npm -P Install.cmake
# Installs the web tests' packages (puppeteer-core) from web/package-lock.json into NODE_DIR with
# `npm ci`, unless the same lockfile is installed there already. No browser is downloaded: the tests use
# Debian's Chromium.
if(NOT NODE OR NOT NPM)
  message(FATAL_ERROR "node and npm are missing: run scripts/bootstrap (nodejs, npm)")
endif()
file(SHA256 "${SOURCE}/package-lock.json" _lock)
set(_stamp "${NODE_DIR}/.installed-lock")
if(EXISTS "${_stamp}" AND EXISTS "${NODE_DIR}/node_modules/puppeteer-core/package.json")
  file(READ "${_stamp}" _installed)
  if(_installed STREQUAL _lock)
    message(STATUS "puppeteer-core is installed in ${NODE_DIR}")
    return()
  endif()
endif()
file(MAKE_DIRECTORY "${NODE_DIR}")
file(COPY_FILE "${SOURCE}/package.json" "${NODE_DIR}/package.json")
file(COPY_FILE "${SOURCE}/package-lock.json" "${NODE_DIR}/package-lock.json")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env PUPPETEER_SKIP_DOWNLOAD=1
    "${NPM}" ci --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY "${NODE_DIR}" RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "npm ci in ${NODE_DIR} failed (${_rc}): the npm registry must be reachable once")
endif()
file(WRITE "${_stamp}" "${_lock}")
message(STATUS "installed puppeteer-core into ${NODE_DIR}")
