# What a desktop and a distribution read about the program, from the
# identity of packaging/project.cmake: the AppStream metadata (named after
# the desktop entry's id, as software centres pair them) and the
# machine-readable copyright file.
if(KALTO_HOMEPAGE)
  set(KALTO_METAINFO_HOMEPAGE "  <url type=\"homepage\">${KALTO_HOMEPAGE}</url>\n")
  set(KALTO_COPYRIGHT_SOURCE "Source: ${KALTO_HOMEPAGE}\n")
else()
  set(KALTO_METAINFO_HOMEPAGE "")
  set(KALTO_COPYRIGHT_SOURCE "")
endif()

set(KALTO_METAINFO_FILE ${CMAKE_BINARY_DIR}/${KALTO_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kalto.metainfo.xml.in ${KALTO_METAINFO_FILE} @ONLY)
install(FILES ${KALTO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(KALTO_COPYRIGHT_FILE ${CMAKE_BINARY_DIR}/copyright)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${KALTO_COPYRIGHT_FILE} @ONLY)
install(FILES ${KALTO_COPYRIGHT_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kalto)
