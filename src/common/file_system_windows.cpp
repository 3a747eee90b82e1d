// Files on Windows: all three file times through the Win32 file-time calls,
// new files opened in binary mode, reading at offsets with a position per call.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "common/file_system.h"

namespace tesmar {

namespace {

// FILETIME counts 100-nanosecond ticks since 1601-01-01 UTC.
constexpr int64_t kTicksFrom1601To1970 = 116444736000000000;
constexpr int64_t kNanosecondsPerTick = 100;

int64_t Nanoseconds(const FILETIME& t) {
  const int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) |
                                             t.dwLowDateTime);
  return (ticks - kTicksFrom1601To1970) * kNanosecondsPerTick;
}

FILETIME FileTime(int64_t nanoseconds) {
  const auto ticks = static_cast<uint64_t>(nanoseconds / kNanosecondsPerTick + kTicksFrom1601To1970);
  FILETIME t;
  t.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return t;
}

struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() { CloseHandle(handle); }
};

}  // namespace

bool ReadFileTimes(const std::filesystem::path& path, FileTimes& times) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
  times.creation = Nanoseconds(data.ftCreationTime);
  times.lastAccess = Nanoseconds(data.ftLastAccessTime);
  times.lastWrite = Nanoseconds(data.ftLastWriteTime);
  times.hasCreation = true;
  return true;
}

bool WriteFileTimes(const std::filesystem::path& path, const FileTimes& times) {
  const HANDLE handle = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const HandleCloser closer{handle};
  const FILETIME access = FileTime(times.lastAccess);
  const FILETIME write = FileTime(times.lastWrite);
  const FILETIME creation = FileTime(times.creation);
  return SetFileTime(handle, times.hasCreation ? &creation : nullptr, &access, &write) != 0;
}

int CreateNewFile(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}

bool CloseFile(int fd) { return _close(fd) == 0; }

bool SyncFile(int fd) { return _commit(fd) == 0; }

bool PublishWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0) return true;
  const DWORD error = GetLastError();
  errno = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? EEXIST
          : error == ERROR_ACCESS_DENIED                              ? EACCES
                                                                      : EIO;
  return false;
}

// MOVEFILE_WRITE_THROUGH has flushed the name already.
bool SyncFolder(const std::filesystem::path&) { return true; }

int OpenFileDescriptorForReading(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool RegularFileSize(int fd, std::uint64_t& size) {
  struct _stat64 status {};
  if (_fstat64(fd, &status) != 0) return false;
  if ((status.st_mode & _S_IFMT) != _S_IFREG) {
    errno = (status.st_mode & _S_IFMT) == _S_IFDIR ? EISDIR : EINVAL;
    return false;
  }
  size = static_cast<std::uint64_t>(status.st_size);
  return true;
}

int64_t ReadFileAt(int fd, std::uint64_t offset, char* data, std::size_t size) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  std::size_t done = 0;
  while (done < size) {
    // A position of its own per call, so two threads can read one handle.
    OVERLAPPED at{};
    const std::uint64_t position = offset + done;
    at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
    DWORD got = 0;
    if (ReadFile(handle, data + done, want, &got, &at) == 0) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      errno = EIO;
      return -1;
    }
    if (got == 0) break;
    done += got;
  }
  return static_cast<int64_t>(done);
}

std::FILE* OpenFileForReading(const std::filesystem::path& path) {
  return _wfopen(path.c_str(), L"rb");
}

}  // namespace tesmar
