#pragma once

#include <windows.h>
// The macro would rename analysis::MessageBox wherever the core's headers come after this one.
#undef MessageBox

#include <string>

#include "tests/faults/runs.h"

// What the Windows fault tests share: another process that holds a file for writing, and a check
// that the program let go of a file.
namespace win32_faults {

// Runs this test program again as a child that opens path for writing (readers allowed, as the
// program does) and holds it until the object goes. The constructor returns once the child holds
// the file.
class OtherWriter {
 public:
  explicit OtherWriter(const std::string& path);
  ~OtherWriter();
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;

 private:
  HANDLE process_ = nullptr;
  HANDLE to_child_ = nullptr;  // closing it tells the child to let go
};

// The child's side of OtherWriter, run by main() when the program is started with
// kHoldArgument and a path. Returns the child's exit code.
inline constexpr const char* kHoldArgument = "--hold-for-writing";
int HoldForWriting(const char* path);

}  // namespace win32_faults
