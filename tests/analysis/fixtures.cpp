/*
 * Builds inputs for the analysis tests: loaders that hand a fixed series to the store, a full
 * series spread from a thinned one with three points moved, a heap store, and a splitter for CR LF
 * listings that reports bad line ends through gtest.
 */
#include "tests/analysis/fixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace fixtures {

analysis::Loader SeriesOf(std::vector<double> points) {
  return [points = std::move(points)](std::int32_t& count, std::span<double> values) {
    count = static_cast<std::int32_t>(points.size());
    // Element 0 is left as the store holds it, and values must have room for index points.size(),
    // where the not-a-number goes.
    for (std::size_t k = 1; k < points.size(); ++k) values[k] = points[k];
    // Past the series: a command that read it would print it.
    values[points.size()] = std::numeric_limits<double>::quiet_NaN();
  };
}

std::vector<double> ThinnedByTwo(const std::vector<double>& thinned) {
  std::vector<double> points;
  for (std::size_t e = 0; e < thinned.size(); ++e) {
    if (e > 0) points.push_back((thinned[e - 1] + thinned[e]) / 2);
    points.push_back(thinned[e]);
  }
  // Chords over one step from point 2: slopes 1 / 0.375 and 1 / 0.625; over two: both 2 / 1.
  const double second = thinned.at(1);
  // With thinned {0, 3, 6, 9}, the halfway points give 0, 1.5, 3, 4.5, 6, 7.5, 9, and these lines
  // make points 2, 4 and 6 be 2.625, 3.625 and 4.625; at() throws with fewer than four thinned
  // points.
  points.at(1) = second - 0.375;
  points.at(3) = second + 0.625;
  points.at(5) = second + 1.625;
  return points;
}

std::unique_ptr<analysis::Store> NewStore() { return std::make_unique<analysis::Store>(); }

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty input gives no lines, and a tail without CR LF fails the test and is dropped.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line without CR LF";
      break;
    }
    const std::string line = bytes.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string::npos) ADD_FAILURE() << "stray line end";
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

}  // namespace fixtures
