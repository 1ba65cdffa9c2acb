# Runs kelo-palettes into OUT and compares the result with the committed TABLE.
execute_process(COMMAND "${TOOL}" "${RES}" "${OUT}" RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "kelo-palettes failed (${written})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}" "${TABLE}" RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${TABLE} does not match this machine's recolouring of res/; if res/ or the "
                      "hue rule changed on purpose, regenerate with: "
                      "build/native/tests/data/kelo-palettes res tests/data/sphere-palettes.inc")
endif()
message(STATUS "the committed palette table matches")
