// Pieces written on two threads arrive in order, with the class tags the
// writing in one go gives, whichever thread wrote which piece.
#include "jww/jww_piece_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace tesmar {
namespace {

constexpr int kClasses = static_cast<int>(JwwClass::kCount);

// Piece k: a few objects of classes that first appear at different pieces,
// each with some bytes of its own; the sizes vary so that the threads drift.
int ObjectsOf(size_t k) { return static_cast<int>(k % 7) + 1; }
JwwClass ClassOf(size_t k, int i) { return static_cast<JwwClass>((k / 3 + i) % kClasses); }

void WritePiece(size_t k, JwwArchiveWriter& out) {
  for (int i = 0; i < ObjectsOf(k); ++i) {
    out.BeginObject(ClassOf(k, i));
    for (size_t b = 0; b < (k * 3797 + i * 101) % 40000; ++b)
      out.sink().PutU8(static_cast<uint8_t>(k + b));
    out.EndObject();
  }
}

JwwPieces Pieces(size_t count) {
  JwwPieces pieces;
  pieces.count = count;
  pieces.countObjects = [](size_t k, JwwObjectNumbering& numbering) {
    for (int i = 0; i < ObjectsOf(k); ++i) numbering.Count(ClassOf(k, i));
  };
  pieces.write = WritePiece;
  return pieces;
}

// The pieces written one after the other, then one more object.
std::string InOneGo(size_t count) {
  MemoryByteSink sink;
  JwwArchiveWriter out(sink, 600, false);
  out.BeginObject(JwwClass::kList);
  out.EndObject();
  for (size_t k = 0; k < count; ++k) WritePiece(k, out);
  out.BeginObject(JwwClass::kSolid);
  out.EndObject();
  return sink.bytes();
}

std::string InPieces(const JwwPieces& pieces) {
  MemoryByteSink sink;
  JwwArchiveWriter out(sink, 600, false);
  out.BeginObject(JwwClass::kList);
  out.EndObject();
  WriteJwwPieces(out, pieces);
  out.BeginObject(JwwClass::kSolid);
  out.EndObject();
  return sink.bytes();
}

TEST(JwwPieceWriterTest, PiecesOnTwoThreadsGiveTheBytesOfOneGo) {
  for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{57}}) {
    const std::string expected = InOneGo(count);
    for (int run = 0; run < 20; ++run)
      ASSERT_TRUE(InPieces(Pieces(count)) == expected) << count << " pieces, run " << run;
  }
}

TEST(JwwPieceWriterTest, AFailingPieceFailsTheWriting) {
  for (const size_t failing : {size_t{0}, size_t{13}, size_t{39}}) {
    JwwPieces pieces = Pieces(40);
    pieces.write = [failing](size_t k, JwwArchiveWriter& out) {
      if (k == failing) throw std::runtime_error("piece failed");
      WritePiece(k, out);
    };
    EXPECT_THROW(InPieces(pieces), std::runtime_error) << failing;
  }
}

// Once a piece has failed, whichever thread wrote it, no further piece is
// started: they could never reach the file and would only pile up in memory.
TEST(JwwPieceWriterTest, AFailingPieceStopsTheOtherThread) {
  constexpr size_t kCount = 2000;
  constexpr size_t kAtMostInFlight = 16;  // what the other thread had taken before it heard
  for (const size_t failing : {size_t{0}, size_t{5}, size_t{6}}) {
    std::atomic<size_t> started{0};
    JwwPieces pieces = Pieces(kCount);
    pieces.write = [failing, &started](size_t k, JwwArchiveWriter& out) {
      ++started;
      if (k == failing) throw std::runtime_error("piece failed");
      WritePiece(k, out);
    };
    EXPECT_THROW(InPieces(pieces), std::runtime_error) << failing;
    EXPECT_LE(started.load(), failing + kAtMostInFlight) << failing;
  }
}

}  // namespace
}  // namespace tesmar
