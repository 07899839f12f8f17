# "Calculate" through the real window, on Qt's offscreen platform.
if(TARGET tavilon_window)
  add_executable(calculate_tests GuiTestMain.cpp calculate_test.cpp)
  target_include_directories(calculate_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(calculate_tests PRIVATE tavilon_window Qt6::Test GTest::gtest)
  gtest_discover_tests(calculate_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120
    DISCOVERY_MODE PRE_TEST)
endif()
