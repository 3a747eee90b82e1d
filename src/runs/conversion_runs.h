// The conversion runs of the launcher: one run per source action, one
// converter process per queued file, three log lines per file and, under a
// successful one, a line per kind of what the converter left out. The window
// (or a test) supplies the outside world through RunHost.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runs/left_out_lines.h"
#include "runs/output_paths.h"

namespace tesmar::runs {

namespace fs = std::filesystem;

inline constexpr std::u16string_view kResultDone = u"変換完了";
inline constexpr std::u16string_view kResultFailed = u"変換失敗";
inline constexpr std::u16string_view kOutputLinePrefix = u"→ ";
inline constexpr std::u16string_view kResultLinePrefix = u"\u3000\u2026\u2026 ";
inline constexpr std::u16string_view kEscapeStopLine = u"[ESC]を押しましたので中断します。";
inline constexpr std::u16string_view kFolderMissingMessage = u"指定したフォルダが見つかりません。\r\n";

// Where a run stands, for the window to show beside its own texts.
struct RunProgress {
  std::size_t file = 0;    // 1-based number of the file being converted
  std::size_t files = 0;   // files of this run
  std::size_t waiting = 0; // files of runs kept for after this one
  fs::path path;           // the file being converted
};

class RunHost {
 public:
  virtual ~RunHost() = default;
  // The output-folder controls as they are when a run starts.
  virtual OutputChoice CurrentOutputChoice() = 0;
  virtual std::u16string FixedFolderText() = 0;
  virtual UserFolders Folders() = 0;
  // The folder dialog of "ask every time"; no value when cancelled.
  virtual std::optional<fs::path> AskOutputFolder() = 0;
  virtual void ShowMessage(std::u16string_view message) = 0;
  // Saves the settings the converter reads; on failure, a message that names
  // the file and the reason (the run then stops: the converter would read
  // settings other than those the window shows).
  virtual std::optional<std::u16string> SaveSettings() = 0;
  virtual void ClearLog() = 0;
  virtual void AddLogLine(std::u16string_view line) = 0;
  virtual bool EscapeHeld() = 0;
  // Starts the converter for src and dst and returns when it has ended (or
  // could not start), keeping the window responsive meanwhile; what the
  // converter wrote to standard output and error.
  virtual std::string RunConverter(const fs::path& src, const fs::path& dst) = 0;
  virtual void ShowLog() = 0;
  // Before each file; ShowIdle when the last kept run has ended.
  virtual void ShowProgress(const RunProgress& progress) = 0;
  virtual void ShowIdle() = 0;
};

class ConversionRuns {
 public:
  // taken tells whether an output path is in use (tests replace the file system).
  explicit ConversionRuns(RunHost& host, PathTaken taken = AnythingAt)
      : host_(host), taken_(std::move(taken)) {}

  // Runs the files of one source action. A batch that arrives while a run
  // waits for the converter (a drop, a dialog pick) is kept and run after the
  // current one; an empty batch does nothing.
  void Submit(std::vector<fs::path> files);

  // A close request: granted at once when idle. During a run the file being
  // converted is finished, the rest and any kept batches are dropped, and
  // CloseRequested() tells the window to close when Running() ends.
  bool RequestClose();
  // The files a granted-later close leaves unconverted.
  std::size_t FilesDropped() const { return dropped_; }
  bool Running() const { return running_; }
  bool CloseRequested() const { return closeRequested_; }

  // One run over files: output folder, settings saved, log, one converter per file.
  void RunProc(const std::vector<fs::path>& files);
  // Starts the converter and judges it by its output; leftOut receives what
  // a successful conversion says it left out.
  std::u16string_view RunProc1(const fs::path& src, const fs::path& dst,
                               std::vector<LeftOutLine>* leftOut = nullptr);

 private:
  bool ShouldStop();
  std::size_t FilesWaiting() const;

  RunHost& host_;
  PathTaken taken_;
  std::deque<std::vector<fs::path>> pending_;
  bool running_ = false;
  bool closeRequested_ = false;
  std::size_t leftInRun_ = 0;  // files of the current run not yet started
  RunProgress current_;       // as last shown
  std::size_t dropped_ = 0;
};

}  // namespace tesmar::runs
