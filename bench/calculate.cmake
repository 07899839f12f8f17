# "Calculate" over long input lists through the offscreen window.
add_window_bench(calculate_bench ${CMAKE_CURRENT_LIST_DIR}/calculate_bench.cpp)
