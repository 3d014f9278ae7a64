#pragma once

struct QMetaObject;

namespace app {

// Tells assistive technologies (screen readers, through AT-SPI) what the window is: the window is
// a frame, not a filler, and a text box's viewport does not claim the focus of its text box, so
// that one object is focused at a time. Must run before the first window is made, as the
// interfaces of the widgets are made once and kept; running it again changes nothing. The window
// is the widget class of the program's window.
void InstallAccessibility(const QMetaObject& window);

}  // namespace app
