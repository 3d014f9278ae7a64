#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/commands.h"
#include "analysis/store.h"
#include "tests/analysis/fixtures.h"
#include "tests/faults/runs.h"
#include "tests/support/listings.h"
#include "tests/support/temp_dir.h"

// What the fault tests of the core and of the window share: a look at the process's open
// descriptors, another program holding the results file, an unprivileged user and a used-up
// open-file limit, all made in the test process itself and undone afterwards.
namespace faults {

// How many of the process's descriptors are open on path (a file removed since it was opened
// counts too). -1 when the descriptors cannot be listed, so that a check never passes blindly.
int DescriptorsOn(const std::string& path);

// Why a full disk cannot be made here (no writable /dev/full), or nothing when it can.
std::optional<std::string> WhyNoFullDisk();

// The unprivileged user that read-only cases run as: "nobody", or ids 65534 where the name is
// unknown.
struct User {
  uid_t uid;
  gid_t gid;
};
User Nobody();

// The test process acts as user while the object lives: only its effective ids change (root can
// take them back), so the window and everything else of the process stay as they are.
// Permissions do not hold for root, as whom CI runs. An ordinary user stays who it is.
class AsUser {
 public:
  explicit AsUser(User user);
  AsUser(const AsUser&) = delete;
  AsUser& operator=(const AsUser&) = delete;
  ~AsUser();

  // Why the user could not be taken, or could not reach directory (a private $TMPDIR of mode
  // 0700, say); nothing when the case can run.
  std::optional<std::string> WhyNot(const std::string& directory) const;

 private:
  void Restore();

  bool switched_ = false;
  std::string error_;
};

// The open-file limit lowered and every descriptor under it taken while the object lives; the
// limit and the descriptors are given back after.
class NoDescriptorLeft {
 public:
  NoDescriptorLeft();
  NoDescriptorLeft(const NoDescriptorLeft&) = delete;
  NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;
  ~NoDescriptorLeft();

  // Why the limit could not be reached; nothing when no descriptor is left.
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  std::optional<std::string> failure_;
  bool lowered_ = false;
  rlim_t saved_ = 0;
  std::vector<int> fillers_;
};

// Another program writing a file: a child process that holds the file's exclusive lock from the
// constructor until Release(). Only plain system calls run in the child, which may be a copy of a
// Qt program.
class LockHolder {
 public:
  explicit LockHolder(const char* path);
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder();

  // Whether the child has the lock.
  bool holds() const { return holds_; }
  // Lets the child go and returns whether it ended well.
  bool Release();

 private:
  int pid_ = -1;
  int release_ = -1;  // the test's end of the pipe the child waits on
  bool holds_ = false;
};

}  // namespace faults
