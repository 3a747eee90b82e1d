#include "common/thread_heap.h"

#include <algorithm>
#include <cstdlib>

#if defined(__GLIBC__)
#include <sys/mman.h>
#endif

namespace tesmar {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Small enough to come from the thread's heap (glibc maps blocks of 128 KB
// and more on their own), large enough to take the room in a few steps.
constexpr std::size_t kBlock = std::size_t{120} << 10;
// What glibc puts between one block and the next.
constexpr std::size_t kBlockSlack = 64;

}  // namespace

std::vector<std::pair<std::uintptr_t, std::size_t>> HugePagesInRuns(
    const std::vector<std::uintptr_t>& blocks, std::size_t blockBytes, std::size_t slack) {
  std::vector<std::pair<std::uintptr_t, std::size_t>> pages;
  const auto addRun = [&](std::uintptr_t begin, std::uintptr_t end) {
    const std::uintptr_t first = (begin + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t last = end / kHugePage * kHugePage;
    if (first < last) pages.emplace_back(first, last - first);
  };
  std::size_t start = 0;
  for (std::size_t i = 1; i <= blocks.size(); ++i) {
    const std::uintptr_t end = blocks[i - 1] + blockBytes;
    if (i < blocks.size() && blocks[i] >= end && blocks[i] - end <= slack) continue;
    addRun(blocks[start], end);
    start = i;
  }
  return pages;
}

void ReserveThreadHeap(std::size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  std::vector<void*> blocks;
  std::vector<std::uintptr_t> addresses;
  const std::size_t count = std::min(bytes, kMaxThreadHeapRoom) / kBlock;
  blocks.reserve(count);
  addresses.reserve(count);
  // Each block grows the heap by its size at once; only its header is written.
  for (std::size_t i = 0; i < count; ++i) {
    void* block = std::malloc(kBlock);
    if (block == nullptr) break;
    blocks.push_back(block);
    addresses.push_back(reinterpret_cast<std::uintptr_t>(block));
  }
  for (const auto& [start, length] : HugePagesInRuns(addresses, kBlock, kBlockSlack))
    ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);  // a hint only
  // Freed in order, the blocks join into one free area at the heap's end;
  // glibc gives its pages back but leaves the room writable, so the heap
  // grows into it later without a system call.
  for (void* block : blocks) std::free(block);
#else
  (void)bytes;
#endif
}

}  // namespace tesmar
