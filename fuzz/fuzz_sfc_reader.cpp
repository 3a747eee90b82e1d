// libFuzzer target: the SFC reader on raw bytes, in both encodings.
#include <cstdint>

#include "fuzz/entry_points.h"
#include "fuzz/fuzz_target.h"

TESMAR_FUZZ_TARGET(tesmar::fuzz::CheckSfcReader)
