// The restart onto huge pages on Linux: glibc's tunables and /proc/self/exe.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "common/huge_page_heap.h"

namespace tesmar {

namespace {

// Whether the kernel gives huge pages to memory that asks for them.
bool TransparentHugePagesOffered() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  return std::getline(setting, modes) && modes.find("[never]") == std::string::npos;
}

}  // namespace

void RestartWithHugePageHeap(char** argv) {
#if defined(__GLIBC__)
  constexpr const char* kVariable = "GLIBC_TUNABLES";
  const auto tunables =
      HugePageHeapTunables(std::getenv(kVariable), TransparentHugePagesOffered());
  if (!tunables || ::setenv(kVariable, tunables->c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);  // returns only when it failed: the run goes on as it is
#else
  (void)argv;
#endif
}

}  // namespace tesmar
