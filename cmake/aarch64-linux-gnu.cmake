# 64-bit Arm, little-endian: g++-aarch64-linux-gnu, run by qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LISTING_CROSS_TRIPLE aarch64-linux-gnu)
set(LISTING_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
