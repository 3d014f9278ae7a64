#pragma once

// What reglin-first-frame sees of an X server: its pictures, what is drawn on it (DAMAGE), its
// pixels (MIT-SHM) and a pointer it moves and clicks with (XTEST).
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace first_frame {

using Clock = std::chrono::steady_clock;

// Ends the run with the reason on stderr and exit code 1, ending the measured program too.
[[noreturn]] void Fail(const std::string& reason);

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  Area United(const Area& other) const;
};

struct Picture {
  Area area;
  std::vector<std::uint32_t> pixels;
};

// A picture in a file of its own: a line "x y width height", then the pixels.
void Save(const Picture& picture, const std::string& path);
Picture Load(const std::string& path);

class Watcher {
 public:
  // The screen of $DISPLAY, or only its top left W x H pixels when `within` is not empty. Waits
  // until nothing is drawn, and keeps that picture as the background.
  explicit Watcher(const Area& within);
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;
  ~Watcher();

  // The window's picture: the smallest rectangle of the screen that holds every pixel of another
  // colour than the background; an empty one when there is none.
  Picture WindowPicture();

  // Waits for something drawn until the deadline; returns the area drawn since the last call,
  // or an empty one when nothing came.
  Area WaitForDrawing(Clock::time_point deadline);

  Picture Read(const Area& area);

  // The pointer in the far corner, where no window comes: a compositor draws it into its
  // frames, and it must be at the same place at every start.
  void Park();

  void Click(int x, int y);

 private:
  void Release();

  Display* display_ = nullptr;
  ::Window root_ = 0;
  Area screen_;
  // The screen before the program started.
  std::vector<std::uint32_t> before_;
  Damage damage_ = 0;
  int damage_event_ = 0;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
};

}  // namespace first_frame
