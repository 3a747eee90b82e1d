/*
 * Queues a path only when it is non-empty, has the .sfc extension and exists.
 */
#include "runs/file_queue.h"

#include "common/files.h"

namespace tesmar::runs {

bool FileQueue::PickupFile(const fs::path& path) {
  if (path.empty() || ExtOf(path) != u".sfc" || !FileExistsSafe(path)) return false;
  FList.push_back(path);
  return true;
}

}  // namespace tesmar::runs
