// The platform layer on Linux: arguments and names as the bytes they are,
// /proc for the program's own file, POSIX calls for times and new files.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "common/huge_page_heap.h"
#include "common/platform.h"
#include "common/text_codec.h"

namespace tesmar {

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * kNanosecondsPerSecond + t.tv_nsec;
}

struct timespec Timespec(int64_t nanoseconds) {
  struct timespec t {};
  t.tv_sec = static_cast<time_t>(nanoseconds / kNanosecondsPerSecond);
  t.tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond);
  if (t.tv_nsec < 0) {
    t.tv_nsec += kNanosecondsPerSecond;
    --t.tv_sec;
  }
  return t;
}

// Whether the kernel gives huge pages to memory that asks for them.
bool TransparentHugePagesOffered() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  return std::getline(setting, modes) && modes.find("[never]") == std::string::npos;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

void RestartWithHugePageHeap(char** argv) {
#if defined(__GLIBC__)
  constexpr const char* kVariable = "GLIBC_TUNABLES";
  const auto tunables =
      HugePageHeapTunables(std::getenv(kVariable), TransparentHugePagesOffered());
  if (!tunables || ::setenv(kVariable, tunables->c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);  // returns only when it failed: the run goes on as it is
#else
  (void)argv;
#endif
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

bool ReadFileTimes(const std::filesystem::path& path, FileTimes& times) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  times = FileTimes{};
  times.lastAccess = Nanoseconds(status.st_atim);
  times.lastWrite = Nanoseconds(status.st_mtim);
  return true;
}

bool WriteFileTimes(const std::filesystem::path& path, const FileTimes& times) {
  const struct timespec both[2] = {Timespec(times.lastAccess), Timespec(times.lastWrite)};
  return ::utimensat(AT_FDCWD, path.c_str(), both, 0) == 0;
}

int CreateNewFile(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool CloseFile(int fd) { return ::close(fd) == 0; }

bool SyncFile(int fd) { return ::fsync(fd) == 0; }

bool PublishWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // File systems without the flag (some network ones) still make hard links,
  // which never replace either.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

int OpenFileDescriptorForReading(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

bool RegularFileSize(int fd, std::uint64_t& size) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  size = static_cast<std::uint64_t>(status.st_size);
  return true;
}

int64_t ReadFileAt(int fd, std::uint64_t offset, char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<int64_t>(done);
}

std::FILE* OpenFileForReading(const std::filesystem::path& path) {
  return std::fopen(path.c_str(), "rb");
}

}  // namespace tesmar
