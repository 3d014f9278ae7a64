#include "tests/support/temp_dir.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "tests/support/file_bytes.h"

namespace support {

TempDir::TempDir(Mode mode) {
  // A random name, taken only when nobody has it yet: what mkdtemp does, which Windows lacks.
  // The base is $TMPDIR or /tmp on Linux, the user's temporary folder on Windows.
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device random;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate = base / ("reglin-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) path_ = candidate.string();
  }
  if (path_.empty()) {
    throw std::runtime_error("no temporary directory could be made in " + base.string());
  }
  if (mode == Mode::kEnter) {
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have left a directory that no longer exists as the current one.
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::Read(std::string_view name) const { return ReadBytes(File(name)); }

}  // namespace support
