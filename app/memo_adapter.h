#pragma once

#include <string_view>

#include "window/memo_buffer.h"

class QPlainTextEdit;

namespace app {

// The text box as the commands see it: the shared buffer (window/memo_buffer.h) handing its lines
// to a QPlainTextEdit, whose lines are separated by '\n'.
class MemoAdapter final : public window::MemoBuffer {
 public:
  explicit MemoAdapter(QPlainTextEdit& text_box) : MemoBuffer("\n"), text_box_(text_box) {}

 private:
  void ReplaceText(std::string_view text) override;
  void AppendLines(std::string_view text) override;

  QPlainTextEdit& text_box_;
};

}  // namespace app
