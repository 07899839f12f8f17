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

  # Starts without a display: no DISPLAY, and a DISPLAY no server answers on.
  foreach(mode unset refused)
    add_test(NAME smoke_no_display_${mode}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke_no_display.sh $<TARGET_FILE:tavilon> ${mode})
    add_test(NAME smoke_no_display_${mode}_export_tr
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke_no_display.sh $<TARGET_FILE:tavilon> ${mode} --export-tr)
    set_tests_properties(smoke_no_display_${mode} smoke_no_display_${mode}_export_tr PROPERTIES TIMEOUT 120)
  endforeach()

  # Starts with standard descriptors closed.
  foreach(closed "2" "1" "0 1 2")
    string(REPLACE " " "_" name "smoke_closed_fds_${closed}")
    add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke_closed_fds.sh ${smoke_helpers} "${closed}")
    set_tests_properties(${name} PROPERTIES TIMEOUT 120)
  endforeach()
endif()
