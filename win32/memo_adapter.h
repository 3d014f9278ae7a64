#pragma once

#include <string_view>

#include "win32/system.h"
#include "window/memo_buffer.h"

namespace win32 {

// Memo1 as the commands see it: the lines are gathered by window::MemoBuffer and reach the edit
// control in one message per command (WM_SETTEXT, or one EM_REPLACESEL below its text), with the
// control's own line separator, CR LF.
class MemoAdapter final : public window::MemoBuffer {
 public:
  explicit MemoAdapter(HWND edit) : MemoBuffer("\r\n"), edit_(edit) {}

 protected:
  void ReplaceText(std::string_view text) override;
  void AppendLines(std::string_view text) override;

 private:
  HWND edit_;
};

}  // namespace win32
