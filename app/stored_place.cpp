#include "app/stored_place.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "window/placement.h"

namespace app {

namespace {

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

// The X11 window an event of the X server concerns, where it may tell of a new frame: the window
// reparented (a window manager puts it into its frame), configured (moved or resized, or told so
// by the window manager), or one of its properties changed (_NET_FRAME_EXTENTS among them); 0 for
// any other event. Only the layout of the X protocol's events is used, nothing of libxcb's code.
xcb_window_t FrameNoticeWindow(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7f) {
    case XCB_REPARENT_NOTIFY:
      return reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window;
    case XCB_CONFIGURE_NOTIFY:
      return reinterpret_cast<const xcb_configure_notify_event_t&>(event).window;
    case XCB_PROPERTY_NOTIFY:
      return reinterpret_cast<const xcb_property_notify_event_t&>(event).window;
    default:
      return 0;
  }
}

}  // namespace

StoredPlace::StoredPlace(QWidget& window, const QRect& outer) : window_(window), outer_(outer) {
  window_.setGeometry(KeptOnScreen(outer_, AvailableArea(window_, outer_)));
  window_.installEventFilter(this);
  // Only the X11 platform hands its events to this filter; elsewhere it is never called.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

StoredPlace::~StoredPlace() {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

bool StoredPlace::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Show && !shown_) {
      shown_ = true;
      // The platform window exists from the show on; its own events tell of exposure and of
      // geometry the window system gave, which the widget does not all see.
      if (QWindow* handle = window_.windowHandle()) handle->installEventFilter(this);
      Fit();
    }
  } else if (watched == window_.windowHandle()) {
    switch (event->type()) {
      case QEvent::Expose:
      case QEvent::Move:
      case QEvent::Resize:
        FitLater();
        break;
      default:
        break;
    }
  }
  return false;
}

bool StoredPlace::nativeEventFilter(const QByteArray& event_type, void* message,
                                    qintptr* /*result*/) {
  if (!shown_ || event_type != "xcb_generic_event_t") return false;
  const xcb_window_t about = FrameNoticeWindow(*static_cast<const xcb_generic_event_t*>(message));
  if (about != 0 && about == window_.internalWinId()) FitLater();
  return false;
}

void StoredPlace::FitLater() {
  if (fit_pending_) return;
  fit_pending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        fit_pending_ = false;
        Fit();
      },
      Qt::QueuedConnection);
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
