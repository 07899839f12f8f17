# Text to and from the clipboard, byte for byte, on Qt's offscreen platform.
if(TARGET tavilon_window)
  add_gui_tests(clipboard_tests clipboard_test.cpp)
endif()
