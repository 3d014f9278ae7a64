/*
 * Gathers added lines into one string that Flush hands over, replacing the text after a Clear,
 * otherwise appending.
 */
#include "window/memo_buffer.h"

namespace window {

void MemoBuffer::Clear() {
  cleared_ = true;
  pending_.clear();
  pending_lines_ = 0;
}

void MemoBuffer::Add(std::string_view line) {
  // The separator goes only between lines, so adding "a" then "b" gives "a", separator, "b".
  if (pending_lines_ > 0) pending_ += separator_;
  pending_ += line;
  ++pending_lines_;
}

void MemoBuffer::Flush() {
  if (cleared_) {
    ReplaceText(pending_);
  } else if (pending_lines_ > 0) {
    AppendLines(pending_);
  }
  cleared_ = false;
  pending_.clear();
  pending_lines_ = 0;
}

}  // namespace window
