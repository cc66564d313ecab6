target_link_libraries(${BENCH_TARGET} PRIVATE precinct_level_kit)
