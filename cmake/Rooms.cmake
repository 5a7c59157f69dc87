# A "room" is one folder of sources (or a few folders that use one another) built into one static
# library, ostrel_<name>. Sources are globbed, so adding a file to a folder needs no edit here.
# Every dependency must already be a target: a misspelt name, or a room declared after the one that
# uses it, stops the configure, as does a folder without sources.
set(OSTREL_WARNINGS -Wall -Wextra)

# Stops the configure unless every name in ARGN is a known target.
function(ostrel_require_targets who)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${who}: unknown dependency '${dep}' (misspelt, or declared after ${who})")
    endif()
  endforeach()
endfunction()

# The .cpp files of the folders in ARGN, in _ostrel_sources; stops the configure on a folder
# that does not exist or has no sources.
function(ostrel_folder_sources who)
  set(_all)
  foreach(dir IN LISTS ARGN)
    if(NOT IS_DIRECTORY "${PROJECT_SOURCE_DIR}/${dir}")
      message(FATAL_ERROR "${who}: no folder ${dir}")
    endif()
    file(GLOB _sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    if(NOT _sources)
      message(FATAL_ERROR "${who}: ${dir} has no .cpp sources")
    endif()
    list(APPEND _all ${_sources})
  endforeach()
  set(_ostrel_sources ${_all} PARENT_SCOPE)
endfunction()

# ostrel_room(name folder dependency...): one folder, one library.
function(ostrel_room name dir)
  ostrel_room_group(${name} FOLDERS ${dir} LINKS ${ARGN})
endfunction()

# ostrel_room_group(name FOLDERS folder... LINKS dependency...): rooms that call one another, built
# as one library while each keeps its own folder.
function(ostrel_room_group name)
  cmake_parse_arguments(PARSE_ARGV 1 _arg "" "" "FOLDERS;LINKS")
  if(_arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ostrel_${name}: unexpected arguments ${_arg_UNPARSED_ARGUMENTS}")
  endif()
  ostrel_folder_sources(ostrel_${name} ${_arg_FOLDERS})
  ostrel_require_targets(ostrel_${name} ${_arg_LINKS})
  add_library(ostrel_${name} STATIC ${_ostrel_sources})
  target_include_directories(ostrel_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(ostrel_${name} PRIVATE ${OSTREL_WARNINGS})
  target_link_libraries(ostrel_${name} PUBLIC ${_arg_LINKS})
endfunction()

# One test binary per test folder; every test in it is registered with CTest.
function(ostrel_tests name dir)
  ostrel_folder_sources(test_${name} ${dir})
  ostrel_require_targets(test_${name} ostrel_testsupport ${ARGN})
  add_executable(test_${name} ${_ostrel_sources})
  target_compile_options(test_${name} PRIVATE ${OSTREL_WARNINGS})
  target_link_libraries(test_${name} PRIVATE ostrel_testsupport GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  # Parameter values are left out of the names CTest lists (the cases name themselves).
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "OSTREL_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()
