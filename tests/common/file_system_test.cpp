// Files through the system's own calls on the system the tests run on (Linux,
// or Windows under Wine): Japanese names, new files written byte for byte,
// file times. The creation time: file_system_windows_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "common/command_line.h"
#include "common/file_system.h"
#include "common/files.h"
#include "common/text_codec.h"

namespace tesmar {
namespace {

namespace fs = std::filesystem;

class FileSystemFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           PathFromText(u"tesmar-file-system-テスト-" +
                        DecodeUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

// Bytes a text-mode file would change: line ends and the DOS end-of-file mark.
const std::string kAwkwardBytes("a\nb\r\nc\x1A" "d\0e\r", 10);

TEST_F(FileSystemFolder, JapaneseNamesRoundTripThroughUtf8AndUtf16) {
  const std::u16string names[] = {u"図面.sfc", u"配置図 (1).SFC", u"ｶﾀｶﾅ～ー.jww", u"\U0001F600.txt"};
  for (const std::u16string& name : names) {
    const std::string utf8 = EncodeUtf8(name);
    const fs::path path = dir_ / PathFromUtf8(utf8);
    EXPECT_EQ(Utf8FromPath(PathFromUtf8(utf8)), utf8);
    EXPECT_EQ(TextFromPath(PathFromText(name)), name);
    const int fd = CreateNewFile(path);
    ASSERT_GE(fd, 0) << utf8;
    ASSERT_TRUE(CloseFile(fd));
    EXPECT_TRUE(FileExistsSafe(dir_ / PathFromText(name))) << utf8;
  }
  int listed = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::u16string name = TextFromPath(entry.path().filename());
    EXPECT_NE(std::find(std::begin(names), std::end(names), name), std::end(names))
        << EncodeUtf8(name);
    ++listed;
  }
  EXPECT_EQ(listed, 4);
}

TEST_F(FileSystemFolder, NewFilesAreExclusiveAndTakeBytesAsTheyAre) {
  const fs::path path = dir_ / PathFromText(u"出力.jww");
  const int fd = CreateNewFile(path);
  ASSERT_GE(fd, 0);
  std::FILE* stream = fdopen(fd, "wb");
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(std::fwrite(kAwkwardBytes.data(), 1, kAwkwardBytes.size(), stream), kAwkwardBytes.size());
  ASSERT_EQ(std::fclose(stream), 0);
  EXPECT_EQ(ReadAll(path), kAwkwardBytes);

  errno = 0;
  EXPECT_EQ(CreateNewFile(path), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(ReadAll(path), kAwkwardBytes) << "the existing file is left as it was";
  EXPECT_EQ(CreateNewFile(dir_ / "no-such-folder" / "x"), -1);
}

TEST_F(FileSystemFolder, FilesOpenForReadingGiveTheirBytesAsTheyAre) {
  const fs::path path = dir_ / PathFromText(u"画像.bmp");
  std::ofstream(path, std::ios::binary) << kAwkwardBytes;
  std::FILE* in = OpenFileForReading(path);
  ASSERT_NE(in, nullptr);
  std::string read(64, '\0');
  read.resize(std::fread(read.data(), 1, read.size(), in));
  std::fclose(in);
  EXPECT_EQ(read, kAwkwardBytes);
  EXPECT_EQ(OpenFileForReading(dir_ / "missing.bmp"), nullptr);
}

// 2001-02-03 04:05:06.1234567 UTC and a day and a week later, in steps of
// 100 ns, which both systems keep exactly.
constexpr int64_t kSecond = 1000000000;
constexpr int64_t kBase = 981173106 * kSecond + 123456700;

TEST_F(FileSystemFolder, TimesAreWrittenAndReadBack) {
  const fs::path path = dir_ / PathFromText(u"時刻.txt");
  std::ofstream(path) << "x";
  FileTimes times;
  ASSERT_TRUE(ReadFileTimes(path, times));
  times.creation = kBase;
  times.lastAccess = kBase + 86400 * kSecond;
  times.lastWrite = kBase + 7 * 86400 * kSecond;
  ASSERT_TRUE(WriteFileTimes(path, times));
  FileTimes read;
  ASSERT_TRUE(ReadFileTimes(path, read));
  EXPECT_EQ(read.lastAccess, times.lastAccess);
  EXPECT_EQ(read.lastWrite, times.lastWrite);
  EXPECT_FALSE(ReadFileTimes(dir_ / "missing", read));
  EXPECT_FALSE(WriteFileTimes(dir_ / "missing", times));
}

TEST_F(FileSystemFolder, CopiesTakeAllTheTimesTheSystemKeeps) {
  const fs::path source = dir_ / PathFromText(u"元の画像.png");
  const fs::path copy = dir_ / PathFromText(u"写し.png");
  std::ofstream(source, std::ios::binary) << kAwkwardBytes;
  FileTimes times;
  ASSERT_TRUE(ReadFileTimes(source, times));
  times.creation = kBase;
  times.lastAccess = kBase + 2 * kSecond;
  times.lastWrite = kBase + 3 * kSecond;
  ASSERT_TRUE(WriteFileTimes(source, times));

  ASSERT_TRUE(CopyFileWithTimes(source, copy));
  FileTimes copied;
  ASSERT_TRUE(ReadFileTimes(copy, copied));
  EXPECT_EQ(ReadAll(copy), kAwkwardBytes);
  EXPECT_EQ(copied.lastWrite, times.lastWrite);
  EXPECT_EQ(copied.lastAccess, times.lastAccess);
}

}  // namespace
}  // namespace tesmar
