/*
 * Tests FileQueue's filter. PickupFile accepts a path only if it names an existing regular file
 * whose last extension is .sfc in any letter case, and it keeps accepted paths in the order given.
 * FListN counts them, and Clear empties the queue.
 */
#include "runs/file_queue.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace tesmar::runs {
namespace {

using testing::TempFolder;

TEST(FileQueue, TakesOnlyExistingSfcFilesInOrder) {
  TempFolder dir;
  const fs::path upper = dir.Touch("PLAN.SFC");
  const fs::path lower = dir.Touch("sub/a.sfc");
  const fs::path mixed = dir.Touch("b.Sfc");
  fs::create_directories(dir / "folder.sfc");
  dir.Touch("notes.txt");
  dir.Touch("c.sfc.txt");
  dir.Touch("noext");

  struct Case {
    fs::path path;
    bool queued;
  };
  const Case cases[] = {
      {upper, true},
      {dir / "notes.txt", false},
      {dir / "folder.sfc", false},  // a folder, not a file
      {dir / "missing.sfc", false},
      {dir / "c.sfc.txt", false},
      {dir / "noext", false},
      {fs::path(), false},
      {lower, true},
      {mixed, true},
  };
  FileQueue queue;
  for (const Case& c : cases) EXPECT_EQ(queue.PickupFile(c.path), c.queued) << c.path;
  // Rejected paths leave no gap: only the accepted ones remain, in call order.
  EXPECT_EQ(queue.Files(), (std::vector<fs::path>{upper, lower, mixed}));
  EXPECT_EQ(queue.FListN(), 3);
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace tesmar::runs
