// A little-endian byte sink: every typed write of the JWW writer goes through
// here. Bytes collect in a buffer and are handed on in large chunks, to memory
// or to a file descriptor. A failed hand-over is sticky: later writes are
// dropped and ok() stays false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tesmar {

class ByteSink {
 public:
  virtual ~ByteSink() = default;

  void PutU8(uint8_t v) {
    buffer_.push_back(static_cast<char>(v));
    FlushIfFull();
  }
  void PutU16(uint16_t v) { PutLittleEndian(v, 2); }
  void PutU32(uint32_t v) { PutLittleEndian(v, 4); }
  void PutI32(int32_t v) { PutLittleEndian(static_cast<uint32_t>(v), 4); }
  void PutF64(double v);
  void PutBytes(std::string_view bytes);

  // Hands on what is buffered; false when this or an earlier hand-over failed.
  bool Flush();
  bool ok() const { return ok_; }
  // Bytes accepted so far (handed on or buffered).
  uint64_t Position() const { return drained_ + buffer_.size(); }

 protected:
  ByteSink();
  // Stores bytes at the destination; false on failure.
  virtual bool Drain(std::string_view bytes) = 0;

 private:
  static constexpr size_t kChunkSize = 1 << 16;

  void PutLittleEndian(uint64_t v, int width) {
    char bytes[8];
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    buffer_.append(bytes, static_cast<size_t>(width));
    FlushIfFull();
  }
  void FlushIfFull() {
    if (buffer_.size() >= kChunkSize) Flush();
  }

  std::string buffer_;
  uint64_t drained_ = 0;
  bool ok_ = true;
};

// Keeps everything in memory; for tests and for measuring.
class MemoryByteSink final : public ByteSink {
 public:
  // All bytes written so far.
  const std::string& bytes() {
    Flush();
    return bytes_;
  }

 protected:
  bool Drain(std::string_view bytes) override;

 private:
  std::string bytes_;
};

// Writes to an open file descriptor, which it does not own.
class FileDescriptorSink final : public ByteSink {
 public:
  explicit FileDescriptorSink(int fd) : fd_(fd) {}
  // The system error of the write that failed, 0 when none did.
  int WriteErrno() const { return errno_; }

 protected:
  bool Drain(std::string_view bytes) override;

 private:
  int fd_;
  int errno_ = 0;
};

}  // namespace tesmar
