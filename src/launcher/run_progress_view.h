// The window's busy state during a run: a busy pointer, and at the right of
// the status bar which file of how many is being converted (or, after a close
// during the run, that the window waits for it). The status bar's own text
// stays as it is.
#pragma once

#include <cstddef>

#include "runs/conversion_runs.h"

class QLabel;
class QProgressBar;
class QStatusBar;

namespace tesmar::launcher {

class RunProgressView {
 public:
  explicit RunProgressView(QStatusBar* bar);
  ~RunProgressView();
  RunProgressView(const RunProgressView&) = delete;
  RunProgressView& operator=(const RunProgressView&) = delete;

  void Show(const runs::RunProgress& progress);
  void ShowClosing(std::size_t filesDropped);
  void Hide();

  QLabel* Text() const { return text_; }
  QProgressBar* Bar() const { return bar_; }

 private:
  void SetBusy(bool busy);

  QLabel* text_ = nullptr;
  QProgressBar* bar_ = nullptr;
  bool busy_ = false;
};

}  // namespace tesmar::launcher
