#include "tests/faults/kill_switch.h"

#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "tests/faults/runs.h"

namespace faults {
namespace {

// Set in a child process only, just before it runs the command.
int kill_after = -1;
int writes = 0;

bool IsResultsFile(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  const char* const slash = std::strrchr(target, '/');
  return slash != nullptr && std::strcmp(slash + 1, "Resultats.txt") == 0;
}

}  // namespace

KilledRun RunTraitementKilledAfterWrite(int k, int item_index) {
  const pid_t child = ::fork();
  if (child < 0) return KilledRun::kFailed;
  if (child == 0) {
    auto store = fixtures::NewStore();
    fixtures::FakeMemo memo;
    kill_after = k;
    writes = 0;
    ::_exit(RunCommand(*store, analysis::DataSetLoader(item_index), memo).empty() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return KilledRun::kFailed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return KilledRun::kKilled;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return KilledRun::kEnded;
  return KilledRun::kFailed;
}

}  // namespace faults

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  const auto n = static_cast<ssize_t>(::syscall(SYS_write, fd, data, size));
  if (faults::kill_after > 0 && n > 0 && faults::IsResultsFile(fd) &&
      ++faults::writes == faults::kill_after) {
    ::kill(::getpid(), SIGKILL);
  }
  return n;
}

extern "C" int ftruncate(int fd, off_t length) {
  const int result = static_cast<int>(::syscall(SYS_ftruncate, fd, length));
  if (faults::kill_after == 0 && faults::IsResultsFile(fd)) ::kill(::getpid(), SIGKILL);
  return result;
}
