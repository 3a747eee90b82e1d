// The creation time, which only Windows lets a program set: written, read
// back and carried over by CopyFileWithTimes. Wine keeps no creation time of
// its own (it reports the last-write time), so there these tests are skipped.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>

#include "common/file_system.h"
#include "common/files.h"
#include "common/text_codec.h"

namespace tesmar {
namespace {

namespace fs = std::filesystem;

bool RunsUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

constexpr int64_t kSecond = 1000000000;
constexpr int64_t kCreation = 981173106 * kSecond + 123456700;

class CreationTime : public ::testing::Test {
 protected:
  void SetUp() override {
    if (RunsUnderWine()) GTEST_SKIP() << "Wine cannot set a creation time";
    dir_ = fs::temp_directory_path() / PathFromText(u"tesmar-作成時刻");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(CreationTime, WrittenAndReadBack) {
  const fs::path path = dir_ / PathFromText(u"図面.sfc");
  std::ofstream(path) << "x";
  FileTimes times;
  ASSERT_TRUE(ReadFileTimes(path, times));
  ASSERT_TRUE(times.hasCreation);
  times.creation = kCreation;
  times.lastWrite = kCreation + 60 * kSecond;
  ASSERT_TRUE(WriteFileTimes(path, times));
  FileTimes read;
  ASSERT_TRUE(ReadFileTimes(path, read));
  EXPECT_EQ(read.creation, kCreation);
  EXPECT_EQ(read.lastWrite, kCreation + 60 * kSecond);
}

TEST_F(CreationTime, CarriedOverByTheImageCopy) {
  const fs::path source = dir_ / PathFromText(u"画像.png");
  std::ofstream(source, std::ios::binary) << "png";
  FileTimes times;
  ASSERT_TRUE(ReadFileTimes(source, times));
  times.creation = kCreation;
  times.lastAccess = kCreation + 2 * kSecond;
  times.lastWrite = kCreation + kSecond;
  ASSERT_TRUE(WriteFileTimes(source, times));
  ASSERT_TRUE(CopyFileWithTimes(source, dir_ / PathFromText(u"写し.png")));
  FileTimes copied;
  ASSERT_TRUE(ReadFileTimes(dir_ / PathFromText(u"写し.png"), copied));
  EXPECT_EQ(copied.creation, kCreation);
  EXPECT_EQ(copied.lastAccess, times.lastAccess);
  EXPECT_EQ(copied.lastWrite, times.lastWrite);
}

}  // namespace
}  // namespace tesmar
