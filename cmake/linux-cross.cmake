# Cross-compiles for another Linux processor with Debian's cross compilers
# (package g++-<triple>), and runs what it builds, the tests among them,
# under qemu-user (package qemu-user-static). Included by a toolchain file
# that sets LISTING_CROSS_TRIPLE and LISTING_CROSS_QEMU first.
set(CMAKE_SYSTEM_NAME Linux)

include(${CMAKE_CURRENT_LIST_DIR}/cross-tools.cmake)
listing_need_tool(LISTING_CROSS_CXX ${LISTING_CROSS_TRIPLE}-g++ g++-${LISTING_CROSS_TRIPLE})
set(CMAKE_C_COMPILER ${LISTING_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LISTING_CROSS_CXX})

set(CMAKE_FIND_ROOT_PATH /usr/${LISTING_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program static, so that the emulator needs no libraries of the
# target on this machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

listing_need_tool(QEMU_PROGRAM "${LISTING_CROSS_QEMU}-static;${LISTING_CROSS_QEMU}" qemu-user-static WARN)
if(QEMU_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_PROGRAM})
endif()
