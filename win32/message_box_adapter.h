#pragma once

#include <string>
#include <string_view>

#include "analysis/ui.h"
#include "win32/system.h"

namespace win32 {

// A box as the commands and the error report see it: modal over the window, the text with one OK
// button, the application's title as caption, and the icon given (MB_ICONERROR for the error
// report, none for the commands' messages).
class MessageBoxAdapter final : public analysis::MessageBox {
 public:
  MessageBoxAdapter(HWND owner, std::wstring caption, UINT icon = 0)
      : owner_(owner), caption_(std::move(caption)), icon_(icon) {}

  void Show(std::string_view text) override;

 private:
  HWND owner_;
  std::wstring caption_;
  UINT icon_;
};

}  // namespace win32
