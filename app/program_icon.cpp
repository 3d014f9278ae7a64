#include "app/program_icon.h"

#include <QIcon>
#include <QPixmap>

#include "app/reglin.xpm"

namespace app {

QIcon ProgramIcon() { return QIcon(QPixmap(reglin_xpm)); }

}  // namespace app
