#include "win32/message_box_adapter.h"

#include "win32/text.h"
#include "window/error_report.h"

namespace win32 {

void MessageBoxAdapter::Show(std::string_view text) {
  memo_.Flush();
  ::MessageBoxW(owner_, Wide(text).c_str(), caption_.c_str(), MB_OK);
}

void ShowErrorBox(HWND owner, const std::wstring& caption, std::string_view error_text) {
  const std::wstring text = Wide(window::ErrorBoxText(error_text));
  ::MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace win32
