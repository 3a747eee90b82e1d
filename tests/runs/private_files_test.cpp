// Files and folders of our own in the temporary folder: new and empty each
// time, for this user alone where the system has such permissions, and a
// reason when none can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "runs/private_files.h"

namespace tesmar::runs {
namespace {

TEST(PrivateFiles, EachTempFileIsNewEmptyAndOurs) {
  const fs::path first = CreatePrivateTempFile();
  const fs::path second = CreatePrivateTempFile();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::is_regular_file(first));
  EXPECT_EQ(fs::file_size(first), 0u);
#ifndef _WIN32
  EXPECT_EQ(fs::status(first).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
#endif
  fs::remove(first);
  fs::remove(second);
}

TEST(PrivateFiles, EachFolderIsNewEmptyAndOurs) {
  std::string why;
  const std::optional<fs::path> first = MakePrivateFolder(why);
  const std::optional<fs::path> second = MakePrivateFolder(why);
  ASSERT_TRUE(first) << why;
  ASSERT_TRUE(second) << why;
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(fs::is_directory(*first));
  EXPECT_TRUE(fs::is_empty(*first));
#ifndef _WIN32
  EXPECT_EQ(fs::status(*first).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
  fs::remove(*first);
  fs::remove(*second);
}

#ifndef _WIN32
// TMPDIR naming a folder that is not there: nothing is made elsewhere instead.
TEST(PrivateFiles, NoTemporaryFolderGivesNothingAndSaysWhy) {
  const char* saved = std::getenv("TMPDIR");
  const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  ::setenv("TMPDIR", "/nonexistent/tesmar-private-files", 1);
  std::string why;
  const std::optional<fs::path> folder = MakePrivateFolder(why);
  const fs::path file = CreatePrivateTempFile();
  if (previous) {
    ::setenv("TMPDIR", previous->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_FALSE(folder);
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(file.empty()) << file;
}
#endif

}  // namespace
}  // namespace tesmar::runs
