target_link_libraries(${BENCH_TARGET} PRIVATE precinct_app precinct_store)
