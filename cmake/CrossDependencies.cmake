# The header and source packages of the build host, made usable by the MinGW
# cross-build. Their CMake packages would put /usr/include on the compiler's
# path, where the host's C library headers would shadow MinGW's, so CLI11's
# headers are copied into the build and GoogleTest is built from its sources.

# CLI11 (header-only) as the target CLI11::CLI11.
function(ostrin_cross_cli11)
  find_path(OSTRIN_CLI11_HEADERS CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT OSTRIN_CLI11_HEADERS)
    message(FATAL_ERROR "CLI11 headers not found in /usr/include (Debian package libcli11-dev)")
  endif()
  set(copy ${CMAKE_BINARY_DIR}/host-headers)
  file(COPY ${OSTRIN_CLI11_HEADERS}/CLI DESTINATION ${copy})
  add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${copy})
endfunction()

# GoogleTest and GoogleMock from the sources Debian ships (libgtest-dev).
function(ostrin_cross_googletest)
  set(sources /usr/src/googletest)
  if(NOT EXISTS ${sources}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${sources} (Debian package libgtest-dev)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${sources} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest names its targets GTest::gtest, GTest::gtest_main and GTest::gmock itself.
endfunction()
