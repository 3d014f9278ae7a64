#include "runtime/text_file.h"

#include <algorithm>
#include <cstring>

namespace rt {

void TextFile::Rewrite(const char* path) {
  used_ = 0;
  file_.OpenEmpty(path);
}

void TextFile::Write(std::string_view text) {
  while (!text.empty()) {
    if (used_ == buffer_.size()) Flush();
    const std::size_t n = std::min(text.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
  }
}

void TextFile::WriteLine() { Write("\r\n"); }

void TextFile::Flush() {
  const std::size_t size = used_;
  used_ = 0;
  try {
    file_.Write(buffer_.data(), size);
  } catch (...) {
    file_.Release();
    throw;
  }
}

void TextFile::Close() {
  Flush();
  file_.Close();
}

}  // namespace rt
