# The Debian package, made by `cpack -G DEB` in a build directory: the files
# that `cmake --install` puts in place, under /usr.
# Who made it comes from packaging/project.cmake.
set(CPACK_PACKAGE_NAME kalto)
set(CPACK_PACKAGE_VENDOR "${KALTO_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_CONTACT "${KALTO_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "choice and rating of hearing protectors (in Italian)")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kalto)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
if(KALTO_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KALTO_HOMEPAGE}")
endif()
# The long description: CPack puts the summary above it as its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kalto guides a safety professional through the choice of a hearing
protector and rates the protection it gives against a given noise:
octave band, HML, HML check, SNR and corrected SNR methods, a rating
against the action level, and an archive of protectors.
.
Its user interface is in Italian and in the style of a Windows 3.1
program; it draws its own windows through SDL2.")
# SDL2, FreeType, fontconfig, libpng and the C++ runtime, as dpkg-shlibdeps
# finds them in the program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialog text needs a face: the X11 bitmap Helvetica where installed,
# else Liberation Sans (or its metric twin Arimo).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation | fonts-croscore")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-100dpi")

# A native package's change log, compressed as the manual pages are (-9n),
# and what lintian is told to leave alone, with the reasons in the file.
set(KALTO_CHANGELOG ${CMAKE_BINARY_DIR}/changelog)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${KALTO_CHANGELOG} @ONLY)
add_custom_command(
  OUTPUT ${KALTO_CHANGELOG}.gz
  COMMAND ${KALTO_GZIP} -9nkf ${KALTO_CHANGELOG}
  DEPENDS ${KALTO_CHANGELOG}
  COMMENT "Compressing the package's change log"
  VERBATIM)
add_custom_target(kalto_changelog ALL DEPENDS ${KALTO_CHANGELOG}.gz)
install(FILES ${KALTO_CHANGELOG}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kalto)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME kalto)

include(CPack)
