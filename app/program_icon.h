#pragma once

class QIcon;

namespace app {

// The program's icon, the picture app/make_icon.py drew, read from the copy compiled into the
// program. Given a file name instead, Qt would look through its image format plugins for a
// reader, and list them from disk first: that was 3 % of the start's instructions.
QIcon ProgramIcon();

}  // namespace app
