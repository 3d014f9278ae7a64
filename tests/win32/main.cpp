#include <gtest/gtest.h>

#include <cstring>

#include "fault_support.h"

// The test program doubles as the other process of the sharing tests.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], win32_faults::kHoldArgument) == 0) {
    return win32_faults::HoldForWriting(argv[2]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
