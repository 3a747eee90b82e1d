// Frees an object on a thread of its own while the caller goes on: a model
// of millions of small blocks takes a noticeable while to free, time the
// work after it need not wait for. Joined when replaced and on destruction;
// without a thread to be had, the object is freed at once.
#pragma once

#include <memory>
#include <system_error>
#include <thread>

namespace tesmar {

template <class T>
class BackgroundRelease {
 public:
  BackgroundRelease() = default;
  ~BackgroundRelease() { Wait(); }
  BackgroundRelease(const BackgroundRelease&) = delete;
  BackgroundRelease& operator=(const BackgroundRelease&) = delete;

  void Start(std::unique_ptr<T> object) {
    Wait();
    try {
      thread_ = std::thread([owned = std::move(object)]() mutable { owned.reset(); });
    } catch (const std::system_error&) {
      // The thread's function, and the object with it, is gone already.
    }
  }

  // Returns once the object is freed.
  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace tesmar
