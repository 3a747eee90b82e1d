/*
 * Makes the converter's log file with mkstemp in the temporary folder and closes its descriptor,
 * so only the path is returned; empty on any failure.
 */
#include <stdlib.h>
#include <unistd.h>

#include "runs/converter_run.h"

namespace tesmar::runs {

fs::path CreatePrivateTempFile() {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  if (error) return {};
  std::string pattern = (folder / "tesmar-log-XXXXXX").native();
  const int fd = mkstemp(pattern.data());  // 0600, made here and nowhere else
  if (fd < 0) return {};
  close(fd);
  return fs::path(pattern);
}

}  // namespace tesmar::runs
