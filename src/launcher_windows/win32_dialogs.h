// The system dialogs of the Windows launcher behind an interface, so that
// tests can answer them without a modal window.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesmar::launcher_windows {

namespace fs = std::filesystem;

class Win32Dialogs {
 public:
  struct OpenResult {
    std::vector<fs::path> files;
    int filterIndex = 1;  // 1-based, as the settings file keeps it
  };

  virtual ~Win32Dialogs() = default;
  // The folder dialog; no value when cancelled.
  virtual std::optional<fs::path> BrowseForFolder(HWND owner, const fs::path& startFolder) = 0;
  // The open-file dialog for several existing SFC files; no value when cancelled.
  virtual std::optional<OpenResult> OpenFiles(HWND owner, const fs::path& startFolder,
                                              int filterIndex) = 0;
  virtual void ShowMessage(HWND owner, const std::wstring& text) = 0;
};

// IFileOpenDialog for files and, with FOS_PICKFOLDERS, for folders; MessageBoxW.
class SystemDialogs final : public Win32Dialogs {
 public:
  std::optional<fs::path> BrowseForFolder(HWND owner, const fs::path& startFolder) override;
  std::optional<OpenResult> OpenFiles(HWND owner, const fs::path& startFolder,
                                      int filterIndex) override;
  void ShowMessage(HWND owner, const std::wstring& text) override;
};

}  // namespace tesmar::launcher_windows
