# Runs the baker into OUT and checks with COMPARE that every file it produced
# matches the one of the same name under ASSETS (images by their pixels).
#   cmake -DBAKER=<asset-baker> -DCOMPARE=<baked-compare> -DOUT=<scratch folder> -DASSETS=<asset folder>
#         -P CompareBaked.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${BAKER}" --out "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "asset-baker failed (${result})")
endif()
execute_process(COMMAND "${COMPARE}" "${OUT}" "${ASSETS}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the baked files do not match the committed assets")
endif()
