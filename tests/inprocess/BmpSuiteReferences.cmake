# What ImageMagick makes of every picture of the BMP Suite, as 8-bit RGB PPM
# files: SUITE/g/x.bmp gives OUT/g/x.ppm. It reports an error for some files
# it still reads whole (a wrong file size field); what it wrote is kept, and a
# picture it cannot read gets no file. Which files those are changes between
# its versions: the tests give each file it may refuse a stand-in of its own.
#
#   cmake -DCONVERT=convert -DSUITE=dir -DOUT=dir -P BmpSuiteReferences.cmake
foreach(folder g q b)
  file(REMOVE_RECURSE ${OUT}/${folder})
  file(MAKE_DIRECTORY ${OUT}/${folder})
  file(GLOB pictures ${SUITE}/${folder}/*.bmp)
  foreach(picture ${pictures})
    get_filename_component(name ${picture} NAME_WE)
    set(ppm ${OUT}/${folder}/${name}.ppm)
    execute_process(COMMAND ${CONVERT} ${picture} -depth 8 ppm:${ppm} OUTPUT_QUIET ERROR_QUIET)
  endforeach()
endforeach()
