// Room made ahead in the heap of the helper threads.
//
// glibc gives every thread but the first a heap of its own and grows it only
// as far as each allocation needs: a system call and a page fault for every
// 4 KB the thread fills, on small pages, where the first thread's heap grows
// in large steps on huge pages (huge_page_heap.h). A thread started after
// another has ended takes over that one's heap, so the helper threads of a
// conversion, started one after the other, share one. Room made in it by the
// first of them, while it is still empty, serves the parts of the model and
// of the document that the later ones build. (Made by a later one, in a heap
// in use, the huge pages did not take in measurements: the faults stayed.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tesmar {

// Grows the calling thread's heap by about `bytes` (at most kMaxThreadHeapRoom)
// in a few large steps and asks for huge pages over that room; nothing stays
// allocated and the room is not filled. Nothing happens outside glibc.
void ReserveThreadHeap(std::size_t bytes);

// Room made at most: a glibc thread heap holds 64 MB in all.
inline constexpr std::size_t kMaxThreadHeapRoom = std::size_t{48} << 20;

// The whole 2 MB pages inside the runs of adjacent blocks, as (start, length):
// blocks of `blockBytes` in the order they were allocated, a block adjacent to
// the one before when it starts within `slack` bytes after that one's end.
std::vector<std::pair<std::uintptr_t, std::size_t>> HugePagesInRuns(
    const std::vector<std::uintptr_t>& blocks, std::size_t blockBytes, std::size_t slack);

}  // namespace tesmar
