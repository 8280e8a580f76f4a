# Writes DATA_DIR/index.txt: every file below DATA_DIR but the index itself, one relative path a
# line, sorted. The game enumerates its data from this list (an Android package cannot list its
# assets), so the build rewrites it whenever the files change. Run as a script:
#   cmake -DDATA_DIR=/path/to/data -P cmake/WriteDataIndex.cmake
if(NOT DATA_DIR OR NOT IS_DIRECTORY "${DATA_DIR}")
  message(FATAL_ERROR "WriteDataIndex: DATA_DIR must name the data folder (got '${DATA_DIR}')")
endif()
file(GLOB_RECURSE files RELATIVE "${DATA_DIR}" LIST_DIRECTORIES false "${DATA_DIR}/*")
list(REMOVE_ITEM files "index.txt")
list(FILTER files EXCLUDE REGEX "(^|/)\\.")   # editor and system leftovers (.DS_Store, .x.swp)
list(SORT files)
set(text "# Every file of data/, written by the build (cmake/WriteDataIndex.cmake): do not edit.\n")
foreach(f IN LISTS files)
  string(APPEND text "${f}\n")
endforeach()
# Only a change touches the file, so nothing that reads it is rebuilt for nothing.
set(out "${DATA_DIR}/index.txt")
set(old "")
if(EXISTS "${out}")
  file(READ "${out}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${out}.tmp" "${text}")
  file(RENAME "${out}.tmp" "${out}")
endif()
