// Allocator for the few very large buffers of the reader (the text of all
// lines). Blocks of 2 MB and more are aligned to 2 MB; smaller blocks come
// from the ordinary heap. Parts of a block that will not be read again can be
// given back early, in whole 2 MB pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tesmar {

template <class T>
struct LargeBufferAllocator {
  using value_type = T;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  LargeBufferAllocator() = default;
  template <class U>
  LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kHugePage) return std::allocator<T>().allocate(n);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    // The aligned operator new rather than std::aligned_alloc, which the
    // Windows C runtime lacks; it throws std::bad_alloc itself.
    void* p = ::operator new(rounded, std::align_val_t{kHugePage});
    return static_cast<T*>(p);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kHugePage) {
      std::allocator<T>().deallocate(p, n);
    } else {
      ::operator delete(p, std::align_val_t{kHugePage});
    }
  }

  // Gives the memory of the whole 2 MB pages in [from, to) back to the system
  // while the block stays allocated; what they held is lost (they read as
  // zeros if touched again). Returns where a later call for what follows
  // should begin: the end of the pages given back, or from when none was
  // whole. Only where the system offers this; elsewhere nothing happens.
  static const T* DiscardPages(const T* from, const T* to) {
#if defined(__linux__) && defined(MADV_DONTNEED)
    const auto first = (reinterpret_cast<std::uintptr_t>(from) + kHugePage - 1) / kHugePage;
    const auto last = reinterpret_cast<std::uintptr_t>(to) / kHugePage;
    if (from >= to || first >= last) return from;
    auto* begin = reinterpret_cast<void*>(first * kHugePage);
    if (::madvise(begin, (last - first) * kHugePage, MADV_DONTNEED) != 0) return from;
    return reinterpret_cast<const T*>(last * kHugePage);
#else
    (void)to;
    return from;
#endif
  }

  template <class U>
  bool operator==(const LargeBufferAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace tesmar
