// The launcher's window on Windows, a native Win32 window: the output-folder
// choice, the settings, the place to drop or pick SFC files, and the log. Like
// the Qt window on Linux it holds no conversion logic of its own: it maps its
// controls to LauncherSettings and drives ConversionRuns.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launcher_windows/control_layout.h"
#include "launcher_windows/win32_dialogs.h"
#include "runs/conversion_runs.h"
#include "runs/launcher_settings.h"
#include "runs/program_paths.h"

namespace tesmar::launcher_windows {

namespace fs = std::filesystem;
using runs::LauncherSettings;
using runs::OutputChoice;
using runs::UserFolders;

inline constexpr wchar_t kWindowClass[] = L"TesmarLauncherWindow";
inline constexpr wchar_t kWindowCaption[] = L"SFCファイルをJWWファイルに変換 [Tesmar] Ver.1.10";

struct LauncherEnvironment {
  runs::ProgramPaths paths;
  UserFolders folders;
  std::u16string jwwProgram;          // what GetJwwKanren found, or empty
  std::vector<fs::path> commandLine;  // files to convert at once
  Win32Dialogs* dialogs = nullptr;    // not owned
};

class LauncherWindow final : private runs::RunHost {
 public:
  explicit LauncherWindow(LauncherEnvironment environment);
  ~LauncherWindow() override;
  LauncherWindow(const LauncherWindow&) = delete;
  LauncherWindow& operator=(const LauncherWindow&) = delete;

  // Creates and shows the window; false when it cannot be created.
  bool Create(int showCommand);
  HWND Handle() const { return hwnd_; }
  // Tab, arrow keys and mnemonics among the controls; true when msg was used.
  bool TranslateKeys(MSG& msg);
  // Handles one message of the thread's loop (also while a converter runs).
  void HandleMessage(MSG& msg);

  void OpenDatFile(const fs::path& path);
  // False with why set when the file could not be written.
  bool SaveDatFile(const fs::path& path, std::string* why = nullptr);
  const std::u16string& JwwPath() const { return JwwPath_; }
  bool RunInProgress() const { return runs_.Running(); }
  std::vector<std::wstring> LogLines() const;
  // The status bar's text during a run, beside its own; empty when idle.
  std::wstring ProgressText() const;

  // Controls under the names the settings lines give them; public for tests.
  HWND GroupBox1 = nullptr, RadioButton1 = nullptr, RadioButton2 = nullptr,
       RadioButton3 = nullptr, RadioButton4 = nullptr, RadioButton5 = nullptr;
  HWND Edit1 = nullptr, Button1 = nullptr, LabelPreFolder = nullptr;
  HWND Panel1 = nullptr, Label1 = nullptr, Label2 = nullptr, Label3 = nullptr;
  HWND PageControl1 = nullptr, TabSheet1 = nullptr, TabSheet2 = nullptr;
  HWND ComboBox1 = nullptr, ComboBox2 = nullptr, ComboBox3 = nullptr, ComboBox4 = nullptr;
  HWND CheckBox1 = nullptr, CheckBox2 = nullptr, CheckBox3 = nullptr, CheckBox4 = nullptr,
       CheckBox5 = nullptr, CheckBox6 = nullptr;
  HWND Edit2 = nullptr, Edit3 = nullptr, Edit4 = nullptr, Edit5 = nullptr;
  HWND Label16 = nullptr, Label17 = nullptr;
  HWND ListBox1 = nullptr, StatusBar1 = nullptr;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(HWND control, int code);
  LRESULT OnColorStatic(HDC dc, HWND control);
  void OnDpiChanged(UINT dpi, const RECT& suggested);

  // launcher_window_layout.cpp
  void BuildControls();
  void BuildOutputGroup();
  void BuildPickPanel();
  void BuildSettingsPage();
  void BuildLogPage();
  void LayoutWindow();
  void ShowPage(int index);
  void ShowStatusProgress(const std::wstring& text);
  void ShowStatusIdle();

  void FormCreate();
  void FormShow();
  void FormClose();
  void RadioButton1Click();
  void ComboBox1Select();
  void ComboBox4Change();
  void Button1Click();
  void Label3Click();
  void WMDropFiles(HDROP drop);
  void PickupFiles(const std::vector<fs::path>& candidates);
  void Submit(std::vector<fs::path> files);
  void SetupStyles();
  bool ApplyWindowStyle(const std::u16string& name);

  LauncherSettings CollectSettings() const;
  void ShowSettings(const LauncherSettings& settings);
  OutputChoice CheckedOutputChoice() const;
  void CheckOutputChoice(OutputChoice choice);
  fs::path StartFolder(HWND textControl) const;

  // RunHost
  OutputChoice CurrentOutputChoice() override;
  std::u16string FixedFolderText() override;
  UserFolders Folders() override;
  std::optional<fs::path> AskOutputFolder() override;
  void ShowMessage(std::u16string_view message) override;
  std::optional<std::u16string> SaveSettings() override;
  void ClearLog() override;
  void AddLogLine(std::u16string_view line) override;
  bool EscapeHeld() override;
  std::string RunConverter(const fs::path& src, const fs::path& dst) override;
  void ShowLog() override;
  void ShowProgress(const runs::RunProgress& progress) override;
  void ShowIdle() override;

  LauncherEnvironment env_;
  runs::ConversionRuns runs_;
  ControlLayout layout_;
  HWND hwnd_ = nullptr;
  std::u16string JwwPath_;
  std::u16string gstyle_;
  int32_t Fidx_ = 1;
  bool shown_ = false;
  bool closing_ = false;
  std::wstring progressText_;
};

}  // namespace tesmar::launcher_windows
