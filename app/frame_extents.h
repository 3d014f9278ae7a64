#pragma once

#include <chrono>
#include <optional>

#include <xcb/xcb.h>

namespace app {

// The widths of a window manager's frame on each side of a window, in the X server's pixels.
struct FrameWidths {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// What an X11 window manager says of the frame it will put around a window not yet mapped.
struct FrameAnswer {
  enum class Kind {
    // No window manager runs: nothing will frame the window.
    kNoWindowManager,
    // The window manager told the frame's widths, in the X server's pixels.
    kAnswered,
    // A window manager runs but did not tell: it does not take the request, or it did not answer
    // in time.
    kNoAnswer,
  };
  Kind kind = Kind::kNoWindowManager;
  FrameWidths frame;
};

// Asks the window manager for the frame of `window` before its first map, through the request
// the desktop's window managers share for this (_NET_REQUEST_FRAME_EXTENTS), and waits at most
// `patience` for the answer. A window manager that does not list the request among what it
// supports is not asked. Qt's own connection reads the X server's events on a thread of its own,
// so the answer is awaited on a short-lived second connection of this function's. Costs two
// round trips where no window manager runs.
FrameAnswer AskFrameExtents(xcb_connection_t* connection, xcb_window_t window,
                            std::chrono::milliseconds patience);

// The frame a window manager has put around `window`, read from the X window tree once the window
// is mapped: the window's ancestor that is a child of the root, around the window's own area.
// All zero where nothing frames the window; none where the server does not answer.
std::optional<FrameWidths> FrameOfMappedWindow(xcb_connection_t* connection, xcb_window_t window);

}  // namespace app
