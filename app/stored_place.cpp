#include "app/stored_place.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cmath>

#include "app/frame_extents.h"
#include "window/placement.h"

namespace app {

namespace {

// A window manager answers at once; one that has not within this time is taken not to answer at
// all, and the window is shown without waiting any longer.
constexpr std::chrono::milliseconds kFramePatience{100};

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Qt's connection to the X server; none on any other platform.
xcb_connection_t* X11Connection() {
  if (!OnX11()) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

// The free area of the screen the stored place lies on, or of the window's own screen.
QRect AvailableArea(const QWidget& window, const QRect& outer) {
  const QScreen* screen = QGuiApplication::screenAt(outer.topLeft());
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? outer : screen->availableGeometry();
}

// A frame measured in the X server's pixels, in the window's own (Qt's scale factor applied).
QMargins Logical(const FrameWidths& frame, const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  const qreal ratio = handle == nullptr ? 1.0 : handle->devicePixelRatio();
  const auto scaled = [ratio](int width) { return static_cast<int>(std::lround(width / ratio)); };
  return {scaled(frame.left), scaled(frame.top), scaled(frame.right), scaled(frame.bottom)};
}

}  // namespace

StoredPlace::StoredPlace(QWidget& window, const QRect& outer) : window_(window), outer_(outer) {
  // The client area takes the whole outer rectangle until the frame is known, so that the window
  // has its size from the start.
  window_.setGeometry(Kept());
  window_.installEventFilter(this);
}

StoredPlace::~StoredPlace() { StopListening(); }

QRect StoredPlace::Kept() const {
  const QRect area = AvailableArea(window_, outer_);
  const window::Rect kept =
      window::KeptOnScreen({outer_.x(), outer_.y(), outer_.width(), outer_.height()},
                           {area.x(), area.y(), area.width(), area.height()});
  return QRect(kept.left, kept.top, kept.width, kept.height);
}

bool StoredPlace::eventFilter(QObject* watched, QEvent* event) {
  // The show event comes once the platform window exists and before it is mapped.
  if (watched == &window_ && event->type() == QEvent::Show) {
    window_.removeEventFilter(this);
    Place();
  }
  return false;
}

void StoredPlace::Place() {
  const QRect kept = Kept();
  if (OnWayland()) {
    // Qt draws the decorations itself there. It makes them as the window is shown, just after
    // this event, and the window's first frame waits for the compositor's answer to the show.
    QMetaObject::invokeMethod(
        this,
        [this, size = kept.size()] {
          const QWindow* handle = window_.windowHandle();
          const QMargins frame = handle == nullptr ? QMargins() : handle->frameMargins();
          window_.resize(size.shrunkBy(frame));
        },
        Qt::QueuedConnection);
    return;
  }
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    // Any other platform knows its frame, if it draws one, once the platform window exists.
    const QWindow* handle = window_.windowHandle();
    window_.setGeometry(kept - (handle == nullptr ? QMargins() : handle->frameMargins()));
    return;
  }
  const FrameAnswer answer = AskFrameExtents(
      connection, static_cast<xcb_window_t>(window_.internalWinId()), kFramePatience);
  window_.setGeometry(kept - Logical(answer.frame, window_));
  if (answer.kind == FrameAnswer::Kind::kNoAnswer) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    listening_ = true;
  }
}

bool StoredPlace::nativeEventFilter(const QByteArray& event_type, void* message,
                                    qintptr* /*result*/) {
  if (!listening_ || event_type != "xcb_generic_event_t") return false;
  const auto& event = *static_cast<const xcb_generic_event_t*>(message);
  if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY) return false;
  // A window manager frames a window before it maps it.
  if (reinterpret_cast<const xcb_map_notify_event_t&>(event).window != window_.internalWinId()) {
    return false;
  }
  StopListening();
  // Once Qt has handled the map itself.
  QMetaObject::invokeMethod(this, &StoredPlace::CorrectToMappedFrame, Qt::QueuedConnection);
  return false;
}

void StoredPlace::CorrectToMappedFrame() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const auto frame =
      FrameOfMappedWindow(connection, static_cast<xcb_window_t>(window_.internalWinId()));
  if (!frame) return;
  const QMargins margins = Logical(*frame, window_);
  if (!margins.isNull()) window_.setGeometry(Kept() - margins);
}

void StoredPlace::StopListening() {
  if (listening_ && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
  listening_ = false;
}

}  // namespace app
