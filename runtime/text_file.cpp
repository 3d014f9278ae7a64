#include "runtime/text_file.h"

#include <algorithm>
#include <cstring>

namespace rt {

void TextFile::Rewrite(const char* path) {
  used_ = 0;
  line_start_ = 0;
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
  try {
    file_.Write(buffer_.data(), size);
  } catch (...) {
    file_.Release();
    throw;
  }
  std::memmove(buffer_.data(), buffer_.data() + size, kept);
  used_ = kept;
}

void TextFile::Close() {
  WriteOut(used_);
  file_.Close();
}

}  // namespace rt
