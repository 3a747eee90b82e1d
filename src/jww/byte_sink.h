// A little-endian byte sink: every typed write of the JWW writer goes through
// here. Bytes collect in a buffer and are handed on in large chunks, to memory
// or to a file descriptor. A failed hand-over is sticky: later writes are
// dropped and ok() stays false.
#pragma once

#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tesmar {

class ByteSink {
 public:
  // Typed values written one after the other straight into the buffer, its
  // fill checked once when the record closes: a record of up to kMaxRecord
  // bytes always fits. Nothing else may be written to the sink while one is open.
  class Record {
   public:
    explicit Record(ByteSink& sink) : sink_(sink), at_(sink.buffer_.get() + sink.used_) {}
    ~Record() { sink_.CloseRecord(at_); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    void PutU8(uint8_t v) { PutLittleEndian<1>(v); }
    void PutU16(uint16_t v) { PutLittleEndian<2>(v); }
    void PutU32(uint32_t v) { PutLittleEndian<4>(v); }
    void PutI32(int32_t v) { PutLittleEndian<4>(static_cast<uint32_t>(v)); }
    void PutF64(double v) {
      // Non-finite numbers are never written: whatever set them, the file gets 0.
      PutLittleEndian<8>(std::bit_cast<uint64_t>(std::isfinite(v) ? v : 0.0));
    }

   private:
    template <int Width>
    void PutLittleEndian(uint64_t v) {
      char bytes[Width];
      for (int i = 0; i < Width; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
      std::memcpy(at_, bytes, Width);  // one store, not one per byte
      at_ += Width;
    }

    ByteSink& sink_;
    char* at_;
  };
  static constexpr size_t kMaxRecord = 128;

  virtual ~ByteSink() = default;

  // Single values, each a record of its own.
  void PutU8(uint8_t v) { Record(*this).PutU8(v); }
  void PutU16(uint16_t v) { Record(*this).PutU16(v); }
  void PutU32(uint32_t v) { Record(*this).PutU32(v); }
  void PutI32(int32_t v) { Record(*this).PutI32(v); }
  void PutF64(double v) { Record(*this).PutF64(v); }
  void PutBytes(std::string_view bytes);

  // Hands on what is buffered; false when this or an earlier hand-over failed.
  bool Flush();
  bool ok() const { return ok_; }
  // Bytes accepted so far (handed on or buffered).
  uint64_t Position() const { return drained_ + used_; }

 protected:
  ByteSink();
  // Stores bytes at the destination; false on failure.
  virtual bool Drain(std::string_view bytes) = 0;

 private:
  // The buffer is handed on once it holds a chunk; a record always fits in
  // the room beyond, so its values need no test before them.
  static constexpr size_t kChunkSize = 1 << 16;
  static constexpr size_t kRoom = kChunkSize + kMaxRecord;

  void CloseRecord(const char* end) {
    used_ = static_cast<size_t>(end - buffer_.get());
    assert(used_ < kRoom);
    if (used_ >= kChunkSize) Flush();
  }

  std::unique_ptr<char[]> buffer_;  // kRoom bytes
  size_t used_ = 0;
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

// Keeps everything in memory as the chunks handed on, so that growing never
// copies what is held; for bytes that go to another sink later.
class ChunkedMemorySink final : public ByteSink {
 public:
  // Hands everything written here on to `to`, giving the memory back as it goes.
  void MoveTo(ByteSink& to);

 protected:
  bool Drain(std::string_view bytes) override;

 private:
  std::vector<std::string> chunks_;
};

// Writes to an open file descriptor, which it does not own. Past `budget`
// bytes it writes nothing more and only counts what it is handed, so that
// the writer can say how large the file would have become.
class FileDescriptorSink final : public ByteSink {
 public:
  explicit FileDescriptorSink(int fd, std::uint64_t budget = UINT64_MAX)
      : fd_(fd), budget_(budget) {}
  // The system error of the write that failed, 0 when none did.
  int WriteErrno() const { return errno_; }
  // The bytes handed to the file so far, written or (past the budget) counted.
  std::uint64_t BytesHandedIn() const { return handedIn_; }
  bool PastBudget() const { return handedIn_ > budget_; }

 protected:
  bool Drain(std::string_view bytes) override;

 private:
  int fd_;
  int errno_ = 0;
  std::uint64_t budget_;
  std::uint64_t handedIn_ = 0;
};

}  // namespace tesmar
