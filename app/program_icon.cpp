#include "app/program_icon.h"

#include <QIcon>
#include <QPixmap>

#include "app/reglin.xpm"

namespace app {

QIcon ProgramIcon() {
  // The picture is compiled in, so the window needs no file beside the program to show it; Qt
  // reads XPM itself, without an image plugin.
  return QIcon(QPixmap(reglin_xpm));
}

}  // namespace app
