// What a process handle does the same way on every system: it moves, and it
// ends (and waits for) a process still running when it is dropped.
#include "runs/process.h"

namespace tesmar::runs {

Process::Process(Process&& other) noexcept : native_(other.native_), status_(other.status_) {
  other.native_ = -1;
}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Release();
    native_ = other.native_;
    status_ = other.status_;
    other.native_ = -1;
  }
  return *this;
}

Process::~Process() { Release(); }

}  // namespace tesmar::runs
