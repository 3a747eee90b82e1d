#include "common/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <type_traits>
#include <variant>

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

// Every line of a settings file with a value of its own: lines 18 and 19,
// 20 and 21, and every other neighbouring pair can be told apart.
struct LineCase {
  const char* text;
  SettingMember field;
  std::variant<int32_t, bool, std::u16string, double> value;
};

using F = SettingsFields;
using namespace std::string_literals;
const LineCase kEveryLine[kSettingLineCount] = {
    {"11", &F::Fm1x, 11},           {"22", &F::Fm1y, 22},
    {"333", &F::Fm1w, 333},         {"444", &F::Fm1h, 444},
    {"0", &F::rb1, false},          {"1", &F::rb2, true},
    {"0", &F::rb3, false},          {"1", &F::rb4, true},
    {"0", &F::rb5, false},          {"/out/", &F::ed1, u"/out/"s},
    {"/last/", &F::lb1, u"/last/"s}, {"/pre/", &F::lb2, u"/pre/"s},
    {"3", &F::Fidx, 3},             {"Carbon", &F::gstyle, u"Carbon"s},
    {"/jw/", &F::JwwPath, u"/jw/"s}, {"2", &F::cb2, 2},
    {"1", &F::cb3, 1},              {"0", &F::ch1, false},
    {"1", &F::ch2, true},           {"12", &F::SplSepNum, 12},
    {"345", &F::CloSepNum, 345},    {"1", &F::ch3, true},
    {"2", &F::cb4, 2},              {"66", &F::HatSepNum, 66},
    {"12.30", &F::Hat1Space, 12.3}, {"1", &F::ch4, true},
    {"0", &F::ch5, false},          {"1", &F::ch6, true},
};

std::string EveryLineText() {
  std::string text = "\xEF\xBB\xBF";
  for (const LineCase& c : kEveryLine) text.append(c.text).append("\r\n");
  return text;
}

TEST_F(SettingsFile, EveryLineReachesItsOwnField) {
  Write(EveryLineText());
  const SettingsFields f = Read();
  for (int i = 0; i < kSettingLineCount; ++i) {
    const LineCase& c = kEveryLine[i];
    const bool same = std::visit(
        [&](auto member) {
          using Value = std::remove_cvref_t<decltype(f.*member)>;
          return f.*member == std::get<Value>(c.value);
        },
        c.field);
    EXPECT_TRUE(same) << "line " << i + 1 << " \"" << c.text << "\"";
  }
}

TEST_F(SettingsFile, EveryFieldIsWrittenOnItsOwnLine) {
  SettingsFields f = LauncherDefaults("/opt/tesmar/");
  for (const LineCase& c : kEveryLine) {
    std::visit(
        [&](auto member) {
          using Value = std::remove_cvref_t<decltype(f.*member)>;
          f.*member = std::get<Value>(c.value);
        },
        c.field);
  }
  ASSERT_TRUE(SaveSettingsFile(path_, f));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path_, bytes));
  EXPECT_EQ(bytes, EveryLineText());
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
