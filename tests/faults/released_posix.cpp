#include <dirent.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "tests/faults/fault_support.h"
#include "tests/faults/runs.h"

// How the tests tell, on Linux, that the program let go of a file: by its descriptors.
namespace faults {

int DescriptorsOn(const std::string& path) {
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  const std::string removed = path + " (deleted)";
  int count = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    char target[4096];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    // The descriptor that lists the directory may be gone by the time its link is read.
    if (n < 0) continue;
    const std::string_view seen(target, static_cast<std::size_t>(n));
    if (seen == path || seen == removed) ++count;
  }
  ::closedir(dir);
  return count;
}

bool Released(const std::string& path) { return DescriptorsOn(path) == 0; }

}  // namespace faults
