#include "jww/byte_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace tesmar {

ByteSink::ByteSink() { buffer_.reserve(kChunkSize + 16); }

void ByteSink::PutF64(double v) {
  // Non-finite numbers are never written: whatever set them, the file gets 0.
  if (!std::isfinite(v)) v = 0.0;
  uint64_t bits;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  PutLittleEndian(bits, 8);
}

void ByteSink::PutBytes(std::string_view bytes) {
  buffer_.append(bytes);
  FlushIfFull();
}

bool ByteSink::Flush() {
  if (ok_ && !buffer_.empty()) ok_ = Drain(buffer_);
  drained_ += buffer_.size();
  buffer_.clear();
  return ok_;
}

bool MemoryByteSink::Drain(std::string_view bytes) {
  bytes_.append(bytes);
  return true;
}

bool FileDescriptorSink::Drain(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      errno_ = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace tesmar
