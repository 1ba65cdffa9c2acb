# Runs the Windows test executables on the Wine benches (scripts/bench,
# scripts/benches): each a private prefix, a 1024x768 "shell" desktop with a
# taskbar, on a private Xvfb; as many benches as CTest's resource file
# (desktops.json in the build tree) has "desktop" slots, and a
# test that needs a desktop asks CTest for one. Include this before any target
# is made: a target takes its emulator from CMAKE_CROSSCOMPILING_EMULATOR when
# it is created.
include_guard(GLOBAL)
include(GoogleTest)

set(KELO_BENCH_DIR ${CMAKE_BINARY_DIR}/bench CACHE PATH "Where the Wine bench keeps its prefix, display and log")
get_filename_component(_kelo_scripts ${CMAKE_CURRENT_LIST_DIR}/../scripts ABSOLUTE)
set(KELO_WINE_RUN ${_kelo_scripts}/wine-run)
set(KELO_BENCH ${_kelo_scripts}/bench)
set(KELO_BENCHES ${_kelo_scripts}/benches)

# One desktop for each processor beyond three, at most 12. `make test` writes it again before
# each run, for the processors it may use then.
set(KELO_DESKTOPS_FILE ${CMAKE_BINARY_DIR}/desktops.json)
if(NOT EXISTS ${KELO_DESKTOPS_FILE})
  execute_process(COMMAND ${KELO_BENCHES} desktops ${KELO_DESKTOPS_FILE} COMMAND_ERROR_IS_FATAL ANY)
endif()

if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KELO_WINE_RUN} ${KELO_BENCH_DIR})
endif()

# kelo.exe, the probes and the test executables side by side, so a test finds
# the program it drives beside itself.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Screenshots of failed GUI tests land beside CTest's log.
set(KELO_ARTIFACTS_DIR ${CMAKE_BINARY_DIR}/Testing/Temporary)

# A bench starts on demand too, but as a fixture the benches are shared by all
# tests of a run, started together, and stopped (Xvfb and every Wine process)
# when the last test ends.
add_test(NAME kelo_bench_start COMMAND ${KELO_BENCHES} start ${KELO_BENCH_DIR} ${KELO_DESKTOPS_FILE})
add_test(NAME kelo_bench_stop COMMAND ${KELO_BENCHES} stop ${KELO_BENCH_DIR})
set_tests_properties(kelo_bench_start PROPERTIES FIXTURES_SETUP kelo_bench TIMEOUT 120)
set_tests_properties(kelo_bench_stop PROPERTIES FIXTURES_CLEANUP kelo_bench TIMEOUT 60)

function(_kelo_link_static target)
  # Wine finds no MinGW runtime DLLs; a static exe imports only system DLLs.
  if(NOT MSVC)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()

# What a test that runs on a bench needs: the benches running, and a desktop
# of its own. The emulator finds the desktop in CTEST_RESOURCE_GROUP_0_DESKTOP.
set(KELO_DESKTOP_TEST_PROPERTIES FIXTURES_REQUIRED kelo_bench RESOURCE_GROUPS desktop:1)

# Tests that drive no windows of kelo.exe. They still require the bench
# fixture: they run in its prefix, which the fixture's cleanup must not pull
# away from under them. They take a desktop too: a Wine process that starts
# or shows a window of its own while a GUI test types can take the keyboard
# focus from the menu the test is choosing in.
function(kelo_add_win32_tests target)
  _kelo_link_static(${target})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    # The first discovery of a build tree makes the Wine prefix (about 10 s).
    DISCOVERY_TIMEOUT 120
    PROPERTIES
      ${KELO_DESKTOP_TEST_PROPERTIES}
      ENVIRONMENT "KELO_ARTIFACTS=${KELO_ARTIFACTS_DIR}"
      TIMEOUT 60
  )
endfunction()

# Tests that drive windows: one at a time on each bench, since the tests of a
# bench share its desktop, the mouse, the keyboard focus and kelo's
# single-instance mutex.
#
#   kelo_add_gui_tests(target [TIMEOUT seconds] [COST seconds] [FIXTURES fixture...]
#                      [LONG regex LONG_COST seconds])
#
# FIXTURES are needed beside the bench's own. COST is about how long each
# test takes: a fresh build tree has no timings of earlier runs, and CTest
# then starts the tests in their order, so that long ones registered last
# would run alone at the end; with a cost they start first. LONG names the
# tests of an executable of mostly short ones that take LONG_COST each.
function(kelo_add_gui_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 _gui "" "TIMEOUT;COST;LONG;LONG_COST" "FIXTURES")
  if(NOT _gui_TIMEOUT)
    set(_gui_TIMEOUT 120)
  endif()
  set(_cost)
  if(_gui_COST)
    set(_cost COST ${_gui_COST})
  endif()
  _kelo_link_static(${target})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES
      ${KELO_DESKTOP_TEST_PROPERTIES}
      ENVIRONMENT "KELO_ARTIFACTS=${KELO_ARTIFACTS_DIR}"
      TIMEOUT ${_gui_TIMEOUT}
      ${_cost}
  )
  if(_gui_FIXTURES)
    # gtest_discover_tests splits a list-valued property into words, so the
    # whole list is set once the tests are known, by a script CTest runs
    # after the discovery's own.
    set(_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_fixtures.cmake)
    string(JOIN ";" _fixtures kelo_bench ${_gui_FIXTURES})
    file(WRITE ${_script}
      "if(${target}_TESTS)\n"
      "  set_tests_properties(\${${target}_TESTS} PROPERTIES FIXTURES_REQUIRED \"${_fixtures}\")\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_script})
  endif()
  if(_gui_LONG)
    # Known only once the tests are discovered, like the fixtures above.
    set(_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_costs.cmake)
    file(WRITE ${_script}
      "foreach(_test IN LISTS ${target}_TESTS)\n"
      "  if(_test MATCHES \"${_gui_LONG}\")\n"
      "    set_tests_properties(\"\${_test}\" PROPERTIES COST ${_gui_LONG_COST})\n"
      "  endif()\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_script})
  endif()
endfunction()
