#include <gtest/gtest.h>

#include "tests/win32/window_fixture.h"

#include "win32/text.h"

namespace win32_tests {

void WindowTest::SetUp() {
  dir_ = std::make_unique<support::TempDir>();
  Remake({.dpi = 96, .decimal_symbol = [] { return std::string("."); }, .quit_on_close = false});
}

void WindowTest::TearDown() {
  form_.reset();
  Pump();
  dir_.reset();
}

void WindowTest::Remake(win32::TF_Princ::Options options) {
  form_.reset();
  form_ = std::make_unique<win32::TF_Princ>(L"Reglin", std::move(options));
  form_->Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(form_->handle());
  Pump();
}

void Pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Kept for the test that looks for it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void Click(HWND button) {
  ::SendMessageW(button, BM_CLICK, 0, 0);
  Pump();
}

void PressKey(win32::TF_Princ& form, WPARAM key) {
  for (const UINT kind : {WM_KEYDOWN, WM_KEYUP}) {
    MSG message{::GetFocus(), kind, key, 1, static_cast<DWORD>(::GetMessageTime()), {}};
    if (!form.TranslateDialogMessage(message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    Pump();
  }
}

std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return win32::Utf8(text);
}

std::vector<std::string> MemoLines(win32::TF_Princ& form) {
  const std::string text = TextOf(form.Memo1);
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

namespace {

struct Watch {
  win32::TF_Princ* form = nullptr;
  SeenBox* seen = nullptr;
};
Watch g_watch;

BOOL CALLBACK ReadChild(HWND child, LPARAM box) {
  auto& seen = *reinterpret_cast<SeenBox*>(box);
  wchar_t name[32] = {};
  ::GetClassNameW(child, name, 32);
  const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
  if (std::wstring_view(name) == L"Static") {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      seen.icon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
    } else if (::IsWindowVisible(child) && !TextOf(child).empty()) {
      seen.text = TextOf(child);
    }
  } else if (std::wstring_view(name) == L"Button" && ::IsWindowVisible(child)) {
    ++seen.buttons;
  }
  return TRUE;
}

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  wchar_t name[32] = {};
  ::GetClassNameW(window, name, 32);
  if (std::wstring_view(name) == L"#32770" && ::IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK LookForBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr || g_watch.seen == nullptr) return;
  ::KillTimer(nullptr, timer);
  SeenBox& seen = *g_watch.seen;
  seen.seen = true;
  seen.caption = TextOf(box);
  ::EnumChildWindows(box, &ReadChild, reinterpret_cast<LPARAM>(&seen));
  seen.memo_while_shown = MemoLines(*g_watch.form);
  g_watch = {};
  ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

}  // namespace

void CloseNextBox(win32::TF_Princ& form, SeenBox& seen) {
  g_watch = {&form, &seen};
  ::SetTimer(nullptr, 0, 20, &LookForBox);
}

}  // namespace win32_tests
