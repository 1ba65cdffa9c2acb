# The same 32-bit Windows target as i686-w64-mingw32.cmake, compiled by
# clang: the MinGW-w64 headers and import libraries, and the C++ library and
# runtime of the posix-thread MinGW GCC, linked by lld. A second compiler
# keeps the sources to the language rather than to one compiler's habits.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(_triple i686-w64-mingw32)
set(_sysroot /usr/${_triple})
find_program(CMAKE_C_COMPILER NAMES clang REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES clang++ REQUIRED)
set(CMAKE_C_COMPILER_TARGET ${_triple})
set(CMAKE_CXX_COMPILER_TARGET ${_triple})
# The resource script, the archives and the import check take the MinGW
# binutils of the GCC build: LLVM's own tools come only with packages that
# clang merely recommends.
find_program(CMAKE_RC_COMPILER NAMES ${_triple}-windres REQUIRED)
find_program(CMAKE_AR NAMES ${_triple}-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES ${_triple}-ranlib REQUIRED)
find_program(CMAKE_STRIP NAMES ${_triple}-strip REQUIRED)
find_program(CMAKE_OBJDUMP NAMES ${_triple}-objdump REQUIRED)
set(CMAKE_SYSROOT ${_sysroot})
set(CMAKE_FIND_ROOT_PATH ${_sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ library is GCC's (posix threads, as GoogleTest needs std::mutex).
# clang takes no "12-posix" for a GCC version folder, and ignores
# --gcc-toolchain for MinGW targets, so its headers are named here.
file(GLOB _gcc_dirs LIST_DIRECTORIES true /usr/lib/gcc/${_triple}/*-posix)
list(SORT _gcc_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET _gcc_dirs 0 _gcc)
if(NOT EXISTS ${_gcc}/include/c++)
  message(FATAL_ERROR "no posix-thread MinGW GCC in /usr/lib/gcc/${_triple} (Debian package g++-mingw-w64-i686)")
endif()
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
  ${_gcc}/include/c++ ${_gcc}/include/c++/${_triple} ${_gcc}/include/c++/backward)

# -B makes clang link that GCC's crtbegin.o (MinGW-w64's own is empty, and
# then no exception table is ever registered); the posix libgcc_eh needs
# winpthreads, which -pthread brings. Link flags only: an unused -L is an
# error for a compile under -Werror.
set(_link "-fuse-ld=lld -rtlib=libgcc -stdlib=libstdc++ -pthread -B${_gcc} -L${_gcc}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_link}")

# Doubles in SSE2 registers, as i686-w64-mingw32.cmake explains: the x87
# unit's extra bits would put some recoloured channels one step off.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
