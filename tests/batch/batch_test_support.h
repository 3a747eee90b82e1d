// Helpers of the batch tests: a fresh temporary folder per test and small files.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/temp_folder.h"

namespace tesmar::batch::testing {

namespace fs = std::filesystem;

using TempFolder = test_support::TempFolder;

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tesmar::batch::testing
