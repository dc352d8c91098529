# quiz-desktop --host jvm plays a whole classic level offscreen through the
# Java host over JNI: the auto-player answers the 50 questions of level 1 of a
# catalogue of typed and four-option questions, every answer reaches the Java
# host, which keeps them in its player file.
#   cmake -DDESKTOP=quiz-desktop -DOUT=scratch-folder -P JvmHostPlaysALevel.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)

# 50 questions (the fewest a game starts with): one classic level.
set(catalogue "<catalogue iconsPerLevel=\"10\" levelTime=\"60\">\n")
foreach(id RANGE 1 50)
  math(EXPR mod "${id} % 5")
  if(mod EQUAL 0)
    string(APPEND catalogue "<question id=\"${id}\" type=\"text\" answerType=\"select\" text=\"Pick B (${id})\">"
                            "<option>A</option><option right=\"true\">B</option><option>C</option><option>D</option></question>\n")
  else()
    string(APPEND catalogue "<question id=\"${id}\" type=\"text\" text=\"Type Q${id}\" answer=\"Q${id}\"/>\n")
  endif()
endforeach()
string(APPEND catalogue "</catalogue>\n")
file(WRITE ${OUT}/catalogue.xml "${catalogue}")

set(ENV{JAVA_TOOL_OPTIONS} "-Dquiz.catalogue=${OUT}/catalogue.xml -Dquiz.countAutoPlay=true")
# The auto-player ends the level between 150 and 180 s of game time (47 right answers kept at 150 s,
# 50 at 180 s). Every stepped frame is drawn: the run once played 400 s (24,000 frames), about 110 s
# of wall time alone here and past the 280 s below under AddressSanitizer on a loaded machine. 210 s
# of game leaves the level room to end; a level that ends later fails on the count of answers below.
execute_process(
  COMMAND ${DESKTOP} --host jvm --autoplay --frame 480x320 --data ${OUT}/data
          --screenshot ${OUT}/last.png --after 210
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
file(WRITE ${OUT}/log.txt "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quiz-desktop --host jvm exited with ${rc}; log in ${OUT}/log.txt:\n${out}\n${err}")
endif()
foreach(expected "playing through the Java host" "java host: catalogue ${OUT}/catalogue.xml loaded: 50 questions"
                 "java host: a rewarded video is ready")
  string(FIND "${out}\n${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log has no \"${expected}\"; log in ${OUT}/log.txt")
  endif()
endforeach()

# Every question of the level answered right, as the Java host kept it.
file(STRINGS ${OUT}/data/java-host.properties right REGEX "^progress\\.[0-9]+=1,right,")
list(LENGTH right count)
if(NOT count EQUAL 50)
  message(FATAL_ERROR "the Java host kept ${count} right answers, not 50; log in ${OUT}/log.txt")
endif()
if(NOT EXISTS ${OUT}/last.png)
  message(FATAL_ERROR "no screenshot")
endif()
message(STATUS "level 1 played through the Java host: 50 right answers")
