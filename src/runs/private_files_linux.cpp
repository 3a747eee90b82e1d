// Private files and folders on Linux: mkstemp and mkdtemp, which make them
// with a name of their own for this user alone (0600, 0700).
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runs/private_files.h"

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

std::optional<fs::path> MakePrivateFolder(std::string& why) {
  const std::optional<fs::path> temporary = TemporaryFolder(why);
  if (!temporary) return std::nullopt;
  const fs::path& base = *temporary;
  std::string pattern = (base / "tesmar-batch-XXXXXX").native();
  if (mkdtemp(pattern.data()) == nullptr) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  return fs::path(pattern);
}

}  // namespace tesmar::runs
