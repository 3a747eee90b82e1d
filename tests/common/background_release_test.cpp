// An object handed to BackgroundRelease is freed exactly once, and by the
// time Wait, a later Start or the destructor returns.
#include "common/background_release.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace tesmar {
namespace {

struct Counted {
  explicit Counted(std::atomic<int>& freed) : freed(freed) {}
  ~Counted() { ++freed; }
  std::atomic<int>& freed;
};

TEST(BackgroundRelease, FreesOnceByWaitStartOrDestruction) {
  std::atomic<int> freed{0};
  {
    BackgroundRelease<Counted> release;
    release.Start(std::make_unique<Counted>(freed));
    release.Wait();
    EXPECT_EQ(freed, 1);
    release.Start(std::make_unique<Counted>(freed));
    release.Start(std::make_unique<Counted>(freed));  // waits for the one before
    EXPECT_GE(freed, 2);
    release.Start(nullptr);
  }
  EXPECT_EQ(freed, 3);
}

}  // namespace
}  // namespace tesmar
