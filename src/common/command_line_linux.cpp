// The command line and path names on Linux: arguments and names as the bytes
// they are, /proc for the program's own file.
#include <system_error>

#include "common/command_line.h"
#include "common/text_codec.h"

namespace tesmar {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

std::filesystem::path OwnProgramFile(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  return std::filesystem::absolute(argv0, error);
}

std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::string(text));
}

std::string Utf8FromPath(const std::filesystem::path& path) { return path.string(); }

std::filesystem::path PathFromText(std::u16string_view text) {
  return std::filesystem::path(EncodeUtf8(text));
}

std::u16string TextFromPath(const std::filesystem::path& path) {
  return DecodeUtf8(path.string());
}

}  // namespace tesmar
