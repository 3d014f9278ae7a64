#pragma once

class QIcon;

namespace app {

// The program's icon, the picture app/make_icon.py drew, read from the copy compiled into the
// program by QPixmap's own XPM reader: no file to open, and no image format plugin to look for.
QIcon ProgramIcon();

}  // namespace app
