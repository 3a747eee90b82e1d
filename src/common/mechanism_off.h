// Temporary, for measuring: TESMAR_OFF=name[,name...] switches the named
// speed or memory mechanisms off, one at a time, without changing output.
#pragma once

#include <cstdlib>
#include <cstring>

namespace tesmar {

inline bool MechanismOff(const char* name) {
  const char* off = std::getenv("TESMAR_OFF");
  if (off == nullptr) return false;
  const std::size_t n = std::strlen(name);
  for (const char* p = off; (p = std::strstr(p, name)) != nullptr; p += n) {
    if ((p == off || p[-1] == ',') && (p[n] == '\0' || p[n] == ',')) return true;
  }
  return false;
}

}  // namespace tesmar
