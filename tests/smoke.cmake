# The real program on a private Xvfb display.
if(TARGET tavilon)
  enable_language(C)
  find_package(X11 REQUIRED)
  add_executable(xwin_close ${CMAKE_CURRENT_LIST_DIR}/xwin_close.c)
  target_link_libraries(xwin_close PRIVATE X11::X11)

  add_executable(smoke_layout_size ${CMAKE_CURRENT_LIST_DIR}/smoke_layout_size.cpp)
  target_link_libraries(smoke_layout_size PRIVATE tavilon_window)

  set(smoke_helpers $<TARGET_FILE:tavilon> $<TARGET_FILE:xwin_close>)
  add_test(NAME smoke_window_opens_and_closes
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke.sh ${smoke_helpers} $<TARGET_FILE:smoke_layout_size>)
  add_test(NAME smoke_other_arguments_change_nothing
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke.sh ${smoke_helpers} $<TARGET_FILE:smoke_layout_size>
                   words.txt --lang=de -reverse)
  add_test(NAME smoke_paste_calculate_copy
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke_e2e.sh ${smoke_helpers}
                   ${CMAKE_CURRENT_LIST_DIR}/smoke_e2e_words.txt ${CMAKE_CURRENT_LIST_DIR}/smoke_e2e_soundex.expected)
  set_tests_properties(smoke_window_opens_and_closes smoke_other_arguments_change_nothing smoke_paste_calculate_copy
                       PROPERTIES TIMEOUT 120)
endif()
