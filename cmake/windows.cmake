# The Windows build (cross-built with cmake/mingw-w64.cmake): the core as on Linux, the Win32
# window instead of Qt's, and the tests run under wine.
set(REGLIN_BUILD_APP OFF)

if(CMAKE_CROSSCOMPILING)
  # Every test program (discovery included) runs through wine, in a prefix of this build's own.
  set(REGLIN_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.in" "${CMAKE_BINARY_DIR}/wine-run"
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE @ONLY)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")
  # The GoogleTest programs go through a wrapper that tells wine's own start-up failures from
  # theirs (tests/CMakeLists.txt).
  configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-gtest.in" "${CMAKE_BINARY_DIR}/wine-gtest"
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE @ONLY)
  set(REGLIN_GTEST_EMULATOR "${CMAKE_BINARY_DIR}/wine-gtest")
endif()

# Reglin.exe's version resource, the zip and the installer.
include("${CMAKE_CURRENT_LIST_DIR}/windows-package.cmake")
