#include "launcher/launcher_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>

namespace tesmar::launcher {

namespace {

const QString kFolderCaption = QStringLiteral("変換後のファイルを保存するフォルダを指定して下さい");
const QString kOpenTitle = QStringLiteral("変換元ファイルを指定");
// Qt's form of the filter "SFC 図面ファイル|*.sfc"; the upper-case pattern
// lets case-sensitive file systems show FILE.SFC too. Only the name is shown.
const QString kSfcFilter = QStringLiteral("SFC 図面ファイル (*.sfc *.SFC)");

}  // namespace

std::optional<QString> SystemDialogs::BrowseForFolder(QWidget* parent, const QString& startFolder) {
  const QString folder = QFileDialog::getExistingDirectory(parent, kFolderCaption, startFolder);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

std::optional<LauncherDialogs::OpenResult> SystemDialogs::OpenFiles(QWidget* parent,
                                                                    const QString& startFolder,
                                                                    int filterIndex) {
  QFileDialog dialog(parent, kOpenTitle, startFolder);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters{kSfcFilter};
  dialog.setNameFilters(filters);
  if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters[filterIndex - 1]);
  dialog.selectFile(QStringLiteral("\u3000"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  OpenResult result;
  result.files = dialog.selectedFiles();
  result.filterIndex = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
  if (result.files.isEmpty()) return std::nullopt;
  return result;
}

void SystemDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

}  // namespace tesmar::launcher
