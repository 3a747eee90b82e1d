// Helpers of the batch tests: a fresh temporary folder per test and small files.
#pragma once

#include "../support/temp_folder.h"

namespace tesmar::batch::testing {

namespace fs = std::filesystem;

using test_support::ReadAll;
using TempFolder = test_support::TempFolder;

}  // namespace tesmar::batch::testing
