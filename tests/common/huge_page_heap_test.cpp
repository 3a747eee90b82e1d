// When the converter restarts itself with the heap on huge pages, and with
// which GLIBC_TUNABLES value.
#include "common/huge_page_heap.h"

#include <gtest/gtest.h>

namespace tesmar {
namespace {

TEST(HugePageHeap, TheSettingIsAddedOnceAndTheUsersStands) {
  const struct {
    const char* current;
    bool offered;
    std::optional<std::string> restartWith;
  } cases[] = {
      {nullptr, true, "glibc.malloc.hugetlb=1"},
      {"", true, "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.arena_max=2", true, "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=1", true, std::nullopt},  // after the restart
      {"glibc.malloc.hugetlb=0", true, std::nullopt},  // the user's choice
      {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", true, std::nullopt},
      {nullptr, false, std::nullopt},  // no huge pages on this system
      {"glibc.malloc.arena_max=2", false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HugePageHeapTunables(c.current, c.offered), c.restartWith)
        << (c.current ? c.current : "(unset)") << (c.offered ? "" : ", not offered");
  }
}

}  // namespace
}  // namespace tesmar
