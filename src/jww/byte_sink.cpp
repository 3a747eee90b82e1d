/*
 * Writes shorter than a chunk are copied into the buffer, which is handed on to Drain once it
 * holds a chunk. Longer writes flush first and then go straight to Drain, so byte order is kept.
 * After a failure, bytes are still counted but no longer drained.
 */
#include "jww/byte_sink.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tesmar {

ByteSink::ByteSink() : buffer_(std::make_unique<char[]>(kRoom)) {}

void ByteSink::PutBytes(std::string_view bytes) {
  // A chunk or more goes on as it is, after what is buffered.
  if (bytes.size() >= kChunkSize) {
    Flush();
    if (ok_) ok_ = Drain(bytes);
    // Counted even when the drain was skipped, so Position keeps growing after a failure.
    drained_ += bytes.size();
    return;
  }
  while (!bytes.empty()) {
    // used_ stays below kChunkSize between calls, so the room here is never zero.
    const size_t n = std::min(bytes.size(), kRoom - used_);
    std::memcpy(buffer_.get() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
    if (used_ >= kChunkSize) Flush();
  }
}

bool ByteSink::Flush() {
  if (ok_ && used_ > 0) ok_ = Drain(std::string_view(buffer_.get(), used_));
  drained_ += used_;
  used_ = 0;
  return ok_;
}

bool MemoryByteSink::Drain(std::string_view bytes) {
  bytes_.append(bytes);
  return true;
}

bool ChunkedMemorySink::Drain(std::string_view bytes) {
  chunks_.emplace_back(bytes);
  return true;
}

void ChunkedMemorySink::MoveTo(ByteSink& to) {
  Flush();
  for (std::string& chunk : chunks_) {
    to.PutBytes(chunk);
    // Swapping with an empty string gives the chunk's memory back at once, not at the clear below.
    std::string().swap(chunk);
  }
  chunks_.clear();
}

bool FileDescriptorSink::Drain(std::string_view bytes) {
  handedIn_ += bytes.size();
  // The count is raised before this test, so the drain that crosses the budget is also skipped.
  // For example, with a budget of 100, a 150-byte drain counts 150 and writes nothing.
  if (PastBudget()) return true;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      errno_ = errno;
      return false;
    }
    // write may take only part of the bytes; the loop resends the rest.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace tesmar
