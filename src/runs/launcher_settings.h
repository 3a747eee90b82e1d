// The launcher's side of the settings file: which control each of the 28
// lines fills and is written from, and the enabling rules of the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/settings_file.h"
#include "runs/output_paths.h"

namespace tesmar::runs {

namespace fs = std::filesystem;

// The state of the window's controls that the settings file keeps, under the
// field names of the settings lines. A combo box without a selection has the
// index -1; the number boxes keep their text as typed.
struct LauncherSettings {
  int32_t Fm1x = 50;
  int32_t Fm1y = 50;
  int32_t Fm1w = 480;
  int32_t Fm1h = 480;
  OutputChoice outputChoice = OutputChoice::Desktop;
  std::u16string ed1;  // Edit1: the fixed output folder
  std::u16string lb1;  // Label1: folder of the last file picked
  std::u16string lb2;  // LabelPreFolder: folder chosen last with "ask every time"
  int32_t Fidx = 1;
  std::u16string gstyle = u"Windows";
  int32_t cb2 = 0;
  int32_t cb3 = 0;
  bool ch1 = true;
  bool ch2 = true;
  std::u16string Edit2 = u"7";
  std::u16string Edit3 = u"300";
  bool ch3 = false;
  int32_t cb4 = 1;
  std::u16string Edit4 = u"50";
  std::u16string Edit5 = u"0.5";
  bool ch4 = false;
  bool ch5 = false;
  bool ch6 = false;
};

// Item counts of ComboBox2, ComboBox3 and ComboBox4.
inline constexpr int kEncodingItems = 2;
inline constexpr int kSheetLayerItems = 2;
inline constexpr int kFillHatchingItems = 3;

LauncherSettings LauncherSettingsDefaults(const fs::path& programFolder);

// Defaults, then the lines in order. Line 15 is never read back; several
// output buttons on leave the last one checked, none on leaves none.
LauncherSettings LauncherSettingsFromLines(const std::vector<std::u16string>& lines,
                                           const fs::path& programFolder);

// OpenDatFile without the window: a missing or unreadable file gives the defaults.
LauncherSettings ReadLauncherSettings(const fs::path& path, const fs::path& programFolder);

// The number boxes as they are saved: counts clamped to 2..1000 (2..10000 for
// the clothoid count), the spacing to 0.01..1000 with two decimals.
void NormalizeNumberBoxes(LauncherSettings& settings);

// The 28 values to write; jwwPath fills line 15. Expects normalised number boxes.
SettingsFields FieldsForSaving(const LauncherSettings& settings, const std::u16string& jwwPath);

// SaveDatFile without the window: normalises the number boxes (the caller
// shows them), then writes all 28 lines; a failed save removes the file.
bool WriteLauncherSettings(const fs::path& path, LauncherSettings& settings,
                           const std::u16string& jwwPath, std::string* why = nullptr);

inline constexpr std::u16string_view kSettingsUnsavedMessage = u"設定ファイルを保存できません。\r\n";
// The message of a failed save: the file and the reason, each on a line.
std::u16string SettingsUnsavedMessage(const fs::path& path, const std::string& why);

// Edit1 and its browse button are usable only with the fixed-folder choice.
bool FixedFolderEnabled(OutputChoice choice);

// Which hatching boxes the fill-hatching mode uses.
struct HatchingEnabling {
  bool divisions;  // Label16, Edit4
  bool spacing;    // Label17, Edit5
};
HatchingEnabling HatchingControlsFor(int fillHatchingIndex);

}  // namespace tesmar::runs
