#include "app/stored_place.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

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

// The size in the window's own pixels whose size in the server's pixels, as the window manager
// keeps it, comes nearest `device`. Qt asks the window manager to size a scaled window in steps of
// one of the window's pixels, rounded to the server's (its resize increment, from a base of minus
// one step), and the window manager rounds a size down to those steps.
int LogicalSize(double device, qreal ratio) {
  const long step = std::max(1L, std::lround(ratio));
  const auto kept = [ratio, step](int logical) {
    return static_cast<double>(std::lround(logical * ratio) / step * step);
  };
  const int below = static_cast<int>(device / ratio);
  int nearest = below;
  for (int logical = below + 1; logical <= below + 2; ++logical) {
    if (std::abs(kept(logical) - device) < std::abs(kept(nearest) - device)) nearest = logical;
  }
  return nearest;
}

// The client area that leaves room inside the outer rectangle for a frame measured in the server's
// pixels, in the window's own pixels. The rectangle is taken to the server's pixels whole and the
// frame subtracted there: each frame width taken to the window's pixels on its own would be
// rounded on its own, and the client area could end up a pixel off for each.
QSize ClientSize(const QRect& outer, const FrameWidths& frame, qreal ratio) {
  return {LogicalSize(outer.width() * ratio - frame.left - frame.right, ratio),
          LogicalSize(outer.height() * ratio - frame.top - frame.bottom, ratio)};
}

}  // namespace

StoredPlace::StoredPlace(QWidget& window, const QRect& outer) : window_(window), outer_(outer) {
  // Moved before its platform window exists, the window's place is its frame's (Qt's frame
  // inclusive position, north-west gravity on X11), and the window manager keeps the frame's
  // corner there whatever becomes of the frame. The client area takes the whole outer rectangle
  // until the frame is known, so that the window has its size from the start.
  const QRect kept = Kept();
  window_.resize(kept.size());
  window_.move(kept.topLeft());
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

void StoredPlace::Fit(const QRect& kept, const QSize& client) {
  window_.resize(client);
  // Qt takes a change of size as one that keeps the client area's corner; the frame's corner is
  // given again after it, so that the window manager keeps that one.
  window_.windowHandle()->setFramePosition(kept.topLeft());
}

void StoredPlace::Place() {
  const QRect kept = Kept();
  QWindow* handle = window_.windowHandle();
  if (OnWayland()) {
    // Qt draws the decorations itself there. It makes them as the window is shown, just after
    // this event, and the window's first frame waits for the compositor's answer to the show.
    QMetaObject::invokeMethod(
        this,
        [this, size = kept.size()] {
          const QWindow* shown = window_.windowHandle();
          const QMargins frame = shown == nullptr ? QMargins() : shown->frameMargins();
          window_.resize(size.shrunkBy(frame));
        },
        Qt::QueuedConnection);
    return;
  }
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    // Any other platform knows its frame, if it draws one, once the platform window exists.
    Fit(kept, kept.size().shrunkBy(handle->frameMargins()));
    return;
  }
  const FrameAnswer answer = AskFrameExtents(
      connection, static_cast<xcb_window_t>(window_.internalWinId()), kFramePatience);
  Fit(kept, ClientSize(kept, answer.frame, handle->devicePixelRatio()));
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
  const auto id = static_cast<xcb_window_t>(window_.internalWinId());
  const auto frame = FrameOfMappedWindow(connection, id);
  if (!frame) return;
  const qreal ratio = window_.windowHandle()->devicePixelRatio();
  const QSize client = ClientSize(Kept(), *frame, ratio);
  if (client == window_.size()) return;
  // Only the size is asked, and the window manager keeps the frame's corner where it stands.
  // Through Qt the request would carry a place too, and Qt's place of a mapped window is its
  // client area's: the frame would move by its own width and back.
  const std::array<std::uint32_t, 2> size = {
      static_cast<std::uint32_t>(std::lround(client.width() * ratio)),
      static_cast<std::uint32_t>(std::lround(client.height() * ratio))};
  xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       size.data());
  xcb_flush(connection);
}

void StoredPlace::StopListening() {
  if (listening_ && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
  listening_ = false;
}

}  // namespace app
