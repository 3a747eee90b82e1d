// The queue of input drawings of one source action (command line, drop, file dialog).
#pragma once

#include <filesystem>
#include <vector>

namespace tesmar::runs {

namespace fs = std::filesystem;

class FileQueue {
 public:
  // Appends path when it names an existing file whose extension, in any
  // letter case, is ".sfc"; anything else is dropped silently. True when queued.
  bool PickupFile(const fs::path& path);
  void Clear() { FList.clear(); }
  bool Empty() const { return FList.empty(); }
  int FListN() const { return static_cast<int>(FList.size()); }
  const std::vector<fs::path>& Files() const { return FList; }

 private:
  std::vector<fs::path> FList;
};

}  // namespace tesmar::runs
