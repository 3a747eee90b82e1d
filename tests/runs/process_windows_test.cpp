// The Windows process layer with the real converter: its log repeats the
// arguments it received, so quoting for the Windows command line shows.
#include "runs/process.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace tesmar::runs {
namespace {

using testing::ReadAll;
using testing::TempFolder;

const fs::path kConverter = fs::path(TESMAR_BIN_DIR) / "TesmarSub.exe";

TEST(Process, ArgumentsReachTheProgramUnchanged) {
  TempFolder dir;
  // Blanks, quotes, backslashes before a quote and at the end, Japanese.
  const std::vector<fs::path> arguments = {L"C:\\two words\\a\\\"b\".sfc",
                                           L"図面 1\\\\ end\\"};
  std::string why;
  std::optional<Process> p = Process::Start({kConverter, arguments, dir / "log.txt"}, why);
  ASSERT_TRUE(p) << why;
  EXPECT_EQ(p->Wait(), 1) << "no such input";
  std::string log = ReadAll(dir / "log.txt");
  std::erase(log, '\r');
  EXPECT_NE(log.find("\nC:\\two words\\a\\\"b\".sfc\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n図面 1\\\\ end\\\n"), std::string::npos) << log;
}

TEST(Process, WithoutAnOutputFileTheLogIsDiscarded) {
  TempFolder dir;
  std::string why;
  std::optional<Process> p = Process::Start({kConverter, {}, {}}, why);
  ASSERT_TRUE(p) << why;
  EXPECT_EQ(p->Wait(), 1) << "usage";
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Process, MissingProgramIsNotStartedAndSaysWhy) {
  TempFolder dir;
  std::string why;
  EXPECT_FALSE(Process::Start({dir / "no-such-program.exe", {}, dir / "log.txt"}, why));
  EXPECT_FALSE(why.empty());
}

TEST(Process, TerminateEndsARunningProgram) {
  TempFolder dir;
  std::string why;
  // The converter waits for nothing; cmd does, for a ping that takes seconds.
  std::optional<Process> p = Process::Start(
      {L"C:\\windows\\system32\\cmd.exe", {L"/c", L"ping -n 30 127.0.0.1 >NUL"}, {}}, why);
  ASSERT_TRUE(p) << why;
  EXPECT_FALSE(p->Poll());
  p->Terminate();
  EXPECT_EQ(p->Wait(), 1);
}

}  // namespace
}  // namespace tesmar::runs
