# Runs the baker into OUT and checks that every file it produced is
# byte-identical to the one of the same name under ASSETS.
#   cmake -DBAKER=<asset-baker> -DOUT=<scratch folder> -DASSETS=<asset folder> -P CompareBaked.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${BAKER}" --out "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "asset-baker failed (${result})")
endif()

file(GLOB_RECURSE produced RELATIVE "${OUT}" "${OUT}/*")
list(LENGTH produced count)
if(count EQUAL 0)
  message(FATAL_ERROR "asset-baker produced no files")
endif()

set(mismatched "")
foreach(rel IN LISTS produced)
  if(NOT EXISTS "${ASSETS}/${rel}")
    list(APPEND mismatched "missing from the assets: ${rel}")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${rel}" "${ASSETS}/${rel}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND mismatched "differs: ${rel}")
  endif()
endforeach()

if(mismatched)
  list(JOIN mismatched "\n  " report)
  message(FATAL_ERROR "The committed assets are not what the baker makes; re-bake with "
                      "'asset-baker --out assets':\n  ${report}")
endif()
message(STATUS "all ${count} baked files match the committed assets")
