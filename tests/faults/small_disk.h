#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A disk that fills up for real: a small tmpfs, mounted in a mount namespace of a child process's
// own, so that nothing outside the child sees it and nothing is left mounted when the child ends.
namespace faults {

struct SmallDiskRun {
  std::optional<std::string> why_not;  // why no such disk could be had here: the case skips
  std::optional<std::string> result;   // what work returned
  std::string failure;                 // what went wrong when there is neither
};

// Runs work in a child process whose current directory is the root of a fresh tmpfs on which
// exactly free_bytes (a whole number of pages) are left free, and returns the text work returned.
// The child takes a user namespace of its own as well when it is not root, or when root may not
// make a mount namespace by itself.
SmallDiskRun RunOnSmallDisk(std::uint64_t free_bytes, const std::function<std::string()>& work);

}  // namespace faults
