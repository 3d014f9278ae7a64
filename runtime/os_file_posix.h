#pragma once

// The POSIX side of the results file (os_file_posix.cpp), beside what os_file.h shares.
namespace rt {

// The code for a system error number (errno), as in the table of io_error.h.
int IoCodeFromErrno(int error_number);

}  // namespace rt
