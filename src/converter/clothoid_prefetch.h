// Clothoids flattened on a second thread while the mapping runs.
//
// Flattening a clothoid costs far more than mapping any other feature, and
// each one depends on its record alone. So a worker flattens the drawing's
// clothoids in the order the mapping meets them, at most a window ahead of it,
// and the mapping takes the finished points; one the worker has not reached
// yet the mapping flattens itself. Every clothoid is flattened by the same
// function either way, so the output does not depend on the thread that did it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "sxf/curve_flatten.h"
#include "sxf/sxf_records.h"

namespace tesmar {

class ClothoidPrefetch {
 public:
  // Fewer records than this are flattened by the mapping alone.
  static constexpr std::size_t kMinRecords = 32;
  // How many records the worker may finish ahead of the mapping's requests.
  static constexpr std::size_t kWindow = 256;

  // How a record is flattened: ExplodeClothoid, or a stand-in in tests.
  using Flatten = int (*)(int pieces, const TSXFDataClothoidField& rec, std::vector<double>& X,
                          std::vector<double>& Y);

  // `records` in the order the mapping is expected to ask for them; each is
  // flattened into `pieces` pieces. The records must outlive this object.
  ClothoidPrefetch(std::vector<const TSXFDataClothoidField*> records, int pieces,
                   Flatten flatten = &ExplodeClothoid);
  ~ClothoidPrefetch();
  ClothoidPrefetch(const ClothoidPrefetch&) = delete;
  ClothoidPrefetch& operator=(const ClothoidPrefetch&) = delete;

  // ExplodeClothoid(pieces, rec, X, Y), finished by the worker when it got
  // there first. A record asked for a second time, or not in the list, is
  // flattened again here. An exception of the flattening (memory running
  // out), on whichever thread it came, is raised here for its record.
  int Take(const TSXFDataClothoidField& rec, std::vector<double>& X, std::vector<double>& Y);

 private:
  enum class State { kWaiting, kFlattening, kFinished, kFailed, kTaken };
  struct Slot {
    State state = State::kWaiting;
    int count = 0;
    std::vector<double> x, y;
    std::exception_ptr failure;
  };

  void Work();
  // Flattens the next record nobody has taken on (under the lock, which it
  // releases meanwhile); false when none is left.
  bool FlattenNext(std::unique_lock<std::mutex>& lock);

  const std::vector<const TSXFDataClothoidField*> records_;
  const int pieces_;
  const Flatten flatten_;
  std::unordered_map<const TSXFDataClothoidField*, std::size_t> index_;
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t requested_ = 0;  // one past the furthest slot asked for
  std::size_t next_ = 0;       // the next slot to flatten ahead of the mapping
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace tesmar
