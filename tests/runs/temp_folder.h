// The shared run logic's tests: temporary folders and reading files back.
#pragma once

#include "../support/temp_folder.h"

namespace tesmar::runs::testing {

namespace fs = std::filesystem;

using test_support::ReadAll;
using TempFolder = test_support::TempFolder;

}  // namespace tesmar::runs::testing
