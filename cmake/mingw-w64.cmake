# Cross-build for 64-bit Windows with Debian's mingw-w64, posix thread flavour (the one whose
# C++ library has std::thread and std::mutex).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(REGLIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${REGLIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${REGLIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${REGLIN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${REGLIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static, so that a program imports only the system's own DLLs: wine and a bare
# Windows have no libstdc++, libgcc or winpthread DLL to offer.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
