# Words per second of both encoders over the system's English word list.
add_executable(phonetic_bench ${CMAKE_CURRENT_LIST_DIR}/phonetic_bench.cpp)
target_link_libraries(phonetic_bench PRIVATE phonetic benchmark::benchmark)
