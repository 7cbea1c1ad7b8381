# Helpers shared by every folder's CMakeLists.txt.

# Our own code: warnings are errors. GCC 12 reports -Wrestrict falsely inside std::string.
function(chess_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-restrict)
endfunction()

# In the sanitizer build our code is compiled for link-time optimisation, so that linking a
# program sees all of its types at once: two different types of one name (whose inline members
# the linker would otherwise merge, keeping one type's destructor for both) fail the link.
# Only our own targets take part; the third-party libraries are linked as they come.
function(chess_whole_program_checks target)
  if(CHESS_SANITIZE)
    set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -Werror=odr -Werror=lto-type-mismatch)
    endif()
  endif()
endfunction()

# The sanitizer runtime's options, linked into every program of the sanitizer build.
if(CHESS_SANITIZE)
  add_library(sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerOptions.cpp)
  chess_warnings(sanitizer_options)
endif()

# chess_program(NAME): what every executable of ours has, the warnings and, in the sanitizer
# build, the runtime's options.
function(chess_program name)
  chess_warnings(${name})
  chess_whole_program_checks(${name})
  if(CHESS_SANITIZE)
    target_link_libraries(${name} PRIVATE sanitizer_options)
  endif()
endfunction()

# chess_library(NAME INCLUDE dir [SOURCES files...] [DEPS targets...])
# A static library of our own with its public include root and its dependencies.
# A library whose code has not been written yet is an empty interface target, so that
# the libraries above it link the same way before and after.
function(chess_library name)
  cmake_parse_arguments(ARG "" "INCLUDE" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    chess_warnings(${name})
    chess_whole_program_checks(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The environment of every test: headless GL, OpenAL without a sound card, the leak
# suppressions of third-party code, a HOME of its own, never the developer's, web pages
# recorded in a file instead of handed to a web browser, and no session bus, so that the
# developer's own music player never turns the game's music off.
set(CHESS_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${CHESS_TEST_HOME})
set(CHESS_TEST_ENV
  EGL_PLATFORM=surfaceless
  LIBGL_ALWAYS_SOFTWARE=1
  ALSOFT_DRIVERS=null
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1"
  "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
  HOME=${CHESS_TEST_HOME}
  XDG_DATA_HOME=${CHESS_TEST_HOME}/data
  CHESS_RESOURCES=${CHESS_RESOURCES_DIR}
  CHESS_SOURCE_DIR=${CMAKE_SOURCE_DIR}
  CHESS_BROWSER_RECORD=${CHESS_TEST_HOME}/browser-hand-offs.txt
  DBUS_SESSION_BUS_ADDRESS=)

include(GoogleTest)
find_package(GTest REQUIRED)

# chess_test_suite(NAME DEPS...): one test program from every .cpp in the calling folder.
function(chess_test_suite name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  chess_program(${name})
  # Labelled by program, so that a build of some programs only runs theirs (`ctest -L`).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS ${name})
  # gtest_discover_tests passes only the first entry of a list-valued property on, so the
  # environment is put on the discovered tests by a file of ours that CTest reads after theirs.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${CHESS_TEST_ENV}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()
