#include "common/files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "common/file_system.h"
#include "common/new_file.h"
#include "common/strings.h"
#include "common/text_codec.h"

namespace tesmar {

namespace {

constexpr std::size_t kCopyBlock = 4096;

bool IsBlankPath(const fs::path& path) { return StrNoBlank(TextFromPath(path)).empty(); }

// Writes all the bytes to the descriptor; false with errno set on failure.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const auto written =
        ::write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;  // nothing written, and no reason given
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Copies the whole of the open file `in` into `out`.
bool CopyBytes(int in, int out, std::string& why) {
  std::vector<char> block(kCopyBlock);
  for (std::uint64_t offset = 0;; offset += block.size()) {
    const int64_t read = ReadFileAt(in, offset, block.data(), block.size());
    if (read < 0 || !WriteAll(out, block.data(), static_cast<std::size_t>(read))) {
      why = std::strerror(errno);
      return false;
    }
    if (static_cast<std::size_t>(read) < block.size()) return true;
  }
}

}  // namespace

fs::path AddPathDelimiter(const fs::path& path) {
  auto text = path.native();
  if (!text.empty() && (text.back() == '\\' || text.back() == '/')) return path;
  text.push_back(fs::path::preferred_separator);
  return fs::path(text);
}

fs::path FolderOf(const fs::path& path) {
  if (IsBlankPath(path)) return {};
  // A bare file name lies in the current folder, not in the root that a
  // delimiter alone would name.
  if (path.parent_path().empty()) return fs::path(".") / "";
  return AddPathDelimiter(path.parent_path());
}

fs::path FileNameOf(const fs::path& path) {
  if (IsBlankPath(path)) return {};
  return path.filename();
}

std::u16string ExtOf(const fs::path& path) {
  if (path.empty()) return {};
  return StrLower(TextFromPath(path.extension()));
}

fs::path ChangeExt(const fs::path& path, const std::u16string& ext) {
  if (path.empty()) return {};
  fs::path out = path;
  out.replace_extension();
  out += PathFromText(ext);
  return out;
}

bool FileExistsSafe(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

bool FolderExistsSafe(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool MakeFolders(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code error;
  fs::create_directories(path, error);
  return !error && fs::is_directory(path, error);
}

bool DeleteFileSafe(const fs::path& path) {
  std::error_code error;
  if (path.empty() || fs::is_directory(path, error)) return false;
  return fs::remove(path, error) && !error;
}

bool RemoveFolderSafe(const fs::path& path) {
  std::error_code error;
  if (path.empty() || !fs::is_directory(path, error)) return false;
  return fs::remove(path, error) && !error;
}

bool CopyFileWithTimes(const fs::path& src, const fs::path& dst) {
  // The source's times as they were before reading it touched the access time.
  FileTimes source;
  if (dst.empty() || !ReadFileTimes(src, source)) return false;
  const int in = OpenFileDescriptorForReading(src);
  if (in < 0) return false;
  std::string why;
  const bool copied = WriteNewFile(
      dst, [in](int out, std::string& reason) { return CopyBytes(in, out, reason); }, why,
      [&source](const fs::path& temporary, std::string& reason) {
        if (WriteFileTimes(temporary, source)) return true;
        reason = "its times could not be set";
        return false;
      });
  CloseFile(in);
  return copied;
}

bool WriteStandardOutput(const char* program, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (written && std::fflush(stdout) == 0) return true;
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, std::strerror(errno));
  return false;
}

bool ReadFileBytes(const fs::path& path, std::string& bytes) {
  std::string ignored;
  return ReadFileBytes(path, bytes, ignored);
}

bool ReadFileBytes(const fs::path& path, std::string& bytes, std::string& why) {
  auto fail = [&why](std::string reason) {
    why = std::move(reason);
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::strerror(errno));
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return fail(error.message());
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return fail("not enough memory for its " + std::to_string(size) + " bytes");
  }
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (in.bad()) return fail(std::strerror(errno));
  if (static_cast<std::size_t>(in.gcount()) != size) return fail("it became shorter while it was read");
  return true;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* why) {
  std::string reasonOfFailure;
  const bool written = ReplaceWithNewFile(
      path,
      [bytes](int fd, std::string& reason) {
        if (WriteAll(fd, bytes.data(), bytes.size())) return true;
        reason = std::strerror(errno);
        return false;
      },
      reasonOfFailure);
  if (!written && why != nullptr) *why = reasonOfFailure;
  return written;
}

}  // namespace tesmar
