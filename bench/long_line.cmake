# One line of millions of characters through the offscreen window.
if(TARGET tavilon_window)
  add_executable(long_line_bench ${CMAKE_CURRENT_LIST_DIR}/long_line_bench.cpp)
  target_include_directories(long_line_bench PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(long_line_bench PRIVATE tavilon_window Qt6::Test benchmark::benchmark)
endif()
