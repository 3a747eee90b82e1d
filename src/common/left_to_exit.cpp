#include "common/left_to_exit.h"

#include <mutex>
#include <utility>
#include <vector>

namespace tesmar {

void LeaveToExit(std::shared_ptr<void> object) {
  // Never destroyed: the objects outlive every destructor that runs at exit.
  static auto* const left = new std::vector<std::shared_ptr<void>>;
  static std::mutex mutex;
  const std::lock_guard<std::mutex> lock(mutex);
  left->push_back(std::move(object));
}

}  // namespace tesmar
