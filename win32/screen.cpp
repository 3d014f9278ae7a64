#include "win32/screen.h"

#include "window/placement.h"

namespace win32 {

int ScreenDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// Looked up by name: an import would stop the program from starting on older systems.
int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  const auto get_dpi_for_window = reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const int dpi = get_dpi_for_window != nullptr ? static_cast<int>(get_dpi_for_window(window)) : 0;
  return dpi > 0 ? dpi : ScreenDpi();
}

window::Rect KeptOnItsMonitor(const window::Rect& outer) {
  // The monitor the window opens on, not the primary one: with the taskbar on another monitor,
  // or a monitor left of or above the primary one, the primary's free area would keep the window
  // where it does not stand.
  const RECT place{outer.left, outer.top, outer.left + outer.width, outer.top + outer.height};
  const HMONITOR monitor = ::MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) return outer;
  const RECT& work = info.rcWork;
  return window::KeptOnScreen(
      outer, {work.left, work.top, work.right - work.left, work.bottom - work.top});
}

}  // namespace win32
