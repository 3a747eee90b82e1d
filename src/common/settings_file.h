// The settings file Tesmar.dat: 28 positional lines shared by the launcher
// (which writes it) and the converter (which reads it). One table describes
// every line; both programs read and write through it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tesmar {

// The values of the 28 lines, under the converter's field names.
struct SettingsFields {
  int32_t Fm1x = 50;
  int32_t Fm1y = 50;
  int32_t Fm1w = 480;
  int32_t Fm1h = 480;
  bool rb1 = true;
  bool rb2 = false;
  bool rb3 = false;
  bool rb4 = false;
  bool rb5 = false;
  std::u16string ed1;
  std::u16string lb1;
  std::u16string lb2;
  int32_t Fidx = 1;
  std::u16string gstyle = u"Windows";
  std::u16string JwwPath;
  int32_t cb2 = 0;
  int32_t cb3 = 0;
  bool ch1 = true;
  bool ch2 = true;
  int32_t SplSepNum = 7;
  int32_t CloSepNum = 300;
  bool ch3 = false;
  int32_t cb4 = 1;
  int32_t HatSepNum = 50;
  double Hat1Space = 2.0;
  bool ch4 = false;
  bool ch5 = false;
  bool ch6 = false;
};

using SettingMember = std::variant<int32_t SettingsFields::*, bool SettingsFields::*,
                                   std::u16string SettingsFields::*, double SettingsFields::*>;

struct SettingLine {
  const char* name;
  SettingMember member;
};

inline constexpr int kSettingLineCount = 28;

// Line n of the file (1-based) is entry n - 1.
const std::array<SettingLine, kSettingLineCount>& SettingLines();

// Defaults of the converter: lb2 is its own folder, Hat1Space 2.0.
SettingsFields ConverterDefaults(const std::filesystem::path& exePath);
// Defaults of the launcher: lb2 is its own folder, Hat1Space 0.5.
SettingsFields LauncherDefaults(const std::filesystem::path& programFolder);

// Loads the file as text: a byte order mark selects UTF-8 or UTF-16, no mark
// means code page 932; lines end at CR LF, CR or LF. False when it cannot be read.
bool LoadSettingsLines(const std::filesystem::path& path, std::vector<std::u16string>& lines);
// The same on the file's bytes.
std::vector<std::u16string> SettingsLinesFromBytes(std::string_view bytes);

// Sets field n from line n for the lines present; later lines are ignored.
void ApplySettingsLine(SettingsFields& fields, int index, const std::u16string& line);
void ApplySettingsLines(SettingsFields& fields, const std::vector<std::u16string>& lines);

// The text of line index (0-based) as it is written.
std::u16string SettingLineText(const SettingsFields& fields, int index);

// The number boxes' normalisation before saving: counts clamped to [low, high]
// (not a number gives 0 before clamping), the spacing to [0.01, 1000].
int32_t NormalizeCountText(const std::u16string& text, int32_t low, int32_t high);
double NormalizeSpacingText(const std::u16string& text);

// UTF-8 with BOM, CR LF after each of the 28 lines. On failure the file at
// path is removed, so the next start falls back to the defaults.
bool SaveSettingsFile(const std::filesystem::path& path, const SettingsFields& fields,
                      std::string* why = nullptr);

}  // namespace tesmar
