#include "runtime/text_file.h"

#include <algorithm>
#include <cstring>

namespace rt {

void TextFile::Rewrite(const char* path) {
  used_ = 0;
  line_start_ = 0;
  whole_ = 0;
  file_.OpenEmpty(path);
}

void TextFile::Write(std::string_view text) {
  while (!text.empty()) {
    if (used_ == buffer_.size()) {
      // The whole lines go; the unfinished one waits at the front, unless it fills the buffer.
      WriteOut(line_start_ > 0 ? line_start_ : used_);
    }
    const std::size_t n = std::min(text.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
  }
}

void TextFile::WriteLine() {
  Write("\r\n");
  line_start_ = used_;
}

void TextFile::WriteOut(std::size_t size) {
  const std::size_t kept = used_ - size;
  used_ = 0;
  line_start_ = 0;
  const std::uint64_t start = file_.size();
  try {
    file_.Write(buffer_.data(), size);
  } catch (...) {
    // The system may have taken a part before it refused the rest.
    NoteWholeLines(start, static_cast<std::size_t>(file_.size() - start));
    file_.CutBackAndRelease(whole_);
    throw;
  }
  NoteWholeLines(start, size);
  std::memmove(buffer_.data(), buffer_.data() + size, kept);
  used_ = kept;
}

void TextFile::NoteWholeLines(std::uint64_t start, std::size_t taken) {
  const std::size_t end = std::string_view(buffer_.data(), taken).rfind('\n');
  if (end != std::string_view::npos) whole_ = start + end + 1;
}

void TextFile::Close() {
  WriteOut(used_);
  file_.Close();
}

}  // namespace rt
