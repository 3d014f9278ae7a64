#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <span>
#include <vector>

// Random series for holding the commands to the exact reference, each kind aimed at an edge of
// the estimates that decide most steps (analysis/estimates.h).
namespace series {

// Random draws from a fixed seed, so that a failing series is found again by its kind and index.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}
  double Real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(engine_);
  }
  int Whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool OneIn(int n) { return Whole(1, n) == 1; }
  double Sign() { return OneIn(2) ? 1 : -1; }

 private:
  std::mt19937_64 engine_;
};

// A series as its loader gives it: values[k] for k = 1 to n, where values[1] to values[n - 1]
// are points 2 to n and values[n] lies just past the series. Point 1 is always 0, and point 2 is
// 0 too, as in both data sets, unless a kind says otherwise.
using Values = std::vector<double>;

// The value count units in the last place away from v (count may be negative).
double Nudged(double v, int count);

// The series of thinning step 2 whose thinned steps have the slopes that `v` has with a step of
// 1 (which keeps no point): the values of v doubled, at the odd points (fixtures::ThinnedByTwo).
// v unchanged when it has fewer than four points.
Values ThinnedByTwo(const Values& v);

// v rounded to thousandths, as the data sets are.
double Thousandths(double v);

struct Kind {
  const char* name;
  Values (*make)(Draw& draw, int n);
};

inline void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

// Every kind, in a fixed order: a kind's place in it seeds its draws.
std::span<const Kind> Kinds();

// The kinds built with care for one edge each (series_edges.cpp).
Values SumsOnHalves(Draw& draw, int n);
Values TenthApart(Draw& draw, int n);
Values FaultsOnlyExactSlopesMeet(Draw& draw, int n);
Values SteepSteps(Draw& draw, int n);

}  // namespace series
