# The window and its controls, driven through Qt's offscreen platform.
if(TARGET tavilon_window)
  add_executable(window_tests
    GuiTestMain.cpp
    controls_test.cpp
    window_layout_test.cpp
    window_events_test.cpp
    window_close_test.cpp)
  target_include_directories(window_tests PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(window_tests PRIVATE tavilon_window Qt6::Test GTest::gtest)
  gtest_discover_tests(window_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120
    DISCOVERY_MODE PRE_TEST)
endif()
