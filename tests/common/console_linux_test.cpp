// The console's stop handler on Linux: each Ctrl-C counts once and the
// program goes on; a request to end it from elsewhere counts twice.
#include <gtest/gtest.h>

#include <signal.h>

#include "common/console.h"

namespace tesmar {
namespace {

// The system's own handling back afterwards, so that Ctrl-C ends a run of
// the whole test program again.
struct DefaultSignalsAfterwards {
  ~DefaultSignalsAfterwards() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
  }
};

TEST(Console, StopRequestsCountCtrlCOnceAndRequestsToEndTwice) {
  const DefaultSignalsAfterwards restore;
  InstallStopHandler();
  struct Case {
    const char* name;
    int signal;
    int added;
  };
  const Case cases[] = {
      {"Ctrl-C", SIGINT, 1},
      {"Ctrl-C again (the handler stays)", SIGINT, 1},
      {"SIGTERM", SIGTERM, 2},
      {"SIGHUP (the terminal closed)", SIGHUP, 2},
  };
  int expected = StopRequests();
  for (const Case& c : cases) {
    ASSERT_EQ(::raise(c.signal), 0) << c.name;
    expected += c.added;
    EXPECT_EQ(StopRequests(), expected) << c.name;
  }
}

}  // namespace
}  // namespace tesmar
