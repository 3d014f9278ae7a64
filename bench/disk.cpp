#include "bench/disk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace bench {

void WaitForDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open " + path);
  if (::fdatasync(fd) != 0) Fail("cannot flush " + path);
  ::close(fd);
}

support::TempDir MemoryTempDir(support::TempDir::Mode mode) {
  // support::TempDir makes its directories under $TMPDIR: pointed at the memory file system for
  // this one only.
  struct Tmpdir {
    std::optional<std::string> previous;
    Tmpdir() {
      if (const char* value = std::getenv("TMPDIR")) previous = value;
      std::error_code ignored;
      if (std::filesystem::is_directory("/dev/shm", ignored)) ::setenv("TMPDIR", "/dev/shm", 1);
    }
    ~Tmpdir() {
      if (previous) {
        ::setenv("TMPDIR", previous->c_str(), 1);
      } else {
        ::unsetenv("TMPDIR");
      }
    }
  } const tmpdir;
  return support::TempDir(mode);
}

void Fail(const std::string& message) {
  std::fprintf(stderr, "reglin-bench: %s\n", message.c_str());
  std::abort();
}

}  // namespace bench
