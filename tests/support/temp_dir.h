#pragma once

#include <string>
#include <string_view>

// A fresh directory under $TMPDIR or /tmp (the user's temporary folder on Windows), removed with
// everything in it when the object goes. Tests and benchmarks that write the results file run in
// one, never in the directory they were started from.
namespace support {

class TempDir {
 public:
  enum class Mode {
    kEnter,    // the current directory while the object lives; the previous one comes back after
    kStayOut,  // only made and removed
  };

  explicit TempDir(Mode mode = Mode::kEnter);
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const { return path_; }
  // The full name of a file in it.
  std::string File(std::string_view name) const;
  // The bytes of a file in it; empty when it cannot be read.
  std::string Read(std::string_view name) const;

 private:
  std::string previous_;  // empty when not entered
  std::string path_;
};

}  // namespace support
