#include "common/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/files.h"
#include "common/text_codec.h"

namespace tesmar {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() / ("tesmar-settings-" + std::to_string(::getpid()) + ".dat");
  }
  void TearDown() override { fs::remove(path_); }
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  SettingsFields Read() {
    SettingsFields f = ConverterDefaults("/opt/tesmar/");
    std::vector<std::u16string> lines;
    EXPECT_TRUE(LoadSettingsLines(path_, lines));
    ApplySettingsLines(f, lines);
    return f;
  }
  fs::path path_;
};

std::string Lines(std::initializer_list<std::string> lines, const std::string& eol) {
  std::string out;
  for (const auto& l : lines) out += l + eol;
  return out;
}

TEST_F(SettingsFile, SixteenLinesKeepTheRestAtDefaults) {
  Write("\xEF\xBB\xBF" + Lines({"10", "20", "300", "400", "0", "1", "0", "0", "0", "/out/",
                                "/last/", "/pre/", "2", "Carbon", "/jw/", "1"},
                               "\r\n"));
  const SettingsFields f = Read();
  EXPECT_EQ(f.Fm1x, 10);
  EXPECT_EQ(f.Fm1h, 400);
  EXPECT_FALSE(f.rb1);
  EXPECT_TRUE(f.rb2);
  EXPECT_EQ(f.ed1, u"/out/");
  EXPECT_EQ(f.gstyle, u"Carbon");
  EXPECT_EQ(f.JwwPath, u"/jw/");
  EXPECT_EQ(f.cb2, 1);
  EXPECT_EQ(f.cb3, 0);
  EXPECT_TRUE(f.ch1);
  EXPECT_EQ(f.SplSepNum, 7);
  EXPECT_EQ(f.CloSepNum, 300);
  EXPECT_DOUBLE_EQ(f.Hat1Space, 2.0);
}

TEST_F(SettingsFile, ShiftJisWithoutBomReadsLikeUtf8) {
  const std::u16string folder = u"/図面/出力/";
  std::string sjis = Lines({"1", "2", "3", "4", "1", "0", "0", "0", "0"}, "\n") +
                     EncodeShiftJis(folder) + "\r" + EncodeShiftJis(u"○") + "\r\n";
  Write(sjis);
  const SettingsFields f = Read();
  EXPECT_EQ(f.ed1, folder);
  EXPECT_EQ(f.lb1, u"○");
}

TEST_F(SettingsFile, WrongTypesReadAsZeroOrOff) {
  std::vector<std::string> lines(28, "x");
  lines[19] = "0";
  lines[24] = "1,5";
  std::string text;
  for (const auto& l : lines) text.append(l).append("\r\n");
  Write(text);
  const SettingsFields f = Read();
  EXPECT_EQ(f.Fm1x, 0);
  EXPECT_FALSE(f.rb1);
  EXPECT_EQ(f.SplSepNum, 0);
  EXPECT_DOUBLE_EQ(f.Hat1Space, 0);
  EXPECT_EQ(f.gstyle, u"x");
}

TEST_F(SettingsFile, WritesTwentyEightCrLfLinesWithBomAndReadsThemBack) {
  SettingsFields f = LauncherDefaults("/opt/tesmar/");
  f.Hat1Space = NormalizeSpacingText(u"12.3");
  f.SplSepNum = NormalizeCountText(u"0", 2, 1000);
  f.ed1 = u"/出力/";
  ASSERT_TRUE(SaveSettingsFile(path_, f));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path_, bytes));
  ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.ends_with("0\r\n"));
  std::size_t crlf = 0;
  for (std::size_t i = 0; (i = bytes.find("\r\n", i)) != std::string::npos; i += 2) ++crlf;
  EXPECT_EQ(crlf, 28u);
  EXPECT_NE(bytes.find("\r\n12.30\r\n"), std::string::npos);

  const SettingsFields back = Read();
  EXPECT_EQ(back.SplSepNum, 2);
  EXPECT_DOUBLE_EQ(back.Hat1Space, 12.3);
  EXPECT_EQ(back.ed1, u"/出力/");
  EXPECT_EQ(back.lb2, u"/opt/tesmar/");
}

TEST(SettingsNormalisation, CountsAndSpacingAreClamped) {
  EXPECT_EQ(NormalizeCountText(u"0", 2, 1000), 2);
  EXPECT_EQ(NormalizeCountText(u"abc", 2, 1000), 2);
  EXPECT_EQ(NormalizeCountText(u"20000", 2, 10000), 10000);
  EXPECT_EQ(NormalizeCountText(u"77", 2, 1000), 77);
  EXPECT_DOUBLE_EQ(NormalizeSpacingText(u"0"), 0.01);
  EXPECT_DOUBLE_EQ(NormalizeSpacingText(u"5000"), 1000);
}

TEST(SettingsFileMissing, LoadFails) {
  std::vector<std::u16string> lines;
  EXPECT_FALSE(LoadSettingsLines("/nonexistent/Tesmar.dat", lines));
}

}  // namespace
}  // namespace tesmar
