/*
 * Turns the lines of the settings file into the launcher's control state and back. Reading starts
 * from the defaults that LauncherDefaults gives for the program folder and applies each present
 * line except the CAD program path through ApplySettingsLine. It then maps the fields with
 * FromFields and copies the four number-box lines as raw text. Writing first normalises the number
 * boxes in place and then builds the fields with FieldsForSaving, so the saved numbers and the
 * shown texts agree.
 */
#include "runs/launcher_settings.h"

#include <algorithm>
#include <array>

#include "common/conversions.h"
#include "common/text_codec.h"

namespace tesmar::runs {

namespace {

constexpr int kJwwPathLine = 14;  // 0-based index of line 15

// The number boxes take their lines as text; 0-based line index and member.
struct NumberBoxLine {
  int index;
  // A member pointer, so the loop in LauncherSettingsFromLines can assign any of the four boxes
  // through this one table.
  std::u16string LauncherSettings::*text;
};
constexpr std::array<NumberBoxLine, 4> kNumberBoxLines = {{
    {19, &LauncherSettings::Edit2},
    {20, &LauncherSettings::Edit3},
    {23, &LauncherSettings::Edit4},
    {24, &LauncherSettings::Edit5},
}};

// Keeps a saved combo-box index only when it names an item; for example 2 with two items becomes
// -1, no selection.
int32_t ItemIndexOrNone(int32_t index, int itemCount) {
  return index >= 0 && index < itemCount ? index : -1;
}

// The checked button after setting the five buttons in line order: the last
// one that is on; none when all are off.
OutputChoice LastCheckedChoice(const SettingsFields& f) {
  const std::array<bool, 5> on = {f.rb1, f.rb2, f.rb3, f.rb4, f.rb5};
  OutputChoice choice = OutputChoice::None;
  // Later buttons overwrite earlier ones, so rb2 and rb4 both on give index 3, FixedFolder; the
  // cast relies on the enum's values 0 to 4 following the button order.
  for (int i = 0; i < 5; ++i)
    if (on[static_cast<std::size_t>(i)]) choice = static_cast<OutputChoice>(i);
  return choice;
}

// The number boxes are not set here: they keep the LauncherSettings defaults until
// LauncherSettingsFromLines copies their lines.
LauncherSettings FromFields(const SettingsFields& f) {
  LauncherSettings s;
  s.Fm1x = f.Fm1x;
  s.Fm1y = f.Fm1y;
  s.Fm1w = f.Fm1w;
  s.Fm1h = f.Fm1h;
  s.outputChoice = LastCheckedChoice(f);
  s.ed1 = f.ed1;
  s.lb1 = f.lb1;
  s.lb2 = f.lb2;
  s.Fidx = f.Fidx;
  s.gstyle = f.gstyle;
  s.cb2 = ItemIndexOrNone(f.cb2, kEncodingItems);
  s.cb3 = ItemIndexOrNone(f.cb3, kSheetLayerItems);
  s.ch1 = f.ch1;
  s.ch2 = f.ch2;
  s.ch3 = f.ch3;
  s.cb4 = ItemIndexOrNone(f.cb4, kFillHatchingItems);
  s.ch4 = f.ch4;
  s.ch5 = f.ch5;
  s.ch6 = f.ch6;
  return s;
}

}  // namespace

LauncherSettings LauncherSettingsDefaults(const fs::path& programFolder) {
  return FromFields(LauncherDefaults(programFolder));
}

LauncherSettings LauncherSettingsFromLines(const std::vector<std::u16string>& lines,
                                           const fs::path& programFolder) {
  SettingsFields fields = LauncherDefaults(programFolder);
  // Lines beyond kSettingLineCount are ignored, and lines the file lacks keep their defaults.
  const int count = std::min<int>(static_cast<int>(lines.size()), kSettingLineCount);
  for (int i = 0; i < count; ++i) {
    if (i != kJwwPathLine) ApplySettingsLine(fields, i, lines[static_cast<std::size_t>(i)]);
  }
  LauncherSettings settings = FromFields(fields);
  // The raw line text becomes the box text, so a box whose line lies beyond count keeps its
  // default text, such as "7" for Edit2.
  for (const NumberBoxLine& box : kNumberBoxLines) {
    if (box.index < count) settings.*box.text = lines[static_cast<std::size_t>(box.index)];
  }
  return settings;
}

LauncherSettings ReadLauncherSettings(const fs::path& path, const fs::path& programFolder) {
  std::vector<std::u16string> lines;
  if (!LoadSettingsLines(path, lines)) return LauncherSettingsDefaults(programFolder);
  return LauncherSettingsFromLines(lines, programFolder);
}

void NormalizeNumberBoxes(LauncherSettings& s) {
  s.Edit2 = IntToText(NormalizeCountText(s.Edit2, 2, 1000));
  s.Edit3 = IntToText(NormalizeCountText(s.Edit3, 2, 10000));
  s.Edit4 = IntToText(NormalizeCountText(s.Edit4, 2, 1000));
  s.Edit5 = FloatToFixed(2, NormalizeSpacingText(s.Edit5));
}

SettingsFields FieldsForSaving(const LauncherSettings& s, const std::u16string& jwwPath) {
  SettingsFields f;
  f.Fm1x = s.Fm1x;
  f.Fm1y = s.Fm1y;
  f.Fm1w = s.Fm1w;
  f.Fm1h = s.Fm1h;
  f.rb1 = s.outputChoice == OutputChoice::Desktop;
  f.rb2 = s.outputChoice == OutputChoice::Documents;
  f.rb3 = s.outputChoice == OutputChoice::SourceFolder;
  f.rb4 = s.outputChoice == OutputChoice::FixedFolder;
  f.rb5 = s.outputChoice == OutputChoice::AskEveryTime;
  f.ed1 = s.ed1;
  f.lb1 = s.lb1;
  f.lb2 = s.lb2;
  f.Fidx = s.Fidx;
  f.gstyle = s.gstyle;
  f.JwwPath = jwwPath;
  f.cb2 = s.cb2;
  f.cb3 = s.cb3;
  f.ch1 = s.ch1;
  f.ch2 = s.ch2;
  f.SplSepNum = StrToIntZero(s.Edit2);
  f.CloSepNum = StrToIntZero(s.Edit3);
  f.ch3 = s.ch3;
  f.cb4 = s.cb4;
  f.HatSepNum = StrToIntZero(s.Edit4);
  f.Hat1Space = StrToFloatZero(s.Edit5);
  f.ch4 = s.ch4;
  f.ch5 = s.ch5;
  f.ch6 = s.ch6;
  return f;
}

bool WriteLauncherSettings(const fs::path& path, LauncherSettings& settings,
                           const std::u16string& jwwPath, std::string* why) {
  // This must run before FieldsForSaving, which turns the box texts into numbers; settings is
  // changed in place so the caller can show the saved values.
  NormalizeNumberBoxes(settings);
  return SaveSettingsFile(path, FieldsForSaving(settings, jwwPath), why);
}

std::u16string SettingsUnsavedMessage(const fs::path& path, const std::string& why) {
  // The constant ends in a line break, so the path and then the reason each get a line of their
  // own.
  std::u16string message(kSettingsUnsavedMessage);
  message += TextFromPath(path);
  message += u"\r\n";
  message += DecodeUtf8(why);
  return message;
}

bool FixedFolderEnabled(OutputChoice choice) { return choice == OutputChoice::FixedFolder; }

HatchingEnabling HatchingControlsFor(int fillHatchingIndex) {
  // Index 0 "no conversion", 1 "by divisions", 2 "by spacing"; no selection uses neither.
  static constexpr std::array<HatchingEnabling, kFillHatchingItems> kByMode = {{
      {/*divisions=*/false, /*spacing=*/false},
      {/*divisions=*/true, /*spacing=*/false},
      {/*divisions=*/false, /*spacing=*/true},
  }};
  // A combo box without a selection holds -1, which lands here and leaves both boxes disabled.
  if (fillHatchingIndex < 0 || fillHatchingIndex >= kFillHatchingItems) return {false, false};
  return kByMode[static_cast<std::size_t>(fillHatchingIndex)];
}

}  // namespace tesmar::runs
