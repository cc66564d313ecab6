# What an install holds (the game, its data, a desktop entry with an icon the game draws, a man page) and
# the .deb CPack makes of it (scripts/package). Developer tools such as the time server are not installed.
# Packing builds what it installs (scripts/package), not every test and benchmark of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(PRECINCT_SHARE_BUILD_DIR ${CMAKE_BINARY_DIR}/share)
set(_icon ${PRECINCT_SHARE_BUILD_DIR}/icons/hicolor/256x256/apps/precinct.png)
set(_man ${PRECINCT_SHARE_BUILD_DIR}/man/man6/precinct.6)
add_custom_command(OUTPUT ${_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PRECINCT_SHARE_BUILD_DIR}/icons/hicolor/256x256/apps
  COMMAND appicon ${_icon} 256
  DEPENDS appicon COMMENT "Drawing the desktop icon")
add_custom_command(OUTPUT ${_man}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PRECINCT_SHARE_BUILD_DIR}/man/man6
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:precinct> -DOUT=${_man} -P ${PROJECT_SOURCE_DIR}/packaging/ManPage.cmake
  COMMAND gzip -9nf ${_man}
  DEPENDS precinct ${PROJECT_SOURCE_DIR}/packaging/ManPage.cmake COMMENT "Writing the man page")
add_custom_target(precinct_install_files ALL DEPENDS ${_icon} ${_man}.gz)

install(TARGETS precinct RUNTIME DESTINATION bin)
install(FILES ${_icon} DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${_man}.gz DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/precinct.desktop DESTINATION share/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME precinct)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-minute police and detective mini-games")
set(CPACK_PACKAGE_CONTACT "Precinct developers <precinct@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Mesa's drivers draw where the machine has no GPU driver of its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
find_program(PRECINCT_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PRECINCT_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the exact libraries the binary links, with their versions
  # libcurl is opened at run time, so dpkg-shlibdeps cannot see it.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 | libcurl3-gnutls")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libstdc++6, libsdl2-2.0-0, libepoxy0, libbullet3.24, libbox2d2, libsqlite3-0, libcurl4 | libcurl3-gnutls")
endif()
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
