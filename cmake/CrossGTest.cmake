# GoogleTest for the Windows build, compiled by the cross compiler from the
# sources that Debian ships; the installed native libraries cannot be linked.
if(NOT TARGET GTest::gtest)
  set(KELO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
  if(NOT EXISTS ${KELO_GTEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${KELO_GTEST_SOURCE} (Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  # GoogleTest's own sources do not pass our warning set.
  add_subdirectory(${KELO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(t gtest gtest_main gmock gmock_main)
    if(TARGET ${t})
      set_target_properties(${t} PROPERTIES COMPILE_OPTIONS "")
      target_compile_options(${t} PRIVATE -w)
    endif()
  endforeach()
  # GoogleTest's own CMake names them GTest::gtest and GTest::gtest_main.
endif()
