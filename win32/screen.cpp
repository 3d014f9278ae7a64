#include "win32/screen.h"

#include <shellscalingapi.h>

#include "window/placement.h"

namespace win32 {

int ScreenDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// Both looked up by name: an import would stop the program from starting on the systems that
// lack them.
int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  const auto get_dpi_for_window = reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (get_dpi_for_window != nullptr) {
    const UINT dpi = get_dpi_for_window(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  // From the system's own folder only: a shcore.dll beside the program is not the system's.
  const HMODULE shcore = ::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
  const auto get_dpi_for_monitor =
      shcore == nullptr ? nullptr
                        : reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void*>(
                              ::GetProcAddress(shcore, "GetDpiForMonitor")));
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  if (get_dpi_for_monitor != nullptr &&
      SUCCEEDED(get_dpi_for_monitor(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                    MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)) &&
      dpi_y > 0) {
    return static_cast<int>(dpi_y);
  }
  return ScreenDpi();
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
