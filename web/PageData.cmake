# The page's data folder: the game's share/precinct with its fonts cut down to the characters the glyph
# atlas bakes (Latin-1 and the symbol blocks of kExtraCodepoints in platform/render/Font.cpp), a fifth of
# their size; the whole folder when Debian's fontTools (python3-fonttools) is missing.
# Included by app/CMakeLists.txt after the precinct target: sets PRECINCT_PAGE_DATA_DIR and the target
# precinct_page_data that makes it.
set(_page_unicodes "U+0020-00FF,U+2000-206F,U+20A0-20CF,U+2190-21FF,U+2200-22FF,U+2600-26FF,U+2700-27BF")
find_program(PRECINCT_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(_has_subset 1)
if(PRECINCT_SYSTEM_PYTHON)
  execute_process(COMMAND ${PRECINCT_SYSTEM_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE _has_subset
                  OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT _has_subset EQUAL 0)
  message(STATUS "Page fonts: whole (no python3-fonttools for a subset)")
  set(PRECINCT_PAGE_DATA_DIR ${PRECINCT_ASSET_BUILD_DIR})
  add_custom_target(precinct_page_data)
  return()
endif()
set(PRECINCT_PAGE_DATA_DIR ${CMAKE_BINARY_DIR}/page-data/precinct)
set(_page_fonts)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(_out ${PRECINCT_PAGE_DATA_DIR}/fonts/${font}.ttf)
  # stb_truetype neither hints nor substitutes: hinting, GSUB and MATH go; outlines and GPOS kerning stay.
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PRECINCT_PAGE_DATA_DIR}/fonts
    COMMAND ${PRECINCT_SYSTEM_PYTHON} -m fontTools.subset ${PRECINCT_ASSET_BUILD_DIR}/fonts/${font}.ttf
            --unicodes=${_page_unicodes} --layout-features=* --no-hinting --drop-tables+=MATH,GSUB,FFTM
            --output-file=${_out}
    DEPENDS ${PRECINCT_ASSET_BUILD_DIR}/fonts/${font}.ttf VERBATIM)
  list(APPEND _page_fonts ${_out})
endforeach()
if(EXISTS ${PRECINCT_ASSET_BUILD_DIR}/fonts/LICENSE)
  configure_file(${PRECINCT_ASSET_BUILD_DIR}/fonts/LICENSE ${PRECINCT_PAGE_DATA_DIR}/fonts/LICENSE COPYONLY)
endif()
add_custom_target(precinct_page_data DEPENDS ${_page_fonts})
# The fonts are packed into precinct.data when the program links: new fonts, a new link.
set_property(TARGET precinct APPEND PROPERTY LINK_DEPENDS ${_page_fonts})
