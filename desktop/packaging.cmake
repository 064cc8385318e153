# `cpack` (from the build directory) makes the Debian package qet_VERSION_ARCH.deb of the install
# component deb (the games layout, see desktop/CMakeLists.txt), its programs stripped, and beside it
# qet-dbgsym_VERSION_ARCH.ddeb with their debug symbols.
set(CPACK_PACKAGE_NAME qet)
set(CPACK_PACKAGE_VERSION ${QET_VERSION})
set(CPACK_PACKAGE_CONTACT "${QET_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QET_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "the QET suite developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hex-map board wargame suite: game operations, symbol sets, file manager")
set(CPACK_PACKAGE_DESCRIPTION
    "The QET suite runs a hex-map board wargame on the computer. It draws the map
at three zoom levels, keeps units, classes and force pools, resolves combat
with dice and records the turn, so that the other side can play it back move
by move.

The suite is made of cooperating programs started from its main menu: ZANO
(game operations), symforge (the symbol set editor, which draws terrain and
unit symbols pixel by pixel) and baleway (the file manager, which brings saved
games, maps and symbol sets in from other directories and drives). Each shows
its 640 x 480, 16-colour screen in a window of any size or full screen. A
sample game is ready at the first start.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QET_HOMEPAGE}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL deb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_NAME qet)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/desktop/debug_package.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
find_program(QET_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QET_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libpng16-16, libgif7, libx11-6")
endif()
include(CPack)
