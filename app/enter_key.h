#pragma once

#include <QObject>

namespace app {

// Enter and keypad Enter press the push button that has the focus, as Space does, without making
// it a default button. Install it on each push button; the window owns it.
class EnterPressesButton final : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace app
