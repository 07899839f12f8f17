# The framework's plain-text editor widget on its own, on Qt's offscreen platform.
if(TARGET tavilon_window)
  add_gui_tests(text_editor_tests text_editor_test.cpp text_editor_long_line_test.cpp)
endif()
