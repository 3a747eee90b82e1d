// Two pieces of work at once: the second on a thread of its own while the
// first runs on the calling thread.
#pragma once

#include <exception>
#include <system_error>
#include <thread>

namespace tesmar {

// Runs `second` on a thread of its own while `first` runs here; an exception
// of either is raised here once both have ended.
// Without a thread to be had, both run here one after the other.
template <class First, class Second>
void RunBeside(First&& first, Second&& second) {
  std::exception_ptr firstFailure, secondFailure;
  std::thread thread;
  try {
    thread = std::thread([&] {
      try {
        second();
      } catch (...) {
        secondFailure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    first();
    second();
    return;
  }
  try {
    first();
  } catch (...) {
    firstFailure = std::current_exception();
  }
  thread.join();
  if (firstFailure) std::rethrow_exception(firstFailure);
  if (secondFailure) std::rethrow_exception(secondFailure);
}

}  // namespace tesmar
