#include "win32/message_box_adapter.h"

#include "win32/text.h"

namespace win32 {

void MessageBoxAdapter::Show(std::string_view text) {
  ::MessageBoxW(owner_, Wide(text).c_str(), caption_.c_str(), MB_OK | icon_);
}

}  // namespace win32
