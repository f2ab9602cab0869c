# Cross compiling for 64-bit Windows with Debian's MinGW-w64 toolchain (the posix thread model,
# which std::thread needs). Used for Qt itself and, chained behind Qt's own qt.toolchain.cmake,
# for the configurator; see scripts/build-windows.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(SWZ_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SWZ_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SWZ_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SWZ_MINGW_TRIPLE}-windres)

# Without a root path CMake looks for the target's headers and libraries on the build machine,
# and Qt's configure stops at its architecture check.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${SWZ_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows programs built here run on this machine under Wine (tests, checks).
find_program(SWZ_WINE NAMES wine wine64)
if(SWZ_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SWZ_WINE})
endif()
