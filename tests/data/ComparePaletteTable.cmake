# Compares the palette table that sphere_palettes.py reckoned at this build
# (OUT) with the committed TABLE.
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}" "${TABLE}" RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${TABLE} is not what the hue rule in tests/data/sphere_palettes.py makes of "
                      "res/; if res/ or the rule changed on purpose, regenerate with: "
                      "python3 tests/data/sphere_palettes.py res tests/data/sphere-palettes.inc")
endif()
message(STATUS "the committed palette table is the second implementation's")
