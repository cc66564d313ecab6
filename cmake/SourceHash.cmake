# precinct_source_hash(<source> <files>...): compiles <source> with PRECINCT_SOURCE_HASH, a hash of the
# files' contents, so cached results of what that code makes go stale as soon as the code changes.
function(precinct_source_hash source)
  set(all "")
  foreach(f ${ARGN})
    file(SHA256 ${CMAKE_CURRENT_SOURCE_DIR}/${f} h)
    string(APPEND all ${h})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  string(SHA256 total "${all}")
  string(SUBSTRING ${total} 0 16 short)
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS PRECINCT_SOURCE_HASH=0x${short}ull)
endfunction()
