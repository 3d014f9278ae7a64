#include "app/stored_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "window/placement.h"

namespace app {

namespace {

// A window manager frames a new window within a few hundred milliseconds even on a busy machine;
// looking for longer costs next to nothing.
constexpr int kPollMilliseconds = 20;
constexpr qint64 kPollForMilliseconds = 10000;

// The free area of the screen the stored place lies on, or of the window's own screen.
QRect AvailableArea(const QWidget& window, const QRect& outer) {
  const QScreen* screen = QGuiApplication::screenAt(outer.topLeft());
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? outer : screen->availableGeometry();
}

QRect KeptOnScreen(const QRect& outer, const QRect& area) {
  const window::Rect kept =
      window::KeptOnScreen({outer.x(), outer.y(), outer.width(), outer.height()},
                           {area.x(), area.y(), area.width(), area.height()});
  return QRect(kept.left, kept.top, kept.width, kept.height);
}

}  // namespace

StoredPlace::StoredPlace(QWidget& window, const QRect& outer) : window_(window), outer_(outer) {
  window_.setGeometry(KeptOnScreen(outer_, AvailableArea(window_, outer_)));
  window_.installEventFilter(this);
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, [this] {
    Fit();
    if (since_shown_.elapsed() > kPollForMilliseconds) poll_.stop();
  });
}

bool StoredPlace::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Show && !since_shown_.isValid()) {
    since_shown_.start();
    Fit();
    poll_.start();
  }
  return false;
}

void StoredPlace::Fit() {
  const QWindow* handle = window_.windowHandle();
  // A maximized or full-screen window has the place its user chose; some window managers drop
  // the frame there, which must not bring the window back to its stored place.
  if (handle == nullptr || window_.windowState() != Qt::WindowNoState) return;
  const QMargins frame = handle->frameMargins();
  if (fitted_ == frame) return;
  fitted_ = frame;
  window_.setGeometry(KeptOnScreen(outer_, AvailableArea(window_, outer_)) - frame);
}

}  // namespace app
