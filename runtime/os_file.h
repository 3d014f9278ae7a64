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
// byte goes in, bytes only ever go in at its end, and it is only ever cut back, never lengthened.
// Nothing is forced to the disk, so a power loss may still bring back what the file system had
// committed before.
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
  // Writes all of data at the end of the file. The system may take a part and then refuse the
  // rest, as a disk that fills up does: size() then counts the part it took.
  void Write(const char* data, std::size_t size);
  // Releases the file; fails when the system reports that the written data may be lost. The file
  // is released then too, so it can no longer be cut back.
  void Close();
  // Releases the file without a word, on the paths where an error is already on its way.
  void Release() noexcept;
  // Cuts the file back to its first `size` bytes when it is longer, then releases it, without a
  // word: the error on its way stays the one the user reads, whatever the cut does. A device,
  // which has no end to move, is only released.
  void CutBackAndRelease(std::uint64_t size) noexcept;
  bool is_open() const noexcept { return handle_ != kNone; }
  // The bytes the system has taken since OpenEmpty: the file's length, as nobody else writes it.
  std::uint64_t size() const noexcept { return size_; }

 private:
  static constexpr std::intptr_t kNone = -1;
  // A descriptor or a handle, whichever the system gives.
  std::intptr_t handle_ = kNone;
  std::uint64_t size_ = 0;
};

}  // namespace rt
