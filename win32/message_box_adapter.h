#pragma once

#include <string>
#include <string_view>

#include "analysis/ui.h"
#include "win32/system.h"
#include "window/memo_buffer.h"

namespace win32 {

// The message box as the commands see it: modal over the window, the text with one OK button,
// the application's title as caption. The text box is brought up to date first, so that it shows
// what the command has added so far while the box waits.
class MessageBoxAdapter final : public analysis::MessageBox {
 public:
  MessageBoxAdapter(HWND owner, std::wstring caption, window::MemoBuffer& memo)
      : owner_(owner), caption_(std::move(caption)), memo_(memo) {}

  void Show(std::string_view text) override;

 private:
  HWND owner_;
  std::wstring caption_;
  window::MemoBuffer& memo_;
};

// The error report's box: the error icon, OK, the application's title as caption, the error's
// text with its period.
void ShowErrorBox(HWND owner, const std::wstring& caption, std::string_view error_text);

}  // namespace win32
