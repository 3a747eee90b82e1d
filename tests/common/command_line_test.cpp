// The command line's side of the system layer: the program's own file.
// (Names to and from UTF-8 are held to round trip in file_system_test.cpp,
// through files made under those names.)
#include <gtest/gtest.h>

#include "common/command_line.h"
#include "common/files.h"

namespace tesmar {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, OwnProgramFileIsThisTestProgram) {
  const fs::path self = OwnProgramFile("unused");
  EXPECT_TRUE(self.is_absolute()) << Utf8FromPath(self);
  EXPECT_TRUE(FileExistsSafe(self)) << Utf8FromPath(self);
  EXPECT_EQ(self.stem(), "common_tests");
}

}  // namespace
}  // namespace tesmar
