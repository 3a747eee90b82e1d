/*
 * Tests the launcher's settings file, one value per line. LauncherSettingsFromLines and
 * ReadLauncherSettings read it, and a missing file or missing lines leave the defaults.
 * WriteLauncherSettings first normalizes the number boxes in the caller's settings and then writes
 * CRLF lines. Tests also cover the rules that enable the fixed-folder box and the hatching boxes.
 */
#include "runs/launcher_settings.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "temp_folder.h"

namespace tesmar::runs {
namespace {

using testing::TempFolder;

// This folder is passed to the readers, and with no file lb2 takes it as its value.
const fs::path kProgramFolder = "/opt/tesmar/";

std::vector<std::u16string> Lines(std::initializer_list<const char16_t*> lines) {
  return {lines.begin(), lines.end()};
}

// The 28 lines of a file with every launcher value away from its default.
std::vector<std::u16string> ChangedLines() {
  return Lines({u"10", u"20", u"600", u"700", u"0", u"0", u"1", u"0", u"0", u"/out/",
                u"/picked/", u"/pre/", u"2", u"Fusion", u"/hand/edited/", u"1", u"1", u"0", u"0",
                u"12", u"345", u"1", u"2", u"60", u"1.25", u"1", u"1", u"1"});
}

// Without a file every field keeps its first-start value, including the Desktop choice.
TEST(LauncherSettings, NoFileGivesTheFirstStartState) {
  TempFolder dir;
  const LauncherSettings s = ReadLauncherSettings(dir / "Tesmar.dat", kProgramFolder);
  EXPECT_EQ(s.outputChoice, OutputChoice::Desktop);
  EXPECT_EQ(std::tie(s.Fm1x, s.Fm1y, s.Fm1w, s.Fm1h), std::make_tuple(50, 50, 480, 480));
  EXPECT_EQ(std::tie(s.cb2, s.cb3, s.cb4), std::make_tuple(0, 0, 1));
  EXPECT_TRUE(s.ch1 && s.ch2);
  EXPECT_FALSE(s.ch3 || s.ch4 || s.ch5 || s.ch6);
  EXPECT_EQ(std::tie(s.Edit2, s.Edit3, s.Edit4, s.Edit5),
            std::make_tuple(u"7", u"300", u"50", u"0.5"));
  EXPECT_EQ(s.lb2, u"/opt/tesmar/");
  EXPECT_EQ(s.gstyle, u"Windows");
  EXPECT_EQ(s.Fidx, 1);
}

TEST(LauncherSettings, OutputButtonsAreSetInLineOrder) {
  struct Case {
    const char* name;
    std::vector<std::u16string> lines;
    OutputChoice choice;
  };
  // Buttons are read in line order and a later one that is on replaces an earlier one. All off
  // gives None, and "TRUE" counts as on. A file that stops after the window lines keeps the
  // Desktop default.
  const Case cases[] = {
      {"only window lines", Lines({u"1", u"2", u"3", u"4"}), OutputChoice::Desktop},
      {"documents", Lines({u"1", u"2", u"3", u"4", u"0", u"1", u"0", u"0", u"0"}),
       OutputChoice::Documents},
      {"several on: last wins", Lines({u"1", u"2", u"3", u"4", u"1", u"0", u"1", u"1", u"0"}),
       OutputChoice::FixedFolder},
      {"none on", Lines({u"1", u"2", u"3", u"4", u"0", u"0", u"0", u"0", u"0"}),
       OutputChoice::None},
      {"ask, TRUE spelled out", Lines({u"1", u"2", u"3", u"4", u"0", u"0", u"0", u"0", u"TRUE"}),
       OutputChoice::AskEveryTime},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LauncherSettingsFromLines(c.lines, kProgramFolder).outputChoice, c.choice) << c.name;
}

// An index beyond the combo's items, or a negative one, is read as -1: encoding has two items, so
// 2 is out, and hatching has three, so 3 is out.
TEST(LauncherSettings, ComboIndexesOutsideTheItemsLeaveNoSelection) {
  std::vector<std::u16string> lines = ChangedLines();
  lines[15] = u"2";   // encoding: two items
  lines[16] = u"-1";  // sheet layer
  lines[22] = u"3";   // fill hatching: three items
  const LauncherSettings s = LauncherSettingsFromLines(lines, kProgramFolder);
  EXPECT_EQ(std::tie(s.cb2, s.cb3, s.cb4), std::make_tuple(-1, -1, -1));
}

// Reading takes the text as it stands; checking happens only when the settings are saved.
TEST(LauncherSettings, NumberBoxesTakeTheirLinesAsText) {
  std::vector<std::u16string> lines = ChangedLines();
  lines[19] = u"abc";
  lines[24] = u"1e1";
  const LauncherSettings s = LauncherSettingsFromLines(lines, kProgramFolder);
  EXPECT_EQ(s.Edit2, u"abc");
  EXPECT_EQ(s.Edit3, u"345");
  EXPECT_EQ(s.Edit5, u"1e1");
}

TEST(LauncherSettings, NumberBoxesAreClampedWhenSaved) {
  struct Case {
    const char16_t* typed;
    const char16_t* spline;     // Edit2 and Edit4: 2..1000
    const char16_t* clothoid;   // Edit3: 2..10000
    const char16_t* spacing;    // Edit5: 0.01..1000, two decimals
  };
  // Edit2 and Edit4 accept whole numbers only, so "12.3", "x", "" and "-5" fall to the minimum 2.
  // For example "20000" becomes 1000 for Edit2, 10000 for Edit3 and 1000.00 for Edit5.
  const Case cases[] = {
      {u"0", u"2", u"2", u"0.01"},        {u"12.3", u"2", u"2", u"12.30"},
      {u"5000", u"1000", u"5000", u"1000.00"}, {u"20000", u"1000", u"10000", u"1000.00"},
      {u"x", u"2", u"2", u"0.01"},        {u"", u"2", u"2", u"0.01"},
      {u"7", u"7", u"7", u"7.00"},        {u"-5", u"2", u"2", u"0.01"},
  };
  for (const Case& c : cases) {
    LauncherSettings s;
    s.Edit2 = s.Edit3 = s.Edit4 = s.Edit5 = c.typed;
    NormalizeNumberBoxes(s);
    const std::u16string typed = c.typed;
    EXPECT_EQ(s.Edit2, c.spline) << std::string(typed.begin(), typed.end());
    EXPECT_EQ(s.Edit4, c.spline);
    EXPECT_EQ(s.Edit3, c.clothoid);
    EXPECT_EQ(s.Edit5, c.spacing);
  }
}

TEST(LauncherSettings, SavedFileReadsBackAndLine15IsNeverRead) {
  TempFolder dir;
  const fs::path path = dir / "Tesmar.dat";
  LauncherSettings s = LauncherSettingsFromLines(ChangedLines(), kProgramFolder);
  s.Edit2 = u"0";
  s.Edit5 = u"12.3";
  ASSERT_TRUE(WriteLauncherSettings(path, s, u"C:\\JWW\\"));
  EXPECT_EQ(s.Edit2, u"2");  // the caller shows the saved values
  EXPECT_EQ(s.Edit5, u"12.30");

  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  // The expected bytes are a three-byte prefix, then 28 values, each followed by CRLF.
  EXPECT_EQ(bytes,
            "\xEF\xBB\xBF"
            "10\r\n20\r\n600\r\n700\r\n0\r\n0\r\n1\r\n0\r\n0\r\n/out/\r\n/picked/\r\n/pre/\r\n"
            "2\r\nFusion\r\nC:\\JWW\\\r\n1\r\n1\r\n0\r\n0\r\n2\r\n345\r\n1\r\n2\r\n60\r\n12.30\r\n"
            "1\r\n1\r\n1\r\n");

  const LauncherSettings back = ReadLauncherSettings(path, kProgramFolder);
  EXPECT_EQ(back.outputChoice, OutputChoice::SourceFolder);
  EXPECT_EQ(std::tie(back.Fm1x, back.Fm1y, back.Fm1w, back.Fm1h),
            std::make_tuple(10, 20, 600, 700));
  EXPECT_EQ(std::tie(back.ed1, back.lb1, back.lb2, back.gstyle),
            std::make_tuple(u"/out/", u"/picked/", u"/pre/", u"Fusion"));
  EXPECT_EQ(std::tie(back.Fidx, back.cb2, back.cb3, back.cb4), std::make_tuple(2, 1, 1, 2));
  EXPECT_EQ(std::tie(back.Edit2, back.Edit3, back.Edit4, back.Edit5),
            std::make_tuple(u"2", u"345", u"60", u"12.30"));
  EXPECT_EQ(std::tie(back.ch1, back.ch2, back.ch3, back.ch4, back.ch5, back.ch6),
            std::make_tuple(false, false, true, true, true, true));
}

// None is written as all five button lines off, and a combo with no selection is written as -1;
// both read back unchanged.
TEST(LauncherSettings, NoSelectionIsSavedAsMinusOneAndNoButtonAsAllOff) {
  TempFolder dir;
  LauncherSettings s;
  s.outputChoice = OutputChoice::None;
  s.cb4 = -1;
  ASSERT_TRUE(WriteLauncherSettings(dir / "Tesmar.dat", s, u""));
  const LauncherSettings back = ReadLauncherSettings(dir / "Tesmar.dat", kProgramFolder);
  EXPECT_EQ(back.outputChoice, OutputChoice::None);
  EXPECT_EQ(back.cb4, -1);
}

// Only FixedFolder enables the fixed-folder box. Hatching index 1 enables the divisions box and 2
// the spacing box; 0 and -1 enable neither.
TEST(EnablingRules, FixedFolderAndHatchingBoxes) {
  EXPECT_TRUE(FixedFolderEnabled(OutputChoice::FixedFolder));
  for (OutputChoice other : {OutputChoice::Desktop, OutputChoice::Documents,
                             OutputChoice::SourceFolder, OutputChoice::AskEveryTime,
                             OutputChoice::None})
    EXPECT_FALSE(FixedFolderEnabled(other)) << static_cast<int>(other);

  struct Case {
    int index;
    bool divisions;
    bool spacing;
  };
  const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {-1, false, false}};
  for (const Case& c : cases) {
    const HatchingEnabling e = HatchingControlsFor(c.index);
    EXPECT_EQ(e.divisions, c.divisions) << c.index;
    EXPECT_EQ(e.spacing, c.spacing) << c.index;
  }
}

}  // namespace
}  // namespace tesmar::runs
