#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <optional>

class QWidget;

namespace app {

// Keeps a top-level window at its stored place: its outer rectangle, frame included, at `outer`,
// moved and cut where that would leave part of it off the screen (window/placement.h).
//
// Until the window system tells the frame, the client area takes the outer rectangle, which is
// where it belongs when no window manager draws one. A window manager frames the window after it
// is shown, and may do so without moving it, so no move or resize event need say when. The frame
// is therefore looked at again whenever the window system tells of something that may have
// changed it: the window shown, exposed, moved or resized, and on X11 the window reparented into
// a frame, configured, or given a property (the window manager's _NET_FRAME_EXTENTS). Each time
// the frame is found new, the client area is set to the outer rectangle less the frame. Nothing
// runs between those notices, so an idle window wakes nobody.
class StoredPlace : public QObject, public QAbstractNativeEventFilter {
 public:
  StoredPlace(QWidget& window, const QRect& outer);
  ~StoredPlace() override;

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit();
  // Fits once the window system's event at hand has been handled, when the platform window has
  // taken in what it says (the frame margins it caches are only marked stale by it).
  void FitLater();

  QWidget& window_;
  const QRect outer_;
  bool shown_ = false;
  bool fit_pending_ = false;
  // The frame the window was last fitted to; none before the first fit.
  std::optional<QMargins> fitted_;
};

}  // namespace app
