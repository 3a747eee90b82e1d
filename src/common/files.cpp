#include "common/files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <system_error>

#include "common/platform.h"
#include "common/strings.h"
#include "common/text_codec.h"

namespace tesmar {

namespace {

constexpr std::size_t kCopyBlock = 4096;

bool IsBlankPath(const fs::path& path) { return StrNoBlank(TextFromPath(path)).empty(); }

// A name beside `target` that no other run uses: target + ".tmp-" + random digits.
fs::path TemporaryBeside(const fs::path& target) {
  static std::mt19937_64 generator{std::random_device{}()};
  fs::path temp = target;
  temp += ".tmp-" + std::to_string(generator() % 1000000000ULL);
  return temp;
}

bool WriteAll(std::ofstream& out, const char* data, std::size_t size) {
  out.write(data, static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

// Puts the finished copy at dst unless a file is already there. A hard link
// does this in one step; where the file system has no hard links (FAT, some
// network shares) the bytes are copied once more into a newly created file.
bool PublishWithoutOverwriting(const fs::path& temp, const fs::path& dst,
                               const FileTimes& source) {
  std::error_code error;
  fs::create_hard_link(temp, dst, error);
  if (!error) return true;
  if (error == std::errc::file_exists || fs::exists(dst)) return false;
  error.clear();
  // copy_file without options refuses an existing target.
  const bool copied = fs::copy_file(temp, dst, fs::copy_options::none, error) && !error;
  if (copied && WriteFileTimes(dst, source)) return true;
  if (copied) fs::remove(dst, error);
  return false;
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
  std::ifstream in(src, std::ios::binary);
  if (!in) return false;
  const fs::path temp = TemporaryBeside(dst);
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    ok = static_cast<bool>(out);
    char block[kCopyBlock];
    while (ok && in) {
      in.read(block, sizeof block);
      if (in.gcount() > 0) ok = WriteAll(out, block, static_cast<std::size_t>(in.gcount()));
    }
    ok = ok && in.eof();
    out.close();
    ok = ok && !out.fail();
  }
  std::error_code error;
  if (ok) ok = WriteFileTimes(temp, source);
  if (ok) ok = PublishWithoutOverwriting(temp, dst, source);
  fs::remove(temp, error);
  return ok;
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

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  if (path.empty()) return false;
  const fs::path temp = TemporaryBeside(path);
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    ok = out && WriteAll(out, bytes.data(), bytes.size());
    out.close();
    ok = ok && !out.fail();
  }
  std::error_code error;
  if (ok) {
    fs::rename(temp, path, error);
    ok = !error;
  }
  if (!ok) fs::remove(temp, error);
  return ok;
}

}  // namespace tesmar
