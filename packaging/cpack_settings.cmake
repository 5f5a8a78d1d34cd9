# What cpack makes: glidrax_<version>_<arch>.deb on Linux (Debian's games
# section, library dependencies worked out by dpkg-shlibdeps), and from the
# Windows cross build glidrax-<version>-win64.zip and the installer
# glidrax-<version>-win64-setup.exe (Debian's nsis, our own script:
# windows/NSIS.template.in).
set(CPACK_PACKAGE_NAME glidrax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vesk Team")
set(CPACK_PACKAGE_CONTACT "Vesk Team <glidrax@vesk-team.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "steer a ship through walls to the finish gate")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_FILE_NAME glidrax-${PROJECT_VERSION}-win64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Glidrax)
  set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows)
  set(CPACK_GLIDRAX_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/glidrax.ico)
  # The installer's name says what it is; the zip keeps the plain one.
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack_per_generator.cmake)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The extended description; cpack puts the summary line above it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Glidrax is a small single-player flying game. You steer a ship through
levels of straight walls towards a finish gate, in a flat world drawn in
3-D with OpenGL. There is no gravity, no drag and no brake: the ship keeps
whatever velocity and spin it has.
.
The package holds a campaign of thirty-two levels, the glidrax command, which
also plays a folder of one's own levels, and glidrax-level, which checks,
previews, films, routes, flies and rates levels for their designers.")
endif()

include(CPack)
