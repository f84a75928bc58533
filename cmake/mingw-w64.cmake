# Cross-building for 64-bit Windows with Debian's mingw-w64 toolchain.
#
# The "-posix" variant of the compiler is used: its C++ runtime has std::thread and the
# other threading parts of the standard library, which the "-win32" variant lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GRIDCASTER_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GRIDCASTER_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRIDCASTER_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GRIDCASTER_MINGW_PREFIX}-windres)
set(CMAKE_AR ${GRIDCASTER_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "archiver")
set(CMAKE_RANLIB ${GRIDCASTER_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "ranlib")

# Look for libraries and headers only in the cross environment; programs run on the host.
set(CMAKE_FIND_ROOT_PATH /usr/${GRIDCASTER_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows programs built here run under Wine on this machine (tests, test discovery).
find_program(GRIDCASTER_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(GRIDCASTER_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GRIDCASTER_WINE})
endif()
