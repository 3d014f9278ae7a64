#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/os_file.h"

namespace rt {

// A text file open for writing, as the results file needs it. Every operation that fails raises
// an IoError with the code of io_error.h, and the file is released whatever happens: after a
// failed write or close, the next Rewrite of the same name can succeed.
//
// Rewrite takes the file for this writer alone and empties it (see OsFile), so that at any stop
// it holds a leading part of the new text and nothing else. Output is buffered, so a write error
// may show at a later line or at Close, like the text files of the platform the program comes
// from. The buffer goes to the system as the whole lines it holds, once a byte finds it full; only
// a line longer than the buffer is written in pieces.
//
// The system may take part of a write and then refuse the rest, as a disk that fills up does, and
// that part may end inside a line. So when a write fails, here or at Close, the file is cut back
// to the end of the last whole line the system took (a line ends with its line feed), and only
// then released; the error raised is the write's. A file the system itself fails to close has
// already been let go and is left as it is.
class TextFile {
 public:
  // Bytes gathered before they go to the system.
  static constexpr std::size_t kBufferSize = 4096;

  void Rewrite(const char* path);
  void Write(std::string_view text);
  // Ends the line with CR LF.
  void WriteLine();
  // Writes what is buffered and releases the file.
  void Close();
  bool is_open() const noexcept { return file_.is_open(); }

 private:
  // Writes out the first `size` bytes of the buffer and keeps the rest at its front.
  void WriteOut(std::size_t size);
  // Notes the last line end among the first `taken` bytes of the buffer, which the system took
  // at `start` in the file.
  void NoteWholeLines(std::uint64_t start, std::size_t taken);

  OsFile file_;
  std::uint64_t whole_ = 0;     // where the last whole line the system took ends in the file
  std::size_t used_ = 0;        // bytes waiting in the buffer
  std::size_t line_start_ = 0;  // where the unfinished line begins in the buffer
  std::array<char, kBufferSize> buffer_;
};

}  // namespace rt
