# What `cmake --install` puts under the prefix: the three programs, the
# desktop entry and icon that put the tool in a desktop's menu, the AppStream
# description that software centres show, and the manual pages (gzipped, as a
# Debian package keeps them).
include(GNUInstallDirs)

install(TARGETS ostrin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ostrin-sim)
  install(TARGETS ostrin-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(OSTRIN_BUILD_GUI)
  install(TARGETS ostrin-cfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/data/ostrin-cfg.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/data/ostrin-cfg.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/data/org.ostrin.cfg.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

if(OSTRIN_BUILD_MANPAGES)
  find_program(OSTRIN_GZIP gzip REQUIRED)
  set(pages ostrin-cli.1)
  if(OSTRIN_BUILD_GUI)
    list(APPEND pages ostrin-cfg.1)
  endif()
  set(gzipped)
  foreach(page IN LISTS pages)
    # -n leaves the name and time out of the archive, so the package's bytes
    # depend on the page alone.
    add_custom_command(
      OUTPUT ${OSTRIN_MAN_DIR}/${page}.gz
      COMMAND ${OSTRIN_GZIP} -9 -n -k -f ${OSTRIN_MAN_DIR}/${page}
      DEPENDS ${OSTRIN_MAN_DIR}/${page}
      VERBATIM)
    list(APPEND gzipped ${OSTRIN_MAN_DIR}/${page}.gz)
  endforeach()
  add_custom_target(manpages_gz ALL DEPENDS ${gzipped})
  add_dependencies(manpages_gz manpages)
  install(FILES ${gzipped} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
