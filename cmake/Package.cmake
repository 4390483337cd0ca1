# The Debian package that ./scripts/package writes into dist/: named as Debian
# names its files, its dependencies read off the shared libraries the programs
# link (dpkg-shlibdeps), so it installs on a machine that never built it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrin-cfg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ostrin Configuration Tool developers")
set(CPACK_PACKAGE_CONTACT "Ostrin Configuration Tool developers <ostrin-cfg@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure the Ostrin repeater controller over a serial line")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "configure the Ostrin repeater controller over a serial line\n\
A repeater-site operator keeps each site's configuration of the Ostrin, a\n\
three-port amateur-radio repeater controller, in a data file, edits it in\n\
eleven category dialogs, reads every parameter from the controller and writes\n\
all or only the changed ones back. The package holds the desktop tool\n\
(ostrin-cfg), a command-line tool for scripts (ostrin-cli) and a simulated\n\
controller to practise with (ostrin-sim).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop tool cannot show a window without a platform plugin, which
# the Qt libraries only recommend.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/dist)
include(CPack)
