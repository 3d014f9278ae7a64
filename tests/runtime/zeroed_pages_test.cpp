// Pages the system hands out zeroed, and an object begun over them without a write.
#include "runtime/zeroed_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>

#include <vector>
#endif

namespace {

// Several pages' worth, with a count that a zero start must give as 0.
struct Block {
  std::int32_t count;
  std::array<double, 100000> values;
};

#ifndef _WIN32
// How many of the pages the block spans are in memory, as the kernel reports them.
int ResidentPages(const Block& block) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(&block);
  std::vector<unsigned char> resident((sizeof block + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(begin), sizeof block, resident.data()) != 0) return -1;
  int count = 0;
  for (const unsigned char bits : resident) count += bits & 1;
  return count;
}
#endif

TEST(ZeroedPages, AnObjectBegunOverThemIsZeroUntouchedUntilUsedAndWritable) {
  const rt::ZeroedPagesPtr<Block> block = rt::MakeInZeroedPages<Block>();
#ifndef _WIN32
  // Looked at before anything reads the block: a read maps the system's shared zero page.
  EXPECT_EQ(ResidentPages(*block), 0);
#endif
  EXPECT_EQ(block->count, 0);
  for (const double value : block->values) ASSERT_EQ(value, 0.0);
  block->count = 3;
  block->values.back() = 2.5;
  EXPECT_EQ(block->count, 3);
  EXPECT_EQ(block->values.back(), 2.5);
  EXPECT_EQ(block->values[0], 0.0);
}

TEST(ZeroedPages, EachAllocationHasPagesOfItsOwn) {
  const rt::ZeroedPagesPtr<Block> first = rt::MakeInZeroedPages<Block>();
  const rt::ZeroedPagesPtr<Block> second = rt::MakeInZeroedPages<Block>();
  first->values[5] = 1.0;
  EXPECT_EQ(second->values[5], 0.0);
  EXPECT_NE(first.get(), second.get());
}

}  // namespace
