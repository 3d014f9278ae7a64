#include "bench/screen.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace first_frame {

Area Area::United(const Area& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  const int left = std::min(x, other.x), top = std::min(y, other.y);
  const int right = std::max(x + width, other.x + other.width);
  const int bottom = std::max(y + height, other.y + other.height);
  return {left, top, right - left, bottom - top};
}

Watcher::Watcher(const Area& within) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) Fail("no X server (DISPLAY)");
  int error_base = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display_, &damage_event_, &error_base)) Fail("no DAMAGE extension");
  if (!XTestQueryExtension(display_, &error_base, &error_base, &major, &minor)) {
    Fail("no XTEST extension");
  }
  if (!XShmQueryExtension(display_)) Fail("no MIT-SHM extension");
  root_ = DefaultRootWindow(display_);
  screen_ = {0, 0, DisplayWidth(display_, DefaultScreen(display_)),
             DisplayHeight(display_, DefaultScreen(display_))};
  if (!within.empty()) {
    screen_.width = std::min(screen_.width, within.width);
    screen_.height = std::min(screen_.height, within.height);
  }
  damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
  Park();
  const auto give_up = Clock::now() + std::chrono::seconds(3);
  while (
      !WaitForDrawing(std::min(Clock::now() + std::chrono::milliseconds(300), give_up)).empty()) {
  }
  before_ = Read(screen_).pixels;
}

Picture Watcher::WindowPicture() {
  const Picture all = Read(screen_);
  int left = screen_.width, top = screen_.height, right = -1, bottom = -1;
  for (int y = 0; y < screen_.height; ++y) {
    const std::uint32_t* row = &all.pixels[static_cast<std::size_t>(y) * screen_.width];
    const std::uint32_t* was = &before_[static_cast<std::size_t>(y) * screen_.width];
    for (int x = 0; x < screen_.width; ++x) {
      if ((row[x] & 0xffffffu) == (was[x] & 0xffffffu)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  Picture window;
  if (right < 0) return window;
  window.area = {left, top, right - left + 1, bottom - top + 1};
  window.pixels.reserve(static_cast<std::size_t>(window.area.width) * window.area.height);
  for (int y = top; y <= bottom; ++y) {
    const std::uint32_t* row = &all.pixels[static_cast<std::size_t>(y) * screen_.width];
    for (int x = left; x <= right; ++x) window.pixels.push_back(row[x] & 0xffffffu);
  }
  return window;
}

Area Watcher::WaitForDrawing(Clock::time_point deadline) {
  Area drawn;
  while (drawn.empty()) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == damage_event_ + XDamageNotify) {
        const auto& notice = reinterpret_cast<const XDamageNotifyEvent&>(event);
        drawn = drawn.United({notice.area.x, notice.area.y, notice.area.width, notice.area.height});
      }
    }
    if (!drawn.empty()) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return drawn;
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()) + 1);
  }
  // The next drawing sends a new notice only once the damage is taken away.
  XDamageSubtract(display_, damage_, None, None);
  XFlush(display_);
  return drawn;
}

Picture Watcher::Read(const Area& area) {
  if (image_ == nullptr || image_->width != area.width || image_->height != area.height) {
    Release();
    const int screen = DefaultScreen(display_);
    image_ =
        XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen),
                        ZPixmap, nullptr, &shm_, area.width, area.height);
    shm_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(display_, &shm_);
    XSync(display_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);
  }
  XShmGetImage(display_, root_, image_, area.x, area.y, AllPlanes);
  Picture picture{area, {}};
  picture.pixels.resize(static_cast<std::size_t>(area.width) * area.height);
  for (int row = 0; row < area.height; ++row) {
    std::memcpy(&picture.pixels[static_cast<std::size_t>(row) * area.width],
                image_->data + static_cast<std::ptrdiff_t>(row) * image_->bytes_per_line,
                static_cast<std::size_t>(area.width) * 4);
  }
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0xffffffu;
  return picture;
}

void Watcher::Park() {
  XTestFakeMotionEvent(display_, -1, screen_.width - 1, screen_.height - 1, 0);
  XSync(display_, False);
}

void Watcher::Click(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, 0);
  XTestFakeButtonEvent(display_, 1, True, 0);
  XTestFakeButtonEvent(display_, 1, False, 0);
  XFlush(display_);
}

Watcher::~Watcher() {
  Release();
  XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

void Watcher::Release() {
  if (image_ == nullptr) return;
  XShmDetach(display_, &shm_);
  XDestroyImage(image_);
  shmdt(shm_.shmaddr);
  image_ = nullptr;
}

void Save(const Picture& picture, const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  file << picture.area.x << ' ' << picture.area.y << ' ' << picture.area.width << ' '
       << picture.area.height << '\n';
  file.write(reinterpret_cast<const char*>(picture.pixels.data()),
             static_cast<std::streamsize>(picture.pixels.size() * 4));
  if (!file) Fail("cannot write " + path);
}

Picture Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  Picture picture;
  file >> picture.area.x >> picture.area.y >> picture.area.width >> picture.area.height;
  file.get();
  picture.pixels.resize(static_cast<std::size_t>(picture.area.width) * picture.area.height);
  file.read(reinterpret_cast<char*>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size() * 4));
  if (!file || picture.area.empty()) Fail("cannot read " + path + " (make a reference first)");
  return picture;
}

}  // namespace first_frame
