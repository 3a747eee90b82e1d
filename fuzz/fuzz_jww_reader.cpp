// libFuzzer target: the JWW reader of jwwdump.
#include <cstdint>

#include "fuzz/entry_points.h"
#include "fuzz/fuzz_target.h"

TESMAR_FUZZ_TARGET(tesmar::fuzz::CheckJwwReader)
