// libFuzzer target: the settings-file reader.
#include <cstdint>

#include "fuzz/entry_points.h"
#include "fuzz/fuzz_target.h"

TESMAR_FUZZ_TARGET(tesmar::fuzz::CheckSettingsReader)
