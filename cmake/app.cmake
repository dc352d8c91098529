# The application shell's build settings.
#
# QUIZ_TEST_DEVICE_IDS: the three test-device identifiers (16 lowercase
# hexadecimal digits each, separated by ";"). A device whose identifier is in
# the list always gets the highest asset density. Override at configure time:
#   -DQUIZ_TEST_DEVICE_IDS="0123456789abcdef;...;..."
set(QUIZ_TEST_DEVICE_IDS "3f9a1c27e8b04d65;a07d52e9c3f81b46;5c2e8f1a9b7d0364"
    CACHE STRING "The three test-device identifiers, 16 lowercase hex digits each, separated by ';'")

list(LENGTH QUIZ_TEST_DEVICE_IDS _quiz_test_device_count)
if(NOT _quiz_test_device_count EQUAL 3)
  message(FATAL_ERROR "QUIZ_TEST_DEVICE_IDS must hold three identifiers, has ${_quiz_test_device_count}")
endif()
set(_quiz_test_device_index 0)
foreach(_quiz_id IN LISTS QUIZ_TEST_DEVICE_IDS)
  if(NOT _quiz_id MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$")
    message(FATAL_ERROR "QUIZ_TEST_DEVICE_IDS: \"${_quiz_id}\" is not 16 lowercase hexadecimal digits")
  endif()
  math(EXPR _quiz_test_device_index "${_quiz_test_device_index} + 1")
  target_compile_definitions(core PRIVATE QUIZ_TEST_DEVICE_ID_${_quiz_test_device_index}="${_quiz_id}")
endforeach()
