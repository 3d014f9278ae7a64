#include "bench/disk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

void WaitForDisk(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open " + path);
  if (::fdatasync(fd) != 0) Fail("cannot flush " + path);
  ::close(fd);
}

void Fail(const std::string& message) {
  std::fprintf(stderr, "reglin-bench: %s\n", message.c_str());
  std::abort();
}

}  // namespace bench
