/*
 * Implements SystemDialogs with the shell's IFileOpenDialog, which picks several SFC files or,
 * with FOS_PICKFOLDERS, a folder, and with a warning message box. Each dialog is created, set up,
 * shown modally over the owner and read back within one call, and ComPtr releases every COM object
 * on each return path. A cancelled or failed step gives no value rather than an error. COM must
 * already be initialized on the calling thread, as the launcher's entry point does with a
 * single-threaded apartment.
 */
#include "launcher_windows/win32_dialogs.h"

#include <shlobj.h>
#include <shobjidl.h>

namespace tesmar::launcher_windows {

namespace {

constexpr wchar_t kOpenTitle[] = L"変換元ファイルを指定";
constexpr wchar_t kFolderTitle[] = L"変換後のファイルを保存するフォルダを指定して下さい";
constexpr wchar_t kApplicationTitle[] = L"Tesmar";
// The open dialog starts with one ideographic space as its file name.
constexpr wchar_t kInitialFileName[] = L"\u3000";
constexpr COMDLG_FILTERSPEC kSfcFilter[] = {{L"SFC 図面ファイル", L"*.sfc"}};
constexpr UINT kFilterCount = 1;

// Releases a COM interface when the scope ends.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_ != nullptr) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  Interface** Out() { return &p_; }
  Interface* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  Interface* p_ = nullptr;
};

// When CoCreateInstance fails, dialog stays empty, so callers test it with the bool operator. The
// failing HRESULT itself is dropped.
ComPtr<IFileOpenDialog>& NewOpenDialog(ComPtr<IFileOpenDialog>& dialog) {
  CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                   reinterpret_cast<void**>(dialog.Out()));
  return dialog;
}

// An empty folder keeps the dialog's own starting folder. A folder the shell cannot parse is
// skipped, and the dialog still opens.
void SetStartFolder(IFileDialog* dialog, const fs::path& folder) {
  if (folder.empty()) return;
  ComPtr<IShellItem> item;
  if (SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_IShellItem,
                                            reinterpret_cast<void**>(item.Out()))))
    dialog->SetFolder(item.operator->());
}

// Items with no file-system path give no value. The text the shell allocates is copied into the
// path before CoTaskMemFree releases it.
std::optional<fs::path> PathOf(IShellItem* item) {
  PWSTR text = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &text))) return std::nullopt;
  fs::path path(text);
  CoTaskMemFree(text);
  return path;
}

// Options are added to those the dialog already has rather than replacing them.
// FOS_FORCEFILESYSTEM is always added, so the picks are file-system items that PathOf can turn
// into paths.
void AddOptions(IFileDialog* dialog, FILEOPENDIALOGOPTIONS more) {
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | more | FOS_FORCEFILESYSTEM);
}

}  // namespace

std::optional<fs::path> SystemDialogs::BrowseForFolder(HWND owner, const fs::path& startFolder) {
  ComPtr<IFileOpenDialog> dialog;
  if (!NewOpenDialog(dialog)) return std::nullopt;
  AddOptions(dialog.operator->(), FOS_PICKFOLDERS | FOS_PATHMUSTEXIST);
  dialog->SetTitle(kFolderTitle);
  SetStartFolder(dialog.operator->(), startFolder);
  // Show also fails when the user cancels, which is how a cancel becomes no value.
  if (FAILED(dialog->Show(owner))) return std::nullopt;
  ComPtr<IShellItem> item;
  if (FAILED(dialog->GetResult(item.Out()))) return std::nullopt;
  return PathOf(item.operator->());
}

std::optional<Win32Dialogs::OpenResult> SystemDialogs::OpenFiles(HWND owner,
                                                                 const fs::path& startFolder,
                                                                 int filterIndex) {
  ComPtr<IFileOpenDialog> dialog;
  if (!NewOpenDialog(dialog)) return std::nullopt;
  AddOptions(dialog.operator->(), FOS_ALLOWMULTISELECT | FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST);
  dialog->SetTitle(kOpenTitle);
  dialog->SetFileTypes(kFilterCount, kSfcFilter);
  // An index outside 1..kFilterCount, such as 0 or 2 with the single filter, falls back to the
  // first filter.
  const bool known = filterIndex >= 1 && static_cast<UINT>(filterIndex) <= kFilterCount;
  dialog->SetFileTypeIndex(known ? static_cast<UINT>(filterIndex) : 1);
  dialog->SetFileName(kInitialFileName);
  SetStartFolder(dialog.operator->(), startFolder);
  if (FAILED(dialog->Show(owner))) return std::nullopt;

  ComPtr<IShellItemArray> items;
  if (FAILED(dialog->GetResults(items.Out()))) return std::nullopt;
  DWORD count = 0;
  // If GetCount fails, count stays 0 and the empty result is returned as no value below.
  items->GetCount(&count);
  OpenResult result;
  for (DWORD i = 0; i < count; ++i) {
    ComPtr<IShellItem> item;
    // Items that cannot be fetched or have no file-system path are skipped, so the result may hold
    // fewer files than were picked.
    if (FAILED(items->GetItemAt(i, item.Out()))) continue;
    if (std::optional<fs::path> path = PathOf(item.operator->())) result.files.push_back(*path);
  }
  UINT index = 1;
  dialog->GetFileTypeIndex(&index);
  result.filterIndex = static_cast<int>(index);
  // An empty list is reported like a cancel, so callers never receive an OpenResult without files.
  if (result.files.empty()) return std::nullopt;
  return result;
}

void SystemDialogs::ShowMessage(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), kApplicationTitle, MB_OK | MB_ICONWARNING);
}

}  // namespace tesmar::launcher_windows
