/*
 * Builds the GLIBC_TUNABLES value that puts glibc's heap on huge pages, keeping any tunables
 * already set.
 */
#include "common/huge_page_heap.h"

#include <string_view>

namespace tesmar {

std::optional<std::string> HugePageHeapTunables(const char* current, bool hugePagesOffered) {
  constexpr std::string_view kSetting = "glibc.malloc.hugetlb=1";
  const std::string_view value = current != nullptr ? current : "";
  if (!hugePagesOffered || value.find("glibc.malloc.hugetlb=") != std::string_view::npos)
    return std::nullopt;
  // Appended after a colon: "a=1" becomes "a=1:glibc.malloc.hugetlb=1".
  return value.empty() ? std::string(kSetting) : std::string(value) + ":" + std::string(kSetting);
}

}  // namespace tesmar
