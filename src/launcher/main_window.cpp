#include "launcher/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include "common/files.h"
#include "launcher/clickable_label.h"
#include "launcher/converter_wait.h"
#include "runs/file_association.h"
#include "runs/file_queue.h"
#include "runs/window_styles.h"
#include "launcher/qt_text.h"
#include "launcher/styles.h"

namespace tesmar::launcher {

using namespace runs;

namespace {

QString FolderWithDelimiter(const QString& folder) {
  return QStringFromPath(AddPathDelimiter(PathFromQString(folder)));
}

bool FolderExists(const QString& text) {
  return !text.isEmpty() && FolderExistsSafe(PathFromQString(text));
}

std::vector<fs::path> LocalFiles(const QList<QUrl>& urls) {
  std::vector<fs::path> files;
  for (const QUrl& url : urls)
    if (url.isLocalFile()) files.push_back(PathFromQString(url.toLocalFile()));
  return files;
}

}  // namespace

LauncherWindow::LauncherWindow(LauncherEnvironment environment, QWidget* parent)
    : QMainWindow(parent), env_(std::move(environment)), runs_(*this) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(ToQString(kWindowCaption));
  escape_ = new EscapeKeyState(this);
  qApp->installEventFilter(escape_);
  BuildControls();
  progress_ = std::make_unique<RunProgressView>(statusBar());
  ConnectHandlers();
  FormCreate();
}

LauncherWindow::~LauncherWindow() { qApp->removeEventFilter(escape_); }

void LauncherWindow::ConnectHandlers() {
  connect(outputButtons_, &QButtonGroup::buttonToggled, this, [this] { RadioButton1Click(); });
  connect(ComboBox1, &QComboBox::activated, this, &LauncherWindow::ComboBox1Select);
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { ComboBox4Change(); });
  connect(Button1, &QPushButton::clicked, this, &LauncherWindow::Button1Click);
  connect(Label3, &ClickableLabel::clicked, this, &LauncherWindow::Label3Click);
}

void LauncherWindow::FormCreate() {
  std::u16string program = env_.jwwProgram;
  if (program.empty()) program = kDefaultJwwProgram;
  JwwPath_ = ProgramFolderText(program);
  OpenDatFile(env_.paths.settingsPath);
  SetupStyles();
}

void LauncherWindow::SetupStyles() {
  const std::vector<std::u16string> names = AvailableStyleNames();
  for (const std::u16string& name : names) ComboBox1->addItem(ToQString(name));
  gstyle_ = ResolveStyleName(gstyle_, names);
  if (!ApplyWindowStyle(gstyle_)) gstyle_ = kSystemStyle;
  ComboBox1->setCurrentIndex(ComboBox1->findText(ToQString(gstyle_)));
}

void LauncherWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // After the window has appeared, as files given on the command line are
  // converted at once.
  QTimer::singleShot(0, this, &LauncherWindow::FormShow);
}

void LauncherWindow::FormShow() {
  setAcceptDrops(true);
  ComboBox4Change();
  PickupFiles(env_.commandLine);
}

void LauncherWindow::closeEvent(QCloseEvent* event) {
  if (!runs_.RequestClose()) {
    event->ignore();  // closed when the file being converted is done
    progress_->ShowClosing(runs_.FilesDropped());
    return;
  }
  std::string why;
  if (!SaveDatFile(env_.paths.settingsPath, &why))
    ShowMessage(runs::SettingsUnsavedMessage(env_.paths.settingsPath, why));
  event->accept();
}

void LauncherWindow::OpenDatFile(const fs::path& path) {
  ShowSettings(ReadLauncherSettings(path, env_.paths.exeFolder));
}

bool LauncherWindow::SaveDatFile(const fs::path& path, std::string* why) {
  LauncherSettings settings = CollectSettings();
  const bool saved = WriteLauncherSettings(path, settings, JwwPath_, why);
  // The window shows the number boxes as they were saved.
  Edit2->setText(ToQString(settings.Edit2));
  Edit3->setText(ToQString(settings.Edit3));
  Edit4->setText(ToQString(settings.Edit4));
  Edit5->setText(ToQString(settings.Edit5));
  return saved;
}

LauncherSettings LauncherWindow::CollectSettings() const {
  LauncherSettings s;
  s.Fm1x = x();
  s.Fm1y = y();
  s.Fm1w = width();
  s.Fm1h = height();
  s.outputChoice = CheckedOutputChoice();
  s.ed1 = ToU16(Edit1->text());
  s.lb1 = ToU16(Label1->text());
  s.lb2 = ToU16(LabelPreFolder->text());
  s.Fidx = Fidx_;
  s.gstyle = gstyle_;
  s.cb2 = ComboBox2->currentIndex();
  s.cb3 = ComboBox3->currentIndex();
  s.ch1 = CheckBox1->isChecked();
  s.ch2 = CheckBox2->isChecked();
  s.Edit2 = ToU16(Edit2->text());
  s.Edit3 = ToU16(Edit3->text());
  s.ch3 = CheckBox3->isChecked();
  s.cb4 = ComboBox4->currentIndex();
  s.Edit4 = ToU16(Edit4->text());
  s.Edit5 = ToU16(Edit5->text());
  s.ch4 = CheckBox4->isChecked();
  s.ch5 = CheckBox5->isChecked();
  s.ch6 = CheckBox6->isChecked();
  return s;
}

void LauncherWindow::ShowSettings(const LauncherSettings& s) {
  CheckOutputChoice(s.outputChoice);
  Edit1->setText(ToQString(s.ed1));
  Label1->setText(ToQString(s.lb1));
  LabelPreFolder->setText(ToQString(s.lb2));
  Fidx_ = s.Fidx;
  gstyle_ = s.gstyle;
  ComboBox2->setCurrentIndex(s.cb2);
  ComboBox3->setCurrentIndex(s.cb3);
  CheckBox1->setChecked(s.ch1);
  CheckBox2->setChecked(s.ch2);
  Edit2->setText(ToQString(s.Edit2));
  Edit3->setText(ToQString(s.Edit3));
  CheckBox3->setChecked(s.ch3);
  ComboBox4->setCurrentIndex(s.cb4);
  Edit4->setText(ToQString(s.Edit4));
  Edit5->setText(ToQString(s.Edit5));
  CheckBox4->setChecked(s.ch4);
  CheckBox5->setChecked(s.ch5);
  CheckBox6->setChecked(s.ch6);
  move(s.Fm1x, s.Fm1y);
  resize(s.Fm1w, s.Fm1h);
  RadioButton1Click();
}

OutputChoice LauncherWindow::CheckedOutputChoice() const {
  const int id = outputButtons_->checkedId();
  return id < 0 ? OutputChoice::None : static_cast<OutputChoice>(id);
}

void LauncherWindow::CheckOutputChoice(OutputChoice choice) {
  // An exclusive group cannot uncheck its last button; a settings file may ask for none.
  outputButtons_->setExclusive(false);
  for (QAbstractButton* button : outputButtons_->buttons())
    button->setChecked(outputButtons_->id(button) == static_cast<int>(choice));
  outputButtons_->setExclusive(true);
}

void LauncherWindow::RadioButton1Click() {
  const bool enabled = FixedFolderEnabled(CheckedOutputChoice());
  Edit1->setEnabled(enabled);
  Button1->setEnabled(enabled);
}

void LauncherWindow::ComboBox1Select(int index) {
  // Applied at the next start only.
  if (index >= 0) gstyle_ = ToU16(ComboBox1->itemText(index));
}

void LauncherWindow::ComboBox4Change() {
  const HatchingEnabling enabling = HatchingControlsFor(ComboBox4->currentIndex());
  Label16->setEnabled(enabling.divisions);
  Edit4->setEnabled(enabling.divisions);
  Label17->setEnabled(enabling.spacing);
  Edit5->setEnabled(enabling.spacing);
}

QString LauncherWindow::StartFolder(const QString& text) const {
  return FolderExists(text) ? text : QStringFromPath(env_.paths.exeFolder);
}

void LauncherWindow::Button1Click() {
  if (const auto folder = env_.dialogs->BrowseForFolder(this, StartFolder(Edit1->text())))
    BrowseForFolder1Accept(*folder);
}

void LauncherWindow::BrowseForFolder1Accept(const QString& folder) {
  Edit1->setText(FolderWithDelimiter(folder));
}

void LauncherWindow::BrowseForFolder2Accept(const QString& folder) {
  LabelPreFolder->setText(FolderWithDelimiter(folder));
}

void LauncherWindow::PickupFiles(const std::vector<fs::path>& candidates) {
  FileQueue queue;
  for (const fs::path& path : candidates) queue.PickupFile(path);
  Submit(queue.Files());
}

void LauncherWindow::Label3Click() {
  const auto picked = env_.dialogs->OpenFiles(this, Label1->text(), Fidx_);
  if (!picked) return;
  Label1->setText(QStringFromPath(FolderOf(PathFromQString(picked->files.front()))));
  Fidx_ = picked->filterIndex;
  std::vector<fs::path> files;
  for (const QString& file : picked->files) files.push_back(PathFromQString(file));
  PickupFiles(files);
}

void LauncherWindow::Submit(std::vector<fs::path> files) {
  runs_.Submit(std::move(files));
  // The outermost call returns when every kept run is done.
  if (runs_.CloseRequested() && !runs_.Running()) close();
}

void LauncherWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void LauncherWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void LauncherWindow::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) return;
  const std::vector<fs::path> files = LocalFiles(event->mimeData()->urls());
  event->acceptProposedAction();
  // Converted after the drop has been answered, so the source is not kept waiting.
  QTimer::singleShot(0, this, [this, files] { PickupFiles(files); });
}

OutputChoice LauncherWindow::CurrentOutputChoice() { return CheckedOutputChoice(); }

std::u16string LauncherWindow::FixedFolderText() { return ToU16(Edit1->text()); }

UserFolders LauncherWindow::Folders() { return env_.folders; }

std::optional<fs::path> LauncherWindow::AskOutputFolder() {
  const auto folder = env_.dialogs->BrowseForFolder(this, StartFolder(LabelPreFolder->text()));
  if (!folder) return std::nullopt;
  BrowseForFolder2Accept(*folder);
  return PathFromQString(LabelPreFolder->text());
}

void LauncherWindow::ShowMessage(std::u16string_view message) {
  env_.dialogs->ShowMessage(this, ToQString(message));
}

std::optional<std::u16string> LauncherWindow::SaveSettings() {
  std::string why;
  if (SaveDatFile(env_.paths.settingsPath, &why)) return std::nullopt;
  return runs::SettingsUnsavedMessage(env_.paths.settingsPath, why);
}

void LauncherWindow::ClearLog() { ListBox1->clear(); }

void LauncherWindow::AddLogLine(std::u16string_view line) {
  ListBox1->addItem(ToQString(line));
  ListBox1->scrollToBottom();
}

bool LauncherWindow::EscapeHeld() { return escape_->Held(); }

std::string LauncherWindow::RunConverter(const fs::path& src, const fs::path& dst) {
  return RunConverterAndWait(env_.paths.converterPath, src, dst);
}

void LauncherWindow::ShowLog() { PageControl1->setCurrentWidget(TabSheet2); }

void LauncherWindow::ShowProgress(const RunProgress& progress) { progress_->Show(progress); }

void LauncherWindow::ShowIdle() { progress_->Hide(); }

}  // namespace tesmar::launcher
