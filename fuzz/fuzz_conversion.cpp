// libFuzzer target: the whole conversion from SFC bytes to a JWW image in memory.
#include <cstdint>

#include "fuzz/entry_points.h"
#include "fuzz/fuzz_target.h"

TESMAR_FUZZ_TARGET(tesmar::fuzz::CheckConversion)
