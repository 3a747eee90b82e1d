#include "launcher/run_progress_view.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "launcher/qt_text.h"
#include "runs/run_status_text.h"

namespace tesmar::launcher {

namespace {

constexpr int kBarWidth = 80;

}  // namespace

RunProgressView::RunProgressView(QStatusBar* bar)
    : text_(new QLabel), bar_(new QProgressBar) {
  bar_->setFixedWidth(kBarWidth);
  bar_->setTextVisible(false);
  bar->addPermanentWidget(text_);
  bar->addPermanentWidget(bar_);
  text_->hide();
  bar_->hide();
}

RunProgressView::~RunProgressView() { SetBusy(false); }

void RunProgressView::Show(const runs::RunProgress& progress) {
  text_->setText(ToQString(runs::RunProgressText(progress)));
  // The bar counts the files done before this one.
  bar_->setRange(0, static_cast<int>(progress.files));
  bar_->setValue(static_cast<int>(progress.file - 1));
  text_->show();
  bar_->show();
  SetBusy(true);
}

void RunProgressView::ShowClosing(std::size_t filesDropped) {
  text_->setText(ToQString(runs::ClosingText(filesDropped)));
  text_->show();
}

void RunProgressView::Hide() {
  text_->hide();
  bar_->hide();
  SetBusy(false);
}

void RunProgressView::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  // The busy pointer still lets the user drop more files or close the window.
  if (busy) QApplication::setOverrideCursor(Qt::BusyCursor);
  else QApplication::restoreOverrideCursor();
}

}  // namespace tesmar::launcher
