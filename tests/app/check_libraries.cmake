# The program names only the libraries it calls: Qt's three, the X11 client library (the window
# manager is asked for the window's frame) and the C and C++ run times. Every library it names is
# loaded on every platform, so one it does not call costs each start for nothing.
#   cmake -DOBJDUMP=... -DPROGRAM=... [-DSANITIZED=ON] -P check_libraries.cmake
# A build with the sanitizers (REGLIN_SANITIZE) links their run times too.
cmake_minimum_required(VERSION 3.25)
set(allowed libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libxcb.so.1 libstdc++.so.6
            libm.so.6 libgcc_s.so.1 libc.so.6)
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed: ${result}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" lines "${headers}")
if(NOT lines)
  message(FATAL_ERROR "${PROGRAM} names no library: not a dynamically linked program?")
endif()
foreach(line IN LISTS lines)
  string(REGEX REPLACE "NEEDED +" "" library "${line}")
  string(STRIP "${library}" library)
  if(SANITIZED AND library MATCHES "^lib(asan|ubsan)\\.so\\.[0-9]+$")
    continue()
  endif()
  if(NOT library IN_LIST allowed)
    message(FATAL_ERROR "${PROGRAM} links ${library}; it may link only: ${allowed}")
  endif()
endforeach()
