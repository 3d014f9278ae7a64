#include "win32/memo_adapter.h"

#include <string>

#include "win32/text.h"

namespace win32 {

void MemoAdapter::ReplaceText(std::string_view text) {
  const std::wstring wide = Wide(text);
  ::SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void MemoAdapter::AppendLines(std::string_view text) {
  const int length = ::GetWindowTextLengthW(edit_);
  // A line of their own below what is there.
  const std::wstring wide = (length > 0 ? L"\r\n" : L"") + Wide(text);
  ::SendMessageW(edit_, EM_SETSEL, length, length);
  ::SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
}

}  // namespace win32
