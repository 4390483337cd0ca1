# The manual pages, made by every build into <build>/man: ostrin-cli.1 from the
# program's own help texts with help2man (so it never disagrees with them), and
# ostrin-cfg.1 as written in docs/man (the GUI has no help text to make it from).
find_program(OSTRIN_HELP2MAN help2man)
if(NOT OSTRIN_HELP2MAN)
  message(FATAL_ERROR "help2man makes the manual pages: run ./scripts/install-deps, "
                      "or configure with -DOSTRIN_BUILD_MANPAGES=OFF")
endif()

set(OSTRIN_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(man_sources ${CMAKE_SOURCE_DIR}/docs/man)
set(commands ${OSTRIN_MAN_DIR}/ostrin-cli-commands.h2m)

add_custom_command(
  OUTPUT ${OSTRIN_MAN_DIR}/ostrin-cli.1
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OSTRIN_MAN_DIR}
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:ostrin-cli> -DOUTPUT=${commands}
          -P ${CMAKE_SOURCE_DIR}/cmake/CliCommandSections.cmake
  COMMAND ${OSTRIN_HELP2MAN} --no-info --section=1
          "--name=configure the Ostrin repeater controller from the command line"
          --include=${man_sources}/ostrin-cli.h2m --include=${commands}
          --output=${OSTRIN_MAN_DIR}/ostrin-cli.1 $<TARGET_FILE:ostrin-cli>
  DEPENDS ostrin-cli ${man_sources}/ostrin-cli.h2m ${CMAKE_SOURCE_DIR}/cmake/CliCommandSections.cmake
  COMMENT "Making the manual page of ostrin-cli"
  VERBATIM)

add_custom_command(
  OUTPUT ${OSTRIN_MAN_DIR}/ostrin-cfg.1
  COMMAND ${CMAKE_COMMAND} -E copy ${man_sources}/ostrin-cfg.1 ${OSTRIN_MAN_DIR}/ostrin-cfg.1
  DEPENDS ${man_sources}/ostrin-cfg.1
  VERBATIM)

add_custom_target(manpages ALL DEPENDS ${OSTRIN_MAN_DIR}/ostrin-cli.1 ${OSTRIN_MAN_DIR}/ostrin-cfg.1)
