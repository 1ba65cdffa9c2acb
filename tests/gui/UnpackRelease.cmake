# Unpacks the release ZIP into DIR, emptied first, as a user does into a new
# folder, and fails unless it held the program, this repository's README and
# its licence, and nothing else.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(ARCHIVE_EXTRACT INPUT ${ZIP} DESTINATION ${DIR})
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${DIR} ${DIR}/*)
list(SORT entries)
if(NOT entries STREQUAL "LICENSE;README.md;kelo.exe")
  message(FATAL_ERROR "${ZIP} holds [${entries}], not [LICENSE;README.md;kelo.exe]")
endif()
foreach(name README.md LICENSE)
  file(SHA256 ${DIR}/${name} packed)
  file(SHA256 ${SOURCE}/${name} original)
  if(NOT packed STREQUAL original)
    message(FATAL_ERROR "${name} in ${ZIP} is not the repository's")
  endif()
endforeach()
