#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRect>

class QWidget;

namespace app {

// Puts a top-level window at its stored place once, as it is first shown: its outer rectangle,
// frame included, at `outer`, moved and cut where that would leave part of it off the screen
// (window/placement.h). From then on the window's place and size are its user's: nothing here
// watches the window any more, so a move, a maximize and its restore, or a new frame from the
// window manager are left to the user and the window manager.
//
// The place given is the frame's: the window manager puts the frame's corner there and keeps it
// there whatever becomes of the frame, so the place depends neither on the frame's size nor on
// when the window manager tells it. The frame only decides the client area's size, which is set
// before the window is mapped, so that its first frame already has its final size:
//   - on X11 the window manager is asked for the frame it will draw (app/frame_extents.h); with
//     no window manager the client area takes the outer rectangle, and where a window manager does
//     not answer, the client area is corrected once, when the window is first mapped and its frame
//     is known;
//   - on Wayland the compositor chooses the place: the window is only given its size, once, less
//     the decorations Qt draws around it;
//   - elsewhere (the platform without a screen that tests use) Qt knows the frame it draws, if
//     any, as the window is shown.
class StoredPlace : public QObject, public QAbstractNativeEventFilter {
 public:
  StoredPlace(QWidget& window, const QRect& outer);
  ~StoredPlace() override;

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The outer rectangle kept on the screen it lies on.
  QRect Kept() const;
  void Place();
  // Gives the window the client area `client` inside a frame whose corner stands at `kept`'s.
  void Fit(const QRect& kept, const QSize& client);
  // The one correction where the window manager did not tell the frame before the map.
  void CorrectToMappedFrame();
  void StopListening();

  QWidget& window_;
  const QRect outer_;
  bool listening_ = false;
};

}  // namespace app
