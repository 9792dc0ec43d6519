# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (package
# g++-mingw-w64-x86-64), and runs what it builds, the tests among them,
# under Wine (package wine64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The POSIX threads variant: GoogleTest needs std::mutex, which the win32
# variant lacks; linked statically, the programs need no DLL for it.
include(${CMAKE_CURRENT_LIST_DIR}/cross-tools.cmake)
listing_need_tool(LISTING_CROSS_CXX x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${LISTING_CROSS_CXX})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program static, so that it runs on a bare Windows, and under Wine
# without the toolchain's DLLs on its path.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

listing_need_tool(WINE_PROGRAM "wine64;wine" wine64 WARN)
if(WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all ${WINE_PROGRAM})
endif()
