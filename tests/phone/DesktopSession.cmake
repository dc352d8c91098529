# Records the level tour with quiz-desktop --host jvm: the session (inputs and
# steps) and every frame's hash, for the phone layer to play and compare.
#   cmake -DDESKTOP=quiz-desktop -DOUT=folder -DCATALOGUE=file -DTOUR=script -P DesktopSession.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data ${OUT}/shots)
set(ENV{JAVA_TOOL_OPTIONS} "-Dquiz.catalogue=${CATALOGUE} -Dquiz.videoReadyAfterMs=100000000 -Dquiz.mode=2 -Dquiz.forceMode=true")
execute_process(
  COMMAND ${DESKTOP} --host jvm --frame 480x320 --data ${OUT}/data --tour ${OUT}/shots --tour-script ${TOUR}
          --record ${OUT}/session.txt --hashes ${OUT}/frames.hashes
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
file(WRITE ${OUT}/log.txt "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quiz-desktop exited with ${rc}; log in ${OUT}/log.txt:\n${out}\n${err}")
endif()
file(STRINGS ${OUT}/frames.hashes frames)
list(LENGTH frames count)
message(STATUS "the level tour recorded: ${count} frames")
