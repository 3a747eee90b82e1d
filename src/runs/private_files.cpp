/*
 * Asks the library for the temporary folder, passing any failure back as its message in why.
 */
#include "runs/private_files.h"

#include <system_error>

namespace tesmar::runs {

std::optional<fs::path> TemporaryFolder(std::string& why) {
  std::error_code error;
  fs::path folder = fs::temp_directory_path(error);
  if (!error) return folder;
  why = error.message();
  return std::nullopt;
}

}  // namespace tesmar::runs
