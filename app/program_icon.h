#pragma once

class QIcon;

namespace app {

// The program's icon, the picture app/make_icon.py drew (app/reglin.xpm).
QIcon ProgramIcon();

}  // namespace app
