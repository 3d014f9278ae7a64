// reglin-first-frame: how long a program takes from its start to its first complete frame on an
// X server, seen from outside, and how much processor time it has used by then.
//
//   reglin-first-frame reference PICTURE [--click X,Y]... [--within W,H] -- PROGRAM [ARGUMENT...]
//   reglin-first-frame measure PICTURE [--click X,Y]... [--within W,H] -- PROGRAM [ARGUMENT...]
//
// The window's picture is what differs from the screen's background (the colour of its top left
// pixel before the start): the smallest rectangle holding every pixel of another colour, wherever
// it lies, so that a window that a compositor places anywhere (weston on this X server) is
// compared as well as one at a fixed place. With --within, only the screen's top left W x H
// pixels count (weston's window), and the pictures may differ in the 32 x 32 pixels of weston's
// pointer.
//
// "reference" starts the program and waits until the screen has settled (nothing drawn for
// 1.5 s); the settled picture is saved as PICTURE.0. Each --click then clicks the left button at
// X,Y from the picture's top left corner (through XTEST) and saves the next settled picture as
// PICTURE.1, PICTURE.2...
//
// "measure" starts the program the same way and watches the screen (DAMAGE): each time something
// was drawn it reads the screen (MIT-SHM) and compares the picture with the saved one. The first
// moment they are equal is the first complete frame. After each click, the same with the next
// picture. It prints one line: the nanoseconds from the start to the first complete frame, the
// program's processor time by then (the sum of its threads' time on a processor, from
// /proc/PID/task/*/schedstat, in ns), and the nanoseconds from the last click to its complete
// frame (-1 without a click). Then it ends the program.
//
// The exit code is 0, or 1 (and a reason on stderr) when a picture never came within 30 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Nothing drawn for this long after something was: the screen has settled.
constexpr auto kSettle = std::chrono::milliseconds(1500);
constexpr auto kGiveUp = std::chrono::seconds(30);

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  Area United(const Area& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
  }
};

struct Picture {
  Area area;
  std::vector<std::uint32_t> pixels;
};

// The program measured, ended on a failure too: it holds the caller's output open.
pid_t program = 0;

[[noreturn]] void Fail(const std::string& reason) {
  if (program != 0) kill(program, SIGKILL);
  std::fprintf(stderr, "reglin-first-frame: %s\n", reason.c_str());
  std::exit(1);
}

std::int64_t Nanoseconds(Clock::duration duration) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
}

// The time the process's threads have spent on a processor, in ns.
std::int64_t ProcessorTime(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return -1;
  std::int64_t sum = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
    std::int64_t on_cpu = 0;
    if (schedstat >> on_cpu) sum += on_cpu;
  }
  closedir(dir);
  return sum;
}

class Watcher {
 public:
  explicit Watcher(const Area& within) {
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

  // The window's picture: the smallest rectangle of the screen that holds every pixel of another
  // colour than the background; an empty one when there is none.
  Picture WindowPicture() {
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

  // Waits for something drawn until the deadline; returns the area drawn since the last call,
  // or an empty one when nothing came.
  Area WaitForDrawing(Clock::time_point deadline) {
    Area drawn;
    while (drawn.empty()) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == damage_event_ + XDamageNotify) {
          const auto& notice = reinterpret_cast<const XDamageNotifyEvent&>(event);
          drawn =
              drawn.United({notice.area.x, notice.area.y, notice.area.width, notice.area.height});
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

  Picture Read(const Area& area) {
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

  // The pointer in the far corner, where no window comes: a compositor draws it into its
  // frames, and it must be at the same place at every start.
  void Park() {
    XTestFakeMotionEvent(display_, -1, screen_.width - 1, screen_.height - 1, 0);
    XSync(display_, False);
  }

  void Click(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
  }

  ~Watcher() {
    Release();
    XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
  }

 private:
  void Release() {
    if (image_ == nullptr) return;
    XShmDetach(display_, &shm_);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
    image_ = nullptr;
  }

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

// The window's picture, or with `fixed` the picture of that part of the screen: after a click,
// the window stays where it was, and a pointer that a compositor draws may move elsewhere.
Picture PictureOf(Watcher& screen, const Area* fixed) {
  return fixed != nullptr ? screen.Read(*fixed) : screen.WindowPicture();
}

// Waits until nothing has been drawn for kSettle after something was; returns the picture then.
Picture Settle(Watcher& screen, const std::string& what, const Area* fixed = nullptr) {
  const auto give_up = Clock::now() + kGiveUp;
  if (screen.WaitForDrawing(give_up).empty()) Fail("nothing was drawn within 30 s " + what);
  while (!screen.WaitForDrawing(std::min(Clock::now() + kSettle, give_up)).empty()) {
    if (Clock::now() > give_up) Fail("the screen never settled within 30 s " + what);
  }
  Picture window = PictureOf(screen, fixed);
  if (window.area.empty()) Fail("no window on the screen " + what);
  return window;
}

// How many pixels may differ where a compositor draws its pointer into its frames (weston does,
// and its pointer need not follow the X server's): a 32 x 32 sprite.
std::size_t pointer_pixels = 0;

bool Same(const Picture& seen, const Picture& expected) {
  if (seen.area.width != expected.area.width || seen.area.height != expected.area.height) {
    return false;
  }
  std::size_t differ = 0;
  for (std::size_t i = 0; i < seen.pixels.size(); ++i) {
    if (seen.pixels[i] != expected.pixels[i] && ++differ > pointer_pixels) return false;
  }
  return true;
}

// Waits until the screen shows the window's picture; returns the moment it was seen, and the
// window's place in `area`.
Clock::time_point WaitFor(Watcher& screen, const Picture& expected, const std::string& what,
                          Area& area, const Area* fixed = nullptr) {
  const auto give_up = Clock::now() + kGiveUp;
  for (;;) {
    if (screen.WaitForDrawing(give_up).empty() || Clock::now() > give_up) {
      // What was there instead, beside the expected picture, to look at.
      Save(PictureOf(screen, fixed), "first-frame-seen");
      Fail("no complete frame within 30 s " + what);
    }
    const auto seen = Clock::now();
    const Picture window = PictureOf(screen, fixed);
    if (Same(window, expected)) {
      area = window.area;
      return seen;
    }
  }
}

struct Options {
  bool reference = false;
  std::string picture;
  std::vector<std::pair<int, int>> clicks;
  Area within;
  std::vector<char*> command;
};

Options Parse(int argc, char** argv) {
  if (argc < 5)
    Fail(
        "usage: reglin-first-frame reference|measure PICTURE [--click X,Y]... [--within W,H] "
        "-- PROGRAM [ARGUMENT...]");
  Options options;
  const std::string mode = argv[1];
  if (mode != "reference" && mode != "measure") Fail("the mode is reference or measure");
  options.reference = mode == "reference";
  options.picture = argv[2];
  int i = 3;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    int x = 0, y = 0;
    const bool click = std::strcmp(argv[i], "--click") == 0;
    if ((!click && std::strcmp(argv[i], "--within") != 0) || i + 1 >= argc ||
        std::sscanf(argv[i + 1], "%d,%d", &x, &y) != 2) {
      Fail(std::string("unknown argument ") + argv[i]);
    }
    if (click) {
      options.clicks.emplace_back(x, y);
    } else {
      options.within = {0, 0, x, y};
    }
    ++i;
  }
  for (++i; i < argc; ++i) options.command.push_back(argv[i]);
  if (options.command.empty()) Fail("no program given");
  options.command.push_back(nullptr);
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  Watcher screen(options.within);
  if (!options.within.empty()) pointer_pixels = 32 * 32;
  std::vector<Picture> expected;
  if (!options.reference) {
    for (std::size_t stage = 0; stage <= options.clicks.size(); ++stage) {
      expected.push_back(Load(options.picture + "." + std::to_string(stage)));
    }
  }

  const auto started = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, options.command[0], nullptr, nullptr, options.command.data(), environ) !=
      0) {
    Fail(std::string("cannot start ") + options.command[0]);
  }
  program = pid;
  std::int64_t frame_ns = 0, cpu_ns = 0, click_ns = -1;
  if (options.reference) {
    const Picture first = Settle(screen, "after the start");
    Save(first, options.picture + ".0");
    for (std::size_t stage = 0; stage < options.clicks.size(); ++stage) {
      screen.Click(first.area.x + options.clicks[stage].first,
                   first.area.y + options.clicks[stage].second);
      Save(Settle(screen, "after a click", &first.area),
           options.picture + "." + std::to_string(stage + 1));
    }
  } else {
    Area window;
    const auto frame = WaitFor(screen, expected[0], "after the start", window);
    cpu_ns = ProcessorTime(pid);
    frame_ns = Nanoseconds(frame - started);
    for (std::size_t stage = 0; stage < options.clicks.size(); ++stage) {
      const auto clicked = Clock::now();
      screen.Click(window.x + options.clicks[stage].first, window.y + options.clicks[stage].second);
      Area after;
      const auto seen = WaitFor(screen, expected[stage + 1], "after a click", after, &window);
      click_ns = Nanoseconds(seen - clicked);
    }
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  // The next run starts from the same screen: the window gone, as the window system takes it away.
  screen.Park();
  const auto give_up = Clock::now() + std::chrono::seconds(10);
  while (!screen.WindowPicture().area.empty() && Clock::now() < give_up) {
    screen.WaitForDrawing(std::min(Clock::now() + std::chrono::milliseconds(100), give_up));
  }
  if (!options.reference) {
    std::printf("%lld %lld %lld\n", static_cast<long long>(frame_ns),
                static_cast<long long>(cpu_ns), static_cast<long long>(click_ns));
  }
  return 0;
}
