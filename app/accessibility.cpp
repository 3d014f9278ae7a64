#include "app/accessibility.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace app {
namespace {

// A scroll area's viewport takes its area as focus proxy, so Qt reports it focused whenever the
// area is; the area alone is the focused object.
class ViewportAccessible final : public QAccessibleWidget {
 public:
  explicit ViewportAccessible(QWidget* viewport) : QAccessibleWidget(viewport) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focused = false;
    return state;
  }
};

// The class name of the program's window, set once before the factory is installed.
QString& WindowClass() {
  static QString name;
  return name;
}

QAccessibleInterface* Interface(const QString& class_name, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  // The window, which AT-SPI then announces as a frame.
  if (class_name == WindowClass()) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
  if (area != nullptr && area->viewport() == widget && class_name == QLatin1String("QWidget")) {
    return new ViewportAccessible(widget);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility(const QMetaObject& window) {
  static const bool installed = [&window] {
    WindowClass() = QLatin1String(window.className());
    QAccessible::installFactory(&Interface);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace app
