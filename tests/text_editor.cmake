# The framework's plain-text editor widget on its own, on Qt's offscreen platform.
if(TARGET upp_gui)
  add_executable(text_editor_tests GuiTestMain.cpp text_editor_test.cpp)
  target_link_libraries(text_editor_tests PRIVATE upp_gui Qt6::Test GTest::gtest)
  gtest_discover_tests(text_editor_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120
    DISCOVERY_MODE PRE_TEST)
endif()
