#include "app/enter_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace app {

bool EnterPressesButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key_event = static_cast<QKeyEvent*>(event);
    const int key = key_event->key();
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      // One press per stroke: a held key would run the command again and again, and close each
      // error box as soon as it comes up.
      if (!key_event->isAutoRepeat()) button->click();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace app
