# "Calculate" over long input lists through the offscreen window.
if(TARGET tavilon_window)
  add_executable(calculate_bench ${CMAKE_CURRENT_LIST_DIR}/calculate_bench.cpp)
  target_include_directories(calculate_bench PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(calculate_bench PRIVATE tavilon_window Qt6::Test benchmark::benchmark)
endif()
