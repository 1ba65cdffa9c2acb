# Builds one installer with wixl, then adds what wixl cannot write with
# msibuild. Run as a script (cmake -P) with WIXL, MSIBUILD, WXS, TABLES,
# VERSION, PRODUCT_CODE, UPGRADE_CODE, MANUFACTURER, PROGRAM, END_KELO, ICON, STAGE and
# OUTPUT defined, and STRIP to install a stripped copy of PROGRAM. wixl reads its sources by names relative to where it runs,
# so they are copied into STAGE under fixed names first.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
if(STRIP)
  execute_process(COMMAND ${STRIP} -o ${STAGE}/kelo.exe ${PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
else()
  file(COPY_FILE ${PROGRAM} ${STAGE}/kelo.exe)
endif()
file(COPY_FILE ${END_KELO} ${STAGE}/end-kelo.exe)
file(COPY_FILE ${ICON} ${STAGE}/kelo.ico)
file(REMOVE ${OUTPUT})
execute_process(
  COMMAND ${WIXL} --arch x86 -o ${OUTPUT}
          -D Version=${VERSION} -D ProductCode=${PRODUCT_CODE} -D UpgradeCode=${UPGRADE_CODE}
          -D Manufacturer=${MANUFACTURER}
          -D Program=kelo.exe -D EndKelo=end-kelo.exe -D Icon=kelo.ico ${WXS}
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "wixl could not build ${OUTPUT} from ${WXS}")
endif()

file(STRINGS ${TABLES} lines REGEX "^[^#]")
set(queries)
foreach(line IN LISTS lines)
  list(APPEND queries -q "${line}")
endforeach()
execute_process(COMMAND ${MSIBUILD} ${OUTPUT} ${queries} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "msibuild could not add the rows of ${TABLES} to ${OUTPUT}")
endif()
