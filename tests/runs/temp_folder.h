// The shared run logic's tests: temporary folders and reading files back.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "../support/temp_folder.h"

namespace tesmar::runs::testing {

namespace fs = std::filesystem;
using TempFolder = test_support::TempFolder;

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tesmar::runs::testing
