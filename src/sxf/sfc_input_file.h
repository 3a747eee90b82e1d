// The SFC file open for reading through one descriptor, read at given
// offsets: the line-end detection, the reading in one go and the two halves
// all read the file that was opened, whatever happens to its name meanwhile.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "common/file_system.h"

namespace tesmar {

class SfcInputFile {
 public:
  SfcInputFile() = default;
  ~SfcInputFile() { Close(); }
  SfcInputFile(SfcInputFile&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}
  SfcInputFile& operator=(SfcInputFile&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
      size_ = other.size_;
    }
    return *this;
  }
  SfcInputFile(const SfcInputFile&) = delete;
  SfcInputFile& operator=(const SfcInputFile&) = delete;

  // Opens a regular file; false with why set otherwise.
  bool Open(const std::filesystem::path& path, std::string& why) {
    Close();
    fd_ = OpenFileDescriptorForReading(path);
    if (fd_ >= 0 && RegularFileSize(fd_, size_)) return true;
    why = std::strerror(errno);
    Close();
    return false;
  }

  void Close() {
    if (fd_ >= 0) CloseFile(fd_);
    fd_ = -1;
    size_ = 0;
  }

  bool is_open() const { return fd_ >= 0; }
  // The size when the file was opened.
  std::uint64_t size() const { return size_; }

  // Up to `count` bytes from `offset` on, fewer only at the end of the file;
  // -1 with errno set on a read error. Safe from several threads at once.
  int64_t ReadAt(std::uint64_t offset, char* data, std::size_t count) const {
    return ReadFileAt(fd_, offset, data, count);
  }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace tesmar
