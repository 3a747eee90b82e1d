// What a program that ends right after its work leaves to the system instead
// of freeing: the system takes a process's memory back at once, while freeing
// millions of small blocks one by one takes a noticeable while. What is left
// stays reachable, so leak checkers do not count it, and is never destroyed.
#pragma once

#include <memory>

namespace tesmar {

void LeaveToExit(std::shared_ptr<void> object);

}  // namespace tesmar
