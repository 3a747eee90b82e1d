#include "common/thread_heap.h"

#include <gtest/gtest.h>

#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tesmar {
namespace {

constexpr std::uintptr_t kMB = std::uintptr_t{1} << 20;

struct RunsCase {
  const char* name;
  std::vector<std::uintptr_t> blocks;
  std::vector<std::pair<std::uintptr_t, std::size_t>> pages;
};

TEST(ThreadHeapTest, HugePagesLieWhollyInsideRunsOfAdjacentBlocks) {
  const std::size_t block = kMB;  // with up to 64 bytes between blocks
  const RunsCase cases[] = {
      {"no blocks", {}, {}},
      {"one run over two pages, ends rounded inward",
       {3 * kMB, 4 * kMB + 16, 5 * kMB + 32, 6 * kMB + 48},
       {{4 * kMB, 2 * kMB}}},
      {"a run shorter than a huge page", {10 * kMB + 1}, {}},
      {"a gap ends the run",
       {2 * kMB, 3 * kMB, 6 * kMB, 7 * kMB, 8 * kMB},
       {{2 * kMB, 2 * kMB}, {6 * kMB, 2 * kMB}}},
      {"a block before the one before starts a run",
       {8 * kMB, 9 * kMB, 2 * kMB, 3 * kMB},
       {{8 * kMB, 2 * kMB}, {2 * kMB, 2 * kMB}}},
      {"more than the slack between blocks", {2 * kMB, 3 * kMB + 65, 4 * kMB + 130}, {}},
  };
  for (const RunsCase& c : cases) {
    EXPECT_EQ(HugePagesInRuns(c.blocks, block, 64), c.pages) << c.name;
  }
}

TEST(ThreadHeapTest, ReservingLeavesNothingAllocatedAndTheHeapUsable) {
  std::thread([] {
#if defined(__GLIBC__)
    delete new int(0);  // the thread's own allocator state is made by its first allocation
    const std::size_t before = mallinfo2().uordblks;
#endif
    ReserveThreadHeap(8 << 20);
#if defined(__GLIBC__)
    // Less than one of the blocks it takes: the rest is the heap's bookkeeping.
    EXPECT_LT(mallinfo2().uordblks, before + (64 << 10));
#endif
    std::vector<std::vector<char>> blocks;
    for (int i = 0; i < 1000; ++i) blocks.emplace_back(4096, static_cast<char>(i));
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(blocks[i][4095], static_cast<char>(i));
  }).join();
}

}  // namespace
}  // namespace tesmar
