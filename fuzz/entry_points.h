// The entry points that the fuzzing targets and the regression test of stored
// inputs share: each takes the raw bytes of one input and returns what went
// wrong, empty when every promise held. A crash, a hang or a leak shows in the
// tools that run them (libFuzzer, the sanitizers, the test's time limit).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/settings_file.h"

namespace tesmar::fuzz {

// The SFC reader on the bytes, once as Shift-JIS and once as UTF-8, and the
// JSON dump of each model.
std::string CheckSfcReader(std::string_view bytes);

// The settings a conversion input selects: drawn from its last bytes, so that
// the whole input stays an SFC file and appending bytes changes the settings.
SettingsFields SettingsFromInput(std::string_view bytes);

// The whole conversion of the bytes as an SFC file with the settings of
// SettingsFromInput, written to memory; the image must be written and read
// back by the strict JWW reader.
std::string CheckConversion(std::string_view bytes);

// The JWW reader of jwwdump, and the JSON dump and summary of what it read.
std::string CheckJwwReader(std::string_view bytes);

// The settings-file reader of both programs: decoding, the 28 lines applied
// to the converter's defaults, and each line written again.
std::string CheckSettingsReader(std::string_view bytes);

}  // namespace tesmar::fuzz
