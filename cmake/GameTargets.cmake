# The source files of the current folder and of the named subfolders.
function(_game_sources out)
  set(_patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_folder IN LISTS ARGN)
    list(APPEND _patterns ${CMAKE_CURRENT_SOURCE_DIR}/${_folder}/*.cpp)
  endforeach()
  file(GLOB _found CONFIGURE_DEPENDS ${_patterns})
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# One static library per subsystem folder, made of every source file in it.
# A folder with no sources yet gives an interface library so dependants still link.
# FOLDERS names subfolders whose sources belong to the same library.
#   game_library(name DEPS <targets...> [PRIVATE_DEPS <targets...>] [FOLDERS <subfolders...>])
function(game_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;FOLDERS" ${ARGN})
  _game_sources(_sources ${ARG_FOLDERS})
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# What every test that opens a real window (SDL with the GL driver, under the
# Xvfb of ./test.sh) gets: the label "window" and, in the sanitizer build, no
# leak check at exit. Clang 14's LeakSanitizer stops the program's threads for
# that check and at random crashes doing so ("Tracer caught signal 11") while
# the GL driver's threads are ending. Every other test checks its leaks.
# They also take turns: the display has one input focus, and a test that
# moves it (or a game driven with keys) must not have it moved under it.
set(WINDOW_TEST_PROPERTIES LABELS window RESOURCE_LOCK display_input_focus)
if(JIGSAW_SANITIZE)
  list(APPEND WINDOW_TEST_PROPERTIES
    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
endif()

# One test program per test folder (with the subfolders FOLDERS names); every
# test runs in its own temporary working directory with its own XDG_DATA_HOME
# (see tests/support). WINDOW_SUITES names the test suites in it that open a
# real window; their tests get WINDOW_TEST_PROPERTIES.
#   game_tests(name DEPS <targets...> [WINDOW_SUITES <suites...>] [FOLDERS <subfolders...>])
function(game_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;WINDOW_SUITES;FOLDERS" ${ARGN})
  _game_sources(_sources ${ARG_FOLDERS})
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS})
  if(NOT ARG_WINDOW_SUITES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
    return()
  endif()
  list(TRANSFORM ARG_WINDOW_SUITES APPEND ".*" OUTPUT_VARIABLE _window_filter)
  list(JOIN _window_filter ":" _window_filter)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${_window_filter}"
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${_window_filter}"
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" ${WINDOW_TEST_PROPERTIES})
endfunction()
