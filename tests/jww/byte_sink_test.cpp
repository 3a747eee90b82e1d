// The byte sink: pieces of any size, buffered or handed on as they are, arrive
// whole and in order, directly or through a chunked memory sink; a failed
// hand-over stays failed.
#include "jww/byte_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tesmar {
namespace {

constexpr size_t kChunk = 1 << 16;

// Fails every hand-over from the `failAt`-th on (counting from 0).
class FailingSink final : public ByteSink {
 public:
  explicit FailingSink(int failAt) : failAt_(failAt) {}
  std::string bytes;

 protected:
  bool Drain(std::string_view piece) override {
    if (drains_++ >= failAt_) return false;
    bytes.append(piece);
    return true;
  }

 private:
  int failAt_;
  int drains_ = 0;
};

std::string Piece(size_t size, char seed) {
  std::string piece(size, '\0');
  for (size_t i = 0; i < size; ++i) piece[i] = static_cast<char>(seed + i * 7);
  return piece;
}

TEST(ByteSinkTest, PiecesOfEverySizeArriveWholeAndInOrder) {
  const std::vector<size_t> sizes = {3,          kChunk - 1, 1, kChunk, 5, 3 * kChunk + 17,
                                     kChunk + 1, 0,          2};
  std::string expected;
  MemoryByteSink direct;
  ChunkedMemorySink chunked;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const std::string piece = Piece(sizes[i], static_cast<char>('a' + i));
    for (ByteSink* sink : {static_cast<ByteSink*>(&direct), static_cast<ByteSink*>(&chunked)}) {
      sink->PutBytes(piece);
      sink->PutU16(static_cast<uint16_t>(0x0102 + i));
    }
    expected += piece;
    expected += static_cast<char>(0x02 + i);
    expected += '\x01';
    ASSERT_EQ(direct.Position(), expected.size()) << "after piece " << i;
  }
  EXPECT_TRUE(direct.bytes() == expected);

  MemoryByteSink target;
  target.PutBytes("head");
  chunked.MoveTo(target);
  EXPECT_TRUE(target.bytes() == "head" + expected);
}

TEST(ByteSinkTest, AFailedHandOverStaysFailed) {
  for (const size_t size : {size_t{10}, kChunk, 2 * kChunk}) {
    FailingSink sink(/*failAt=*/0);
    sink.PutBytes(Piece(size, 'x'));
    EXPECT_FALSE(sink.Flush()) << size;
    sink.PutBytes(Piece(2 * kChunk, 'y'));
    EXPECT_FALSE(sink.Flush()) << size;
    EXPECT_TRUE(sink.bytes.empty()) << size;
  }
  FailingSink later(/*failAt=*/1);
  later.PutBytes(Piece(kChunk, 'a'));  // handed on
  later.PutBytes(Piece(kChunk, 'b'));  // fails
  later.PutU8(1);
  EXPECT_FALSE(later.Flush());
  EXPECT_EQ(later.bytes.size(), kChunk);
}

}  // namespace
}  // namespace tesmar
