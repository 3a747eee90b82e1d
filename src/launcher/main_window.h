// The launcher's window: the output-folder choice, the settings, the place to
// drop or pick SFC files, and the log. It holds no conversion logic of its
// own: it maps its controls to LauncherSettings and drives ConversionRuns.
#pragma once

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launcher/escape_key.h"
#include "launcher/launcher_dialogs.h"
#include "launcher/run_progress_view.h"
#include "runs/conversion_runs.h"
#include "runs/launcher_settings.h"
#include "runs/output_paths.h"
#include "runs/program_paths.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace tesmar::launcher {

class ClickableLabel;

namespace fs = std::filesystem;

// The names the window takes from the shared run logic.
using runs::ConversionRuns;
using runs::LauncherSettings;
using runs::OutputChoice;
using runs::ProgramPaths;
using runs::RunHost;
using runs::RunProgress;
using runs::UserFolders;

inline constexpr char16_t kWindowCaption[] = u"SFCファイルをJWWファイルに変換 [Tesmar] Ver.1.10";

struct LauncherEnvironment {
  ProgramPaths paths;
  UserFolders folders;
  std::u16string jwwProgram;            // what GetJwwKanren found, or empty
  std::vector<fs::path> commandLine;    // files to convert at once
  LauncherDialogs* dialogs = nullptr;   // not owned
};

class LauncherWindow final : public QMainWindow, private RunHost {
  Q_OBJECT

 public:
  explicit LauncherWindow(LauncherEnvironment environment, QWidget* parent = nullptr);
  ~LauncherWindow() override;

  void OpenDatFile(const fs::path& path);
  // False with why set when the file could not be written.
  bool SaveDatFile(const fs::path& path, std::string* why = nullptr);
  const std::u16string& JwwPath() const { return JwwPath_; }
  const std::u16string& Gstyle() const { return gstyle_; }
  bool RunInProgress() const { return runs_.Running(); }

  // The three sources of the queue.
  void PickupFiles(const std::vector<fs::path>& candidates);
  void Label3Click();

  // Controls, named as the settings lines name them; public for tests.
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QLabel* LabelPreFolder = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  ClickableLabel* Label3 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;
  QComboBox* ComboBox4 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QCheckBox* CheckBox6 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label17 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QLabel* StatusText = nullptr;
  // Beside the status text during a run; for tests.
  const RunProgressView& Progress() const { return *progress_; }
  const EscapeKeyState& Escape() const { return *escape_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildOutputGroup();
  QWidget* BuildPickPanel();
  QWidget* BuildSettingsPage();
  QWidget* BuildLogPage();
  void ConnectHandlers();

  void FormCreate();
  void FormShow();
  void RadioButton1Click();
  void ComboBox1Select(int index);
  void ComboBox4Change();
  void BrowseForFolder1Accept(const QString& folder);
  void BrowseForFolder2Accept(const QString& folder);
  void Button1Click();
  void SetupStyles();

  LauncherSettings CollectSettings() const;
  void ShowSettings(const LauncherSettings& settings);
  OutputChoice CheckedOutputChoice() const;
  void CheckOutputChoice(OutputChoice choice);
  QString StartFolder(const QString& text) const;
  void Submit(std::vector<fs::path> files);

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
  void ShowProgress(const RunProgress& progress) override;
  void ShowIdle() override;

  LauncherEnvironment env_;
  ConversionRuns runs_;
  EscapeKeyState* escape_ = nullptr;
  std::unique_ptr<RunProgressView> progress_;
  QButtonGroup* outputButtons_ = nullptr;
  std::u16string JwwPath_;
  std::u16string gstyle_;
  int32_t Fidx_ = 1;
  bool shown_ = false;
};

}  // namespace tesmar::launcher
