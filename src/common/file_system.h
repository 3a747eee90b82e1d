// Files through the system's own calls: time stamps, new files created,
// flushed and published without replacing anything, and reading at offsets.
// file_system_linux.cpp and file_system_windows.cpp each implement all of it;
// the build compiles the one of its target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace tesmar {

// The three time stamps of a file in nanoseconds since 1970-01-01 UTC.
// Linux keeps no settable creation time: there hasCreation stays false and
// WriteFileTimes sets the other two.
struct FileTimes {
  int64_t creation = 0;
  int64_t lastAccess = 0;
  int64_t lastWrite = 0;
  bool hasCreation = false;
};
bool ReadFileTimes(const std::filesystem::path& path, FileTimes& times);
bool WriteFileTimes(const std::filesystem::path& path, const FileTimes& times);

// Creates a file that must not exist yet and opens it for writing bytes as
// they are (no newline translation); -1 with errno set on failure.
int CreateNewFile(const std::filesystem::path& path);
// Closes a descriptor from CreateNewFile or OpenFileDescriptorForReading;
// false with errno set on failure.
bool CloseFile(int fd);
// Forces what was written through the descriptor to the disk; false with
// errno set on failure.
bool SyncFile(int fd);
// Gives the closed file `from` the name `to` unless something exists there
// (then false with errno EEXIST, and nothing at `to` is touched); afterwards
// `from` is gone. False with errno set on any other failure.
bool PublishWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
// Forces the folder's entries (a new name in it) to the disk where the system
// needs to be asked; false when it cannot be done.
bool SyncFolder(const std::filesystem::path& folder);

// Opens an existing file for reading bytes; -1 with errno set on failure.
int OpenFileDescriptorForReading(const std::filesystem::path& path);
// The size of an open regular file; false with errno set for anything else
// (EISDIR for a folder) or on failure.
bool RegularFileSize(int fd, std::uint64_t& size);
// Up to `size` bytes from `offset` on, fewer only at the end of the file,
// without moving a position shared with other readers of the descriptor:
// two threads may read one descriptor at once. -1 with errno set on failure.
int64_t ReadFileAt(int fd, std::uint64_t offset, char* data, std::size_t size);
// Opens an existing file for reading bytes; nullptr on failure.
std::FILE* OpenFileForReading(const std::filesystem::path& path);

}  // namespace tesmar
