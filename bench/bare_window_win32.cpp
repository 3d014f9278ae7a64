// The yardstick of the Windows start-up benchmark: a plain Win32 window with the same six
// controls as the program's, at the same places, in the same font, with no core behind them and
// nothing else. "Quitter" closes it.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

namespace {

constexpr int kQuit = 2;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wparam) == kQuit) ::DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

HWND Control(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, DWORD ex_style,
             int left, int top, int width, int height, int id, HFONT font) {
  const HWND control = ::CreateWindowExW(
      ex_style, kind, text, WS_CHILD | WS_VISIBLE | style, left, top, width, height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&classes);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"BareWindow";
  ::RegisterClassExW(&window_class);
  const HWND window = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"BareWindow",
                                        L"R\u00e9gression lin\u00e9aire", WS_OVERLAPPEDWINDOW, 498,
                                        213, 357, 349, nullptr, nullptr, instance, nullptr);
  const HFONT font = ::CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
  ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const HWND first = Control(window, L"BUTTON", L"Traitement", BS_PUSHBUTTON | WS_TABSTOP, 0, 16, 8,
                             105, 25, 1, font);
  Control(window, L"BUTTON", L"Traitement 2", BS_PUSHBUTTON | WS_TABSTOP, 0, 144, 8, 105, 25, 3,
          font);
  Control(window, L"BUTTON", L" Donn\u00e9es ", BS_GROUPBOX, 0, 16, 40, 233, 41, 4, font);
  const HWND jeu1 = Control(window, L"BUTTON", L"Jeu1", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP,
                            0, 24, 56, 100, 20, 5, font);
  Control(window, L"BUTTON", L"Jeu2", BS_AUTORADIOBUTTON, 0, 134, 56, 100, 20, 6, font);
  Control(window, L"STATIC", L"Extr\u00e9mit\u00e9s des  pseudo segments :", SS_LEFT | SS_NOPREFIX,
          0, 16, 85, 200, 13, 7, font);
  const HWND memo = Control(window, L"EDIT", L"",
                            ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
                            WS_EX_CLIENTEDGE, 16, 104, 313, 161, 8, font);
  ::SendMessageW(memo, EM_SETLIMITTEXT, 0, 0);
  Control(window, L"BUTTON", L"Quitter", BS_PUSHBUTTON | WS_TABSTOP, 0, 257, 274, 75, 25, kQuit,
          font);
  ::SendMessageW(jeu1, BM_SETCHECK, BST_CHECKED, 0);
  ::ShowWindow(window, show);
  ::UpdateWindow(window);
  ::SetFocus(first);

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (::IsDialogMessageW(window, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  ::DeleteObject(font);
  return 0;
}
