#pragma once

#include "window/layout.h"

namespace window {

// Where the window goes on a screen whose free area (without panels and docks) is `screen`:
// `outer`, the window's outer rectangle, moved no further than it takes to lie wholly inside the
// screen, and cut to the screen's size where it is larger. A small screen, or a scale factor that
// makes the window larger, would otherwise leave part of it, buttons included, out of reach.
Rect KeptOnScreen(const Rect& outer, const Rect& screen);

}  // namespace window
