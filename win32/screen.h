#pragma once

#include "win32/system.h"
#include "window/layout.h"

// What the system tells of the screens the window stands on: their resolution and their free
// area.
namespace win32 {

// The system's resolution, 96 pixels per inch where it gives none.
int ScreenDpi();

// The resolution of the monitor the window is on: GetDpiForWindow's (Windows 10 1607 and later),
// else GetDpiForMonitor's (Windows 8.1 and the first Windows 10), else the system's (Windows 7
// and 8 have one resolution for every monitor).
int WindowDpi(HWND window);

// `outer`, a window's outer rectangle on the screen, kept on the free area (without the taskbar)
// of the monitor it lies on most, or of the nearest one where it lies on none; as it is where the
// system names no monitor.
window::Rect KeptOnItsMonitor(const window::Rect& outer);

}  // namespace win32
