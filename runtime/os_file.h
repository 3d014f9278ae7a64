#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

// The results file as the system sees it: one writer at a time, emptied as soon as it is ours.
// Each system has its own implementation (os_file_posix.cpp, os_file_win32.cpp); every failure
// raises an IoError with the code of io_error.h.
//
// Whatever stops the program once OpenEmpty has returned, even a kill, the file holds a leading
// part of what was written through this object and nothing older: it is emptied before the first
// byte goes in, and bytes only ever go in at its end. Nothing is forced to the disk, so a power
// loss may still bring back what the file system had committed before.
class OsFile {
 public:
  OsFile() = default;
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;
  ~OsFile() { Release(); }

  // Opens path for writing, creating it when absent, takes exclusive write access and then
  // empties it. Another program writing it makes this fail with code 32 and leaves the file as it
  // was; readers are not locked out, unless (on Linux) they lock the file themselves. An open
  // file is released first.
  void OpenEmpty(const char* path);
  // Writes all of data at the end of the file.
  void Write(const char* data, std::size_t size);
  // Releases the file; fails when the system reports that the written data may be lost.
  void Close();
  // Releases the file without a word, on the paths where an error is already on its way.
  void Release() noexcept;
  bool is_open() const noexcept { return handle_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  // A descriptor or a handle, whichever the system gives.
  std::intptr_t handle_ = kNone;
};

}  // namespace rt
