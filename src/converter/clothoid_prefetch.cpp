#include "converter/clothoid_prefetch.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "sxf/curve_flatten.h"

namespace tesmar {

ClothoidPrefetch::ClothoidPrefetch(std::vector<const TSXFDataClothoidField*> records, int pieces,
                                   Flatten flatten)
    : records_(std::move(records)), pieces_(pieces), flatten_(flatten), slots_(records_.size()) {
  index_.reserve(records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) index_.emplace(records_[i], i);
  if (records_.size() < kMinRecords) return;
  try {
    worker_ = std::thread(&ClothoidPrefetch::Work, this);
  } catch (const std::system_error&) {
    // No thread to be had: Take flattens every record itself.
  }
}

ClothoidPrefetch::~ClothoidPrefetch() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ClothoidPrefetch::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || next_ < requested_ + kWindow; });
    if (stopping_ || !FlattenNext(lock)) return;
  }
}

bool ClothoidPrefetch::FlattenNext(std::unique_lock<std::mutex>& lock) {
  if (next_ >= slots_.size()) return false;
  Slot& slot = slots_[next_++];
  if (slot.state != State::kWaiting) return true;  // the mapping took it on itself
  slot.state = State::kFlattening;
  const TSXFDataClothoidField& rec = *records_[&slot - slots_.data()];
  lock.unlock();
  std::vector<double> x, y;
  int count = 0;
  std::exception_ptr failure;
  try {
    count = flatten_(pieces_, rec, x, y);
  } catch (...) {
    // Kept for the mapping, which raises it when it takes this record: an
    // exception must not end the worker's thread, and the process with it.
    failure = std::current_exception();
  }
  lock.lock();
  slot.count = count;
  slot.x = std::move(x);
  slot.y = std::move(y);
  slot.failure = failure;
  slot.state = failure ? State::kFailed : State::kFinished;
  changed_.notify_all();
  return true;
}

int ClothoidPrefetch::Take(const TSXFDataClothoidField& rec, std::vector<double>& X,
                           std::vector<double>& Y) {
  const auto found = index_.find(&rec);
  if (found == index_.end() || !worker_.joinable()) return flatten_(pieces_, rec, X, Y);
  const std::size_t s = found->second;
  Slot& slot = slots_[s];
  std::unique_lock<std::mutex> lock(mutex_);
  if (s + 1 > requested_) {
    requested_ = s + 1;
    changed_.notify_all();
  }
  // While the worker is at this record, flatten the next ones rather than idle.
  while (slot.state == State::kFlattening) {
    if (next_ >= requested_ + kWindow || !FlattenNext(lock)) {
      changed_.wait(lock, [&] { return slot.state != State::kFlattening; });
    }
  }
  if (slot.state == State::kFailed) {
    slot.state = State::kTaken;
    std::rethrow_exception(std::exchange(slot.failure, nullptr));
  }
  if (slot.state != State::kFinished) {  // not reached yet, or asked for again
    slot.state = State::kTaken;
    lock.unlock();
    return flatten_(pieces_, rec, X, Y);
  }
  slot.state = State::kTaken;
  X = std::move(slot.x);
  Y = std::move(slot.y);
  return slot.count;
}

}  // namespace tesmar
