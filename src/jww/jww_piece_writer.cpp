#include "jww/jww_piece_writer.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "common/run_beside.h"

namespace tesmar {

namespace {

class PieceSchedule {
 public:
  PieceSchedule(JwwArchiveWriter& out, const JwwPieces& pieces)
      : out_(out), pieces_(pieces), states_(pieces.count), counted_(out.numbering()) {}

  // The calling thread's share: pieces next in line go straight to the file.
  void RunHere() {
    StoppingOnFailure([&] {
      while (const auto k = Take()) {
        if (*k == moved_) {
          WriteStraight(*k);
        } else {
          WriteToMemory(*k);
        }
        MoveFinished();
      }
    });
  }

  // The other thread's share: every piece it takes goes through memory.
  void RunBeside() {
    StoppingOnFailure([&] {
      while (const auto k = Take()) WriteToMemory(*k);
    });
  }

  // Once both have ended: the pieces still waiting, and the numbering after all.
  void Finish() {
    MoveFinished();
    out_.ContinueAfter(counted_);
  }

 private:
  struct State {
    JwwObjectNumbering start;
    std::unique_ptr<ChunkedMemorySink> bytes;
    bool finished = false;
  };

  // A piece that failed can never reach the file, nor any after it: the
  // other thread takes no further piece (it would only wait in memory), and
  // the exception goes on to WriteJwwPieces.
  template <class Work>
  void StoppingOnFailure(Work&& work) {
    try {
      work();
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex_);
      failed_ = true;
      throw;
    }
  }

  // The next piece, with the numbering before it; none when all are taken
  // or a piece failed.
  std::optional<std::size_t> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failed_ || taken_ == pieces_.count) return std::nullopt;
    const std::size_t k = taken_++;
    states_[k].start = counted_;
    pieces_.countObjects(k, counted_);
    return k;
  }

  // Only when every piece before k is in the file.
  void WriteStraight(std::size_t k) {
    out_.ContinueAfter(states_[k].start);
    pieces_.write(k, out_);
    const std::lock_guard<std::mutex> lock(mutex_);
    states_[k].finished = true;
    moved_ = k + 1;
  }

  void WriteToMemory(std::size_t k) {
    auto bytes = std::make_unique<ChunkedMemorySink>();
    JwwArchiveWriter piece(*bytes, out_.version(), out_.utf16());
    piece.ContinueAfter(states_[k].start);
    pieces_.write(k, piece);
    const std::lock_guard<std::mutex> lock(mutex_);
    states_[k].bytes = std::move(bytes);
    states_[k].finished = true;
  }

  // Hands the finished pieces next in line on to the file (calling thread only).
  void MoveFinished() {
    while (true) {
      std::unique_ptr<ChunkedMemorySink> bytes;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (moved_ == pieces_.count || !states_[moved_].finished) return;
        bytes = std::move(states_[moved_].bytes);
        ++moved_;
      }
      if (bytes) bytes->MoveTo(out_.sink());
    }
  }

  JwwArchiveWriter& out_;
  const JwwPieces& pieces_;
  std::mutex mutex_;
  std::vector<State> states_;
  JwwObjectNumbering counted_;  // before the next piece to take
  std::size_t taken_ = 0;
  std::size_t moved_ = 0;  // pieces in the file
  bool failed_ = false;
};

}  // namespace

void WriteJwwPieces(JwwArchiveWriter& out, const JwwPieces& pieces) {
  PieceSchedule schedule(out, pieces);
  RunBeside([&] { schedule.RunHere(); }, [&] { schedule.RunBeside(); });
  schedule.Finish();
}

}  // namespace tesmar
