#pragma once

class QIcon;

namespace app {

// The program's icon, the picture app/make_icon.py drew. Its pixels are decoded from the XPM text
// as the program is compiled: no file to open, no image reader, no plugin to look for.
QIcon ProgramIcon();

}  // namespace app
