#include "tests/faults/runs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "runtime/errors.h"
#include "tests/support/file_bytes.h"

namespace faults {

std::optional<std::string> RegularFileText(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return support::ReadBytes(path);
}

std::string RunCommand(analysis::Store& store, const analysis::Loader& loader,
                       fixtures::FakeMemo& memo) {
  try {
    analysis::Traitement(store, loader, '.', memo);
  } catch (const rt::Error& error) {
    return error.text();
  }
  return {};
}

Outcome RunTraitement(analysis::Store& store, const analysis::Loader& loader,
                      std::vector<std::string> seed, const std::string& watched) {
  fixtures::FakeMemo memo(std::move(seed));
  Outcome outcome;
  outcome.error = RunCommand(store, loader, memo);
  outcome.memo = std::move(memo.lines);
  outcome.released = Released(watched);
  outcome.file = RegularFileText(watched);
  return outcome;
}

}  // namespace faults
