#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/win32/fault_support.h"
#include "tests/win32/kill_child.h"

// The test program doubles as the other process of the sharing and the kill tests.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], win32_faults::kHoldArgument) == 0) {
    return win32_faults::HoldForWriting(argv[2]);
  }
  if (argc == 4 && std::strcmp(argv[1], win32_faults::kKillArgument) == 0) {
    return win32_faults::TraitementKilledAfterWrite(std::atoi(argv[2]), std::atoi(argv[3]));
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
