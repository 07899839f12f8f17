# The encoders and their letter tests, without any window.
add_executable(phonetic_tests
  ${CMAKE_CURRENT_LIST_DIR}/phonetic_soundex_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phonetic_letter_tests_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phonetic_metaphone_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phonetic_random_test.cpp)
target_link_libraries(phonetic_tests PRIVATE phonetic GTest::gtest_main)
gtest_discover_tests(phonetic_tests PROPERTIES TIMEOUT 120)

# The window's encoder members, reading its length field (offscreen).
if(TARGET tavilon_window)
  add_gui_tests(phonetic_window_tests phonetic_window_test.cpp)
endif()
