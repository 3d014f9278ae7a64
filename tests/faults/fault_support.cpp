#include "tests/faults/fault_support.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "runtime/errors.h"

namespace faults {

User Nobody() {
  if (const passwd* nobody = ::getpwnam("nobody")) return {nobody->pw_uid, nobody->pw_gid};
  return {65534, 65534};
}

LockHolder::LockHolder(const char* path) {
  int ready[2];
  int release[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  if (::pipe2(release, O_CLOEXEC) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    (void)!::write(ready[1], "L", 1);
    char byte;
    // Holds the lock until the test closes its end of the pipe.
    while (::read(release[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  release_ = release[1];
  char byte = 0;
  holds_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
}

LockHolder::~LockHolder() { Release(); }

bool LockHolder::Release() {
  if (release_ >= 0) ::close(release_);
  release_ = -1;
  if (pid_ <= 0) return false;
  int status = 0;
  const bool ended = ::waitpid(pid_, &status, 0) == pid_;
  pid_ = -1;
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> WhyNoFullDisk() {
  if (::access("/dev/full", W_OK) != 0) {
    return std::string("no full disk can be made here: /dev/full is not writable (") +
           std::strerror(errno) + ")";
  }
  return std::nullopt;
}

AsUser::AsUser(User user) {
  if (::geteuid() != 0) return;  // already an ordinary user
  if (::setegid(user.gid) != 0 || ::seteuid(user.uid) != 0) {
    error_ = "switching to user id " + std::to_string(user.uid) + " failed (" +
             std::strerror(errno) + ")";
    Restore();
    return;
  }
  switched_ = true;
}

AsUser::~AsUser() { Restore(); }

void AsUser::Restore() {
  if (switched_ && ::seteuid(0) != 0) std::abort();
  if (::getegid() != ::getgid() && ::setegid(::getgid()) != 0) std::abort();
  switched_ = false;
  // Changing user made the process's /proc entries root's only; they are its own again.
  ::prctl(PR_SET_DUMPABLE, 1);
}

std::optional<std::string> AsUser::WhyNot(const std::string& directory) const {
  if (!error_.empty()) return "no unprivileged user can be had here: " + error_;
  if (::faccessat(AT_FDCWD, directory.c_str(), X_OK, AT_EACCESS) != 0) {
    return "the unprivileged user cannot reach " + directory + " (" + std::strerror(errno) +
           "): is $TMPDIR private to its owner?";
  }
  return std::nullopt;
}

NoDescriptorLeft::NoDescriptorLeft() {
  rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
    failure_ = std::string("getrlimit: ") + std::strerror(errno);
    return;
  }
  saved_ = limit.rlim_cur;
  limit.rlim_cur = 64;
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
    failure_ = std::string("setrlimit: ") + std::strerror(errno);
    return;
  }
  lowered_ = true;
  for (;;) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      fillers_.push_back(fd);
      continue;
    }
    if (errno != EMFILE) failure_ = std::string("open of /dev/null: ") + std::strerror(errno);
    return;
  }
}

NoDescriptorLeft::~NoDescriptorLeft() {
  for (const int fd : fillers_) ::close(fd);
  if (!lowered_) return;
  rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) std::abort();
  limit.rlim_cur = saved_;
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) std::abort();
}

}  // namespace faults
