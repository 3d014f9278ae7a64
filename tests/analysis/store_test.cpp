// The store's start: Store{} is all zero bytes, so that the program's store, begun over pages the
// system hands out zeroed without a byte written (rt::MakeInZeroedPages), starts as Store{} does.
// A member given a default value other than zero one day fails here.
#include "analysis/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "runtime/zeroed_pages.h"

namespace {

// Where the first byte other than zero lies, or sizeof(analysis::Store) where there is none.
std::size_t FirstNonZeroByte(const analysis::Store& store) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&store);
  return static_cast<std::size_t>(
      std::find_if(bytes, bytes + sizeof store, [](unsigned char b) { return b != 0; }) - bytes);
}

TEST(Store, ItsValueInitialisedStartIsAllZeroBytes) {
  // Made over bytes that are not zero, so that only what Store{} writes can make them zero; on
  // the heap, as the store is too large for a test thread's stack under Windows.
  const auto raw = std::make_unique<unsigned char[]>(sizeof(analysis::Store));
  std::memset(raw.get(), 0xA5, sizeof(analysis::Store));
  const analysis::Store* store = new (raw.get()) analysis::Store{};
  EXPECT_EQ(FirstNonZeroByte(*store), sizeof(analysis::Store));
  store->~Store();
}

TEST(Store, InZeroedPagesItStartsAsStoreDoesAndTakesWrites) {
  const rt::ZeroedPagesPtr<analysis::Store> store = rt::MakeInZeroedPages<analysis::Store>();
  EXPECT_EQ(FirstNonZeroByte(*store), sizeof(analysis::Store));
  EXPECT_EQ(store->NbPoints, 0);
  EXPECT_EQ(store->TabX[0], 0.0);
  store->NbPoints2 = 7;
  store->scratch.window_hundredths.back() = -1.5;
  EXPECT_EQ(store->NbPoints2, 7);
  EXPECT_EQ(store->scratch.window_hundredths.back(), -1.5);
}

}  // namespace
