// The launcher's dialogs and message box behind one interface, so that the
// window can be driven in tests without a user.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tesmar::launcher {

class LauncherDialogs {
 public:
  struct OpenResult {
    QStringList files;
    int filterIndex = 1;  // 1-based, as the settings file keeps it
  };

  virtual ~LauncherDialogs() = default;
  // The folder dialog; no value when cancelled.
  virtual std::optional<QString> BrowseForFolder(QWidget* parent, const QString& startFolder) = 0;
  // The open-file dialog for several existing SFC files; no value when cancelled.
  virtual std::optional<OpenResult> OpenFiles(QWidget* parent, const QString& startFolder,
                                              int filterIndex) = 0;
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
};

// The system's file dialogs and message box.
class SystemDialogs final : public LauncherDialogs {
 public:
  std::optional<QString> BrowseForFolder(QWidget* parent, const QString& startFolder) override;
  std::optional<OpenResult> OpenFiles(QWidget* parent, const QString& startFolder,
                                      int filterIndex) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
};

}  // namespace tesmar::launcher
