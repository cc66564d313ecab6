target_link_libraries(${BENCH_TARGET} PRIVATE precinct_render precinct_window SDL2::SDL2)
