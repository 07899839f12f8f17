# One line of millions of characters through the offscreen window.
add_window_bench(long_line_bench ${CMAKE_CURRENT_LIST_DIR}/long_line_bench.cpp)
