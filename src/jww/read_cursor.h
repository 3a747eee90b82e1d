// A little-endian read cursor over bytes in memory with a sticky error: after
// the first failure every read gives 0 and the error keeps the offset and the
// reason of that first failure, so a run of reads is checked once.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tesmar {

class ReadCursor {
 public:
  explicit ReadCursor(std::string_view bytes) : bytes_(bytes) {}

  uint8_t U8() { return static_cast<uint8_t>(Little(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  double F64() {
    const uint64_t bits = Little(8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // The next n bytes, or empty (and failed) when fewer are left.
  std::string_view Bytes(size_t n) {
    if (!Need(n)) return {};
    const std::string_view out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
  }

  // Records a failure at the current offset unless one is recorded already.
  void Fail(std::string reason) {
    if (ok_) {
      ok_ = false;
      errorOffset_ = pos_;
      error_ = std::move(reason);
    }
  }

  bool ok() const { return ok_; }
  size_t offset() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }
  size_t errorOffset() const { return errorOffset_; }
  const std::string& error() const { return error_; }

 private:
  bool Need(size_t n) {
    if (!ok_) return false;
    if (remaining() < n) {
      Fail("unexpected end of file: " + std::to_string(n) + " bytes needed, " +
           std::to_string(remaining()) + " left");
      return false;
    }
    return true;
  }
  uint64_t Little(int width) {
    if (!Need(static_cast<size_t>(width))) return 0;
    uint64_t v = 0;
    for (int i = 0; i < width; ++i)
      v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += static_cast<size_t>(width);
    return v;
  }

  std::string_view bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
  size_t errorOffset_ = 0;
  std::string error_;
};

}  // namespace tesmar
