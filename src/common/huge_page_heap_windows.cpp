#include "common/huge_page_heap.h"

namespace tesmar {

void RestartWithHugePageHeap(char**) {}  // the Windows heap has no such setting

}  // namespace tesmar
