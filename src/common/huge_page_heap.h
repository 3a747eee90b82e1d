// The C library's heap on transparent huge pages. A conversion fills hundreds
// of megabytes in small blocks; with the heap on huge pages the kernel maps
// that memory 2 MB at a time instead of 4 KB, which saves a large part of the
// run's time in page faults. glibc takes the setting from its GLIBC_TUNABLES
// variable only when a program starts, so the converter starts itself again,
// once, with the setting added (RestartWithHugePageHeap below, in
// huge_page_heap_linux.cpp and huge_page_heap_windows.cpp).
#pragma once

#include <optional>
#include <string>

namespace tesmar {

// The GLIBC_TUNABLES value to restart with, given the current one (null when
// unset); none when the heap setting is there already (from the restart or
// from the user, whose choice stands) or the system offers no huge pages.
std::optional<std::string> HugePageHeapTunables(const char* current, bool hugePagesOffered);

// Starts the running program again with the same arguments, once, with the
// C library's heap on transparent huge pages; returns when
// there is nothing to do or the restart fails. Nothing where the system has
// no such setting.
void RestartWithHugePageHeap(char** argv);

}  // namespace tesmar
