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
// /proc/PID/task/*/schedstat, in ns), the nanoseconds from the last click to its complete frame
// (-1 without a click), and the minor page faults the program had taken by its first frame. Then
// it ends the program.
//
// The exit code is 0, or 1 (and a reason on stderr) when a picture never came within 30 s.
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/screen.h"

extern char** environ;

namespace first_frame {
namespace {

pid_t program = 0;

}  // namespace

void Fail(const std::string& reason) {
  if (program != 0) kill(program, SIGKILL);
  std::fprintf(stderr, "reglin-first-frame: %s\n", reason.c_str());
  std::exit(1);
}

}  // namespace first_frame

namespace {

using first_frame::Area;
using first_frame::Clock;
using first_frame::Fail;
using first_frame::Load;
using first_frame::Picture;
using first_frame::Save;
using first_frame::Watcher;

// Nothing drawn for this long after something was: the screen has settled.
constexpr auto kSettle = std::chrono::milliseconds(1500);
constexpr auto kGiveUp = std::chrono::seconds(30);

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

// The page faults the process has taken that needed no read from a disk (/proc/PID/stat's tenth
// field): the pages the kernel had to map for it.
std::int64_t MinorFaults(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The second field, the name in parentheses, may hold blanks: count from after it.
  const auto name_end = line.rfind(')');
  if (name_end == std::string::npos) return -1;
  std::istringstream fields(line.substr(name_end + 2));
  std::string field;
  for (int i = 3; i < 10 && fields >> field;) ++i;
  std::int64_t faults = -1;
  fields >> faults;
  return faults;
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
  first_frame::program = pid;
  std::int64_t frame_ns = 0, cpu_ns = 0, faults = 0, click_ns = -1;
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
    faults = MinorFaults(pid);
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
    std::printf("%lld %lld %lld %lld\n", static_cast<long long>(frame_ns),
                static_cast<long long>(cpu_ns), static_cast<long long>(click_ns),
                static_cast<long long>(faults));
  }
  return 0;
}
