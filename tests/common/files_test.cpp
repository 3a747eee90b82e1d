#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "common/file_system.h"
#include "common/files.h"

namespace tesmar {
namespace {

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tesmar-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  fs::path dir_;
};

TEST(PathText, DelimitersFoldersAndExtensions) {
  // The delimiter appended is the system's own: '/' on Linux, '\\' on Windows.
  const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
  EXPECT_EQ(AddPathDelimiter("a/b").string(), "a/b" + sep);
  EXPECT_EQ(AddPathDelimiter("a/b/").string(), "a/b/");
  EXPECT_EQ(AddPathDelimiter("a\\").string(), "a\\");
  EXPECT_EQ(FolderOf("/x/y/z.sfc").string(), "/x/y" + sep);
  EXPECT_EQ(FolderOf("  ").string(), "");
  EXPECT_EQ(FolderOf("z.sfc").string(), "." + sep);
  EXPECT_EQ(FolderOf("/z.sfc").string(), "/");
  EXPECT_EQ(FileNameOf("/x/y/z.sfc").string(), "z.sfc");
  EXPECT_EQ(ExtOf("/x/DRAW.SFC"), u".sfc");
  EXPECT_EQ(ExtOf(""), u"");
  EXPECT_EQ(ChangeExt("/x/a.sfc", u".jww").string(), "/x/a.jww");
  EXPECT_EQ(ChangeExt("/x/a.sfc", u"").string(), "/x/a");
  EXPECT_EQ(ChangeExt("", u".jww").string(), "");
}

TEST_F(TempFolder, ExistenceCreationAndRemoval) {
  EXPECT_FALSE(FileExistsSafe(""));
  EXPECT_FALSE(FolderExistsSafe(""));
  EXPECT_TRUE(MakeFolders(dir_ / "a" / "b"));
  EXPECT_TRUE(FolderExistsSafe(dir_ / "a" / "b"));
  EXPECT_FALSE(FileExistsSafe(dir_ / "a"));
  Write(dir_ / "a" / "b" / "f", "x");
  EXPECT_FALSE(RemoveFolderSafe(dir_ / "a" / "b"));  // not empty
  EXPECT_FALSE(DeleteFileSafe(dir_ / "a"));          // a folder
  EXPECT_TRUE(DeleteFileSafe(dir_ / "a" / "b" / "f"));
  EXPECT_TRUE(RemoveFolderSafe(dir_ / "a" / "b"));
  EXPECT_FALSE(MakeFolders(""));
}

constexpr int64_t kSecond = 1000000000;

TEST_F(TempFolder, CopyKeepsBytesAndTimesAndNeverOverwrites) {
  std::string big(10000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  Write(dir_ / "src.png", big);
  FileTimes times;
  times.lastAccess = 1000000000 * kSecond;
  times.lastWrite = 1100000000 * kSecond;
  ASSERT_TRUE(WriteFileTimes(dir_ / "src.png", times));

  ASSERT_TRUE(CopyFileWithTimes(dir_ / "src.png", dir_ / "dst.png"));
  FileTimes info;  // before reading it, which may touch the access time
  ASSERT_TRUE(ReadFileTimes(dir_ / "dst.png", info));
  EXPECT_EQ(info.lastWrite, 1100000000 * kSecond);
  EXPECT_EQ(info.lastAccess, 1000000000 * kSecond);
  std::string copy;
  ASSERT_TRUE(ReadFileBytes(dir_ / "dst.png", copy));
  EXPECT_EQ(copy, big);

  Write(dir_ / "keep.png", "old");
  EXPECT_FALSE(CopyFileWithTimes(dir_ / "src.png", dir_ / "keep.png"));
  ASSERT_TRUE(ReadFileBytes(dir_ / "keep.png", copy));
  EXPECT_EQ(copy, "old");
  EXPECT_FALSE(CopyFileWithTimes(dir_ / "missing", dir_ / "x"));
  EXPECT_FALSE(FileExistsSafe(dir_ / "x"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

TEST_F(TempFolder, AtomicWriteLeavesNothingOnFailure) {
  EXPECT_TRUE(WriteFileAtomically(dir_ / "out.bin", "data"));
  std::string read;
  ASSERT_TRUE(ReadFileBytes(dir_ / "out.bin", read));
  EXPECT_EQ(read, "data");
  EXPECT_FALSE(WriteFileAtomically(dir_ / "no-such-folder" / "out.bin", "data"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tesmar
