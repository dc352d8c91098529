# The context-loss test run twice, losing the GL context while paused and
# keeping it; the frames after resume must be byte for byte the same.
#   cmake -DTESTS=phone_layer_tests -DOUT=folder -P ContextLoss.cmake
file(REMOVE ${OUT}/lost.rgba ${OUT}/kept.rgba)
set(filter --gtest_filter=PhoneLayerTest.AContextLostWhilePausedDrawsTheSameFrameOnResume)
execute_process(COMMAND ${TESTS} ${filter} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run losing its context failed:\n${out}\n${err}")
endif()
message("${out}\n${err}")  # the VM's -Xcheck:jni complaints, if any, fail the test in ctest
set(ENV{PHONE_LAYER_KEEP_CONTEXT} 1)
execute_process(COMMAND ${TESTS} ${filter} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run keeping its context failed:\n${out}\n${err}")
endif()
file(SHA256 ${OUT}/lost.rgba lost)
file(SHA256 ${OUT}/kept.rgba kept)
if(NOT lost STREQUAL kept)
  message(FATAL_ERROR "the frame after a lost context differs from the frame with the context kept "
                      "(${OUT}/lost.rgba, ${OUT}/kept.rgba: 480x320 RGBA)")
endif()
message(STATUS "the frame after a lost context is the frame with the context kept")
