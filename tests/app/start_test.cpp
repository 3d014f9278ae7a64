// What the window does before its first click: nothing with the store. The store starts all zero
// because the system hands out zeroed pages, not because the program writes zeros, so a window
// that is only shown and painted has not one page of it in memory.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/store.h"
#include "tests/app/window_fixture.h"

namespace {

// How many of the pages the store spans are in memory, as the kernel reports them.
std::size_t ResidentPages(const analysis::Store& store) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(&store) / page * page;
  const auto end = reinterpret_cast<std::uintptr_t>(&store + 1);
  std::vector<unsigned char> resident((end - begin + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0) {
    ADD_FAILURE() << "mincore failed";
    return resident.size();
  }
  return static_cast<std::size_t>(
      std::count_if(resident.begin(), resident.end(), [](unsigned char bits) { return bits & 1; }));
}

TEST_F(WindowTest, StoreIsUntouchedAndAllZeroUntilTheFirstClick) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  QCoreApplication::processEvents();
  const analysis::Store& store = window().store();
  // Looked at before anything reads the store: a read maps the system's shared zero page.
  EXPECT_EQ(ResidentPages(store), 0u);

  const auto* bytes = reinterpret_cast<const unsigned char*>(&store);
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof store, [](unsigned char b) { return b == 0; }));
  EXPECT_EQ(store.NbPoints, 0);
  EXPECT_EQ(store.NbPoints2, 0);

  // The first command writes its series there: the measure sees pages come in.
  Click(window().Btn_Traitement);
  EXPECT_EQ(MemoLines(window()), kJeu1Traitement);
  EXPECT_GT(ResidentPages(store), 0u);
  EXPECT_GT(store.NbPoints, 0);
}

}  // namespace
