# The application frame: translation files, and the built program's start-up.
add_executable(frame_translation_tests ${CMAKE_CURRENT_LIST_DIR}/frame_translation_test.cpp)
target_link_libraries(frame_translation_tests PRIVATE upp_core GTest::gtest_main)
gtest_discover_tests(frame_translation_tests PROPERTIES TIMEOUT 60)

# The built program, run from a copy in a temporary folder per test.
if(TARGET tavilon)
  add_executable(frame_program_tests ${CMAKE_CURRENT_LIST_DIR}/frame_program_test.cpp)
  target_link_libraries(frame_program_tests PRIVATE upp_core GTest::gtest_main)
  target_compile_definitions(frame_program_tests PRIVATE TAVILON_PROGRAM="$<TARGET_FILE:tavilon>")
  add_dependencies(frame_program_tests tavilon)
  gtest_discover_tests(frame_program_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)
endif()
