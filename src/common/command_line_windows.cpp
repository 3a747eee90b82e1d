// The command line and path names on Windows: the UTF-16 command line and
// paths, the program's own file from GetModuleFileNameW.
#include <windows.h>
#include <shellapi.h>

#include <system_error>

#include "common/command_line.h"
#include "common/text_codec.h"

namespace tesmar {

namespace {

std::u16string TextFromWide(const wchar_t* text) {
  std::u16string out;
  for (; *text != L'\0'; ++text) out.push_back(static_cast<char16_t>(*text));
  return out;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) {
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
  }
  for (int i = 1; i < count; ++i) arguments.push_back(EncodeUtf8(TextFromWide(wide[i])));
  LocalFree(wide);
  return arguments;
}

std::filesystem::path OwnProgramFile(const char* argv0) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 8; ++attempt) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) break;
    if (n < buffer.size()) return std::filesystem::path(buffer.substr(0, n));
    buffer.assign(buffer.size() * 2, L'\0');
  }
  std::error_code error;
  return std::filesystem::absolute(PathFromUtf8(argv0), error);
}

std::filesystem::path PathFromUtf8(std::string_view text) { return PathFromText(DecodeUtf8(text)); }

std::string Utf8FromPath(const std::filesystem::path& path) {
  return EncodeUtf8(TextFromPath(path));
}

std::filesystem::path PathFromText(std::u16string_view text) {
  return std::filesystem::path(std::wstring(text.begin(), text.end()));
}

std::u16string TextFromPath(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  return std::u16string(wide.begin(), wide.end());
}

}  // namespace tesmar
