# "Calculate" through the real window, on Qt's offscreen platform.
if(TARGET tavilon_window)
  add_gui_tests(calculate_tests calculate_test.cpp)
endif()
