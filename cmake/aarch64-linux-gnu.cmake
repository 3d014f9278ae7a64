# Cross-build for 64-bit ARM Linux (Raspberry Pi OS bookworm, Debian 12 arm64) with Debian's
# aarch64 toolchain and the arm64 libraries installed beside the machine's own (multiarch:
# `dpkg --add-architecture arm64`). Qt's code generators (moc, rcc, uic) are the machine's own.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(REGLIN_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${REGLIN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${REGLIN_CROSS_TRIPLE}-g++)
# Libraries and package files come from /usr/lib/aarch64-linux-gnu, never from the machine's own.
set(CMAKE_LIBRARY_ARCHITECTURE ${REGLIN_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(QT_HOST_PATH /usr)

# Test programs run under qemu-user, named here rather than left to binfmt_misc, which a clean
# machine may not have set up. The arm64 C library and Qt are installed multiarch, so the
# program's loader (/lib/ld-linux-aarch64.so.1) and its libraries are found at their usual paths.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
