# Cross-builds the Windows programs with Debian's MinGW-w64 (x86_64, posix
# threads, since std::thread needs them). The programs link libgcc, libstdc++
# and winpthread statically, so ostrin-cli.exe runs on its own.
#   cmake -S . -B build-windows --toolchain cmake/toolchains/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(OSTRIN_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${OSTRIN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OSTRIN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${OSTRIN_MINGW_TRIPLET}-windres)
set(CMAKE_STRIP ${OSTRIN_MINGW_TRIPLET}-strip CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${OSTRIN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs and the tools run under Wine when ctest starts them.
find_program(OSTRIN_WINE NAMES wine64 wine)
if(OSTRIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${OSTRIN_WINE})
endif()
