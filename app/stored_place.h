#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <optional>

class QWidget;

namespace app {

// Keeps a top-level window at its stored place: its outer rectangle, frame included, at `outer`,
// moved and cut where that would leave part of it off the screen (window/placement.h).
//
// Until the window system tells the frame, the client area takes the outer rectangle, which is
// where it belongs when no window manager draws one. A window manager frames the window after it
// is shown, and may do so without moving it, so no move or resize event says when; the frame is
// therefore looked for right at the show and then every few milliseconds for a while, and each
// time it is found new, the client area is set to the outer rectangle less the frame.
class StoredPlace : public QObject {
 public:
  StoredPlace(QWidget& window, const QRect& outer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit();

  QWidget& window_;
  const QRect outer_;
  QTimer poll_;
  QElapsedTimer since_shown_;
  // The frame the window was last fitted to; none before the first fit.
  std::optional<QMargins> fitted_;
};

}  // namespace app
