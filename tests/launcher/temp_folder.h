// The launcher tests' temporary folders.
#pragma once

#include "../support/temp_folder.h"

namespace tesmar::launcher::testing {

namespace fs = std::filesystem;
using TempFolder = test_support::TempFolder;

}  // namespace tesmar::launcher::testing
