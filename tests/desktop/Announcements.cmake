# quiz-desktop --tour with --announcements: a tour (announcements-tour.txt)
# plays a typed question answered wrongly, a four-option question repeated with
# F1 and answered wrongly, and a wrong answer in the hearts mode; every line
# the game announced must be the line expected (announcements-expected.txt),
# in order.
#   cmake -DDESKTOP=quiz-desktop -DTOUR=tour.txt -DEXPECTED=expected.txt -DOUT=scratch-folder -P Announcements.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/shots)
execute_process(
  COMMAND ${DESKTOP} --tour ${OUT}/shots --tour-script ${TOUR} --lang en --frame 960x640
          --announcements ${OUT}/announcements.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 250)
file(WRITE ${OUT}/log.txt "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quiz-desktop --tour exited with ${rc}; log in ${OUT}/log.txt:\n${out}\n${err}")
endif()
if(NOT EXISTS ${OUT}/announcements.txt)
  message(FATAL_ERROR "no announcements file; log in ${OUT}/log.txt")
endif()

# Line by line (file(STRINGS) drops empty lines; the game announces none).
file(STRINGS ${OUT}/announcements.txt said ENCODING UTF-8)
file(STRINGS ${EXPECTED} expected ENCODING UTF-8)
list(LENGTH said saidCount)
list(LENGTH expected expectedCount)
set(i 0)
while(i LESS expectedCount)
  list(GET expected ${i} want)
  math(EXPR number "${i} + 1")
  if(NOT i LESS saidCount)
    message(FATAL_ERROR "line ${number}: expected \"${want}\", but only ${saidCount} lines were announced "
                        "(${OUT}/announcements.txt)")
  endif()
  list(GET said ${i} got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "line ${number}: expected \"${want}\", announced \"${got}\" (${OUT}/announcements.txt)")
  endif()
  math(EXPR i "${i} + 1")
endwhile()
if(saidCount GREATER expectedCount)
  list(GET said ${expectedCount} extra)
  message(FATAL_ERROR "more lines than expected, from \"${extra}\" on (${OUT}/announcements.txt)")
endif()
message(STATUS "${saidCount} announcements as expected")
