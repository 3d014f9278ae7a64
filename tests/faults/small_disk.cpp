#include "tests/faults/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>

#include "tests/support/temp_dir.h"

namespace faults {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string Failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text);
  return ::close(fd) == 0 && written;
}

// A mount namespace of the process's own: root's alone when it may, with a user namespace in
// which the process is root otherwise. The mounts it inherits stop being shared with the
// system's. Returns why not, or nothing.
std::optional<std::string> OwnMountNamespace() {
  if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      return Failed("neither a mount namespace nor a user namespace can be made here (unshare)");
    }
    if (!WriteFile("/proc/self/setgroups", "deny") ||
        !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
      return Failed("the user namespace's ids cannot be mapped");
    }
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return Failed("the mounts cannot be made private");
  }
  return std::nullopt;
}

// Mounts a tmpfs over directory, enters it and fills it until free_bytes are left. Returns why
// not, or nothing.
std::optional<std::string> EnterSmallDisk(const std::string& directory, std::uint64_t free_bytes) {
  const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  // One page more than is left free, taken by a filler: a size of 0 would mean no limit.
  const std::string options = "size=" + std::to_string(free_bytes + page);
  if (::mount("tmpfs", directory.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    return Failed("no tmpfs can be mounted");
  }
  if (::chdir(directory.c_str()) != 0) return Failed("chdir to the tmpfs");
  const int fd = ::open("filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || !WriteAll(fd, std::string(page, 'f')) || ::close(fd) != 0) {
    return Failed("the tmpfs cannot be filled");
  }
  struct statvfs disk = {};
  if (::statvfs(".", &disk) != 0) return Failed("statvfs of the tmpfs");
  const std::uint64_t left = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
  if (left != free_bytes) {
    return "the tmpfs leaves " + std::to_string(left) + " bytes free instead of " +
           std::to_string(free_bytes);
  }
  return std::nullopt;
}

// The child's side: 'S' and why not, 'R' and the result, or 'F' and what went wrong.
std::string InChild(const std::string& directory, std::uint64_t free_bytes,
                    const std::function<std::string()>& work) {
  if (const auto why = OwnMountNamespace()) return "S" + *why;
  if (const auto why = EnterSmallDisk(directory, free_bytes)) return "F" + *why;
  try {
    return "R" + work();
  } catch (const std::exception& e) {
    return std::string("F") + e.what();
  } catch (...) {
    return "Fan exception of no known kind";
  }
}

}  // namespace

SmallDiskRun RunOnSmallDisk(std::uint64_t free_bytes, const std::function<std::string()>& work) {
  const support::TempDir directory(support::TempDir::Mode::kStayOut);
  int pipe[2];
  SmallDiskRun run;
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    run.failure = Failed("pipe");
    return run;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const bool sent = WriteAll(pipe[1], InChild(directory.path(), free_bytes, work));
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipe[1]);
  std::string answer;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(pipe[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(pipe[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0 || answer.empty()) {
    run.failure = "the child process failed";
  } else if (answer[0] == 'S') {
    run.why_not = answer.substr(1);
  } else if (answer[0] == 'R') {
    run.result = answer.substr(1);
  } else {
    run.failure = answer.substr(1);
  }
  return run;
}

}  // namespace faults
