# Cross-compiles .COM programs for MS-DOS with Debian's i686 cross compiler
# (package g++-i686-linux-gnu): 32-bit code in the 16-bit segments of real
# mode, for any 386 or later. Nothing of Linux is linked; the project's own
# start-up code, runtime and platform layer stand in for a C library
# (dos_start.S, dos_start.cpp, dos_runtime.cpp, dos_heap.cpp and
# platform_dos.cpp in listing/platform/), and msdos-com.ld lays the program out as a .COM file.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(LISTING_MSDOS ON CACHE BOOL "Build for MS-DOS" FORCE)

include(${CMAKE_CURRENT_LIST_DIR}/cross-tools.cmake)
listing_need_tool(LISTING_CROSS_CXX i686-linux-gnu-g++ g++-i686-linux-gnu)
set(CMAKE_CXX_COMPILER ${LISTING_CROSS_CXX})
# The start-up code's first instructions, which say their own .code16.
set(CMAKE_ASM_COMPILER i686-linux-gnu-gcc)
set(CMAKE_OBJCOPY i686-linux-gnu-objcopy CACHE FILEPATH "objcopy of the toolchain")
# A program of its own start-up code cannot be linked by CMake's checks.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# -m16: the code runs in real mode. No library of the compiler is linked,
# so the compiler may not call one: no exceptions, no guards for statics,
# and no memset or memcpy made of the runtime's own loops.
set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-asynchronous-unwind-tables \
-fno-threadsafe-statics -fno-stack-protector -fno-tree-loop-distribute-patterns -mpreferred-stack-boundary=2 \
-ffunction-sections -fdata-sections -DLISTING_MSDOS")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG" CACHE STRING "Release flags: small code")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-nostdlib -static -no-pie -Wl,--gc-sections -Wl,--no-warn-rwx-segments -Wl,--build-id=none \
\"-Wl,-T,${CMAKE_CURRENT_LIST_DIR}/msdos-com.ld\"")
