# The window and its controls, driven through Qt's offscreen platform.
if(TARGET tavilon_window)
  add_gui_tests(window_tests
    controls_test.cpp
    window_layout_test.cpp
    window_events_test.cpp
    window_close_test.cpp)
endif()
