// What the console layer does the same way on every system.
#include "common/console.h"

#include <chrono>
#include <thread>

namespace tesmar {

void SleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tesmar
