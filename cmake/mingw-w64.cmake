# Cross-compiling the Windows edition on Debian with mingw-w64 (x86-64, the posix thread model
# compilers, which GoogleTest needs). Programs are linked statically: the exe needs no DLL beyond
# Windows' own. Tests run under Wine (wine64 is not on Debian's PATH).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(ZARNOCK_WINE64 wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
if(NOT ZARNOCK_WINE64)
  find_program(ZARNOCK_WINE64 wine64)
endif()
if(ZARNOCK_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARNOCK_WINE64})
endif()
