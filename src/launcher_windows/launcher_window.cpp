/*
 * Implements the launcher window's behaviour: Create registers the window classes, builds the
 * controls, loads the settings, shows the window and posts kFormShowMessage so that command-line
 * files are converted only after the first paint. WindowProc finds the object through
 * GWLP_USERDATA and OnMessage dispatches to handlers named after the controls. Settings move
 * between the controls and LauncherSettings through ShowSettings and CollectSettings. Dropped,
 * picked or command-line files pass through a FileQueue into ConversionRuns, which calls back
 * through the RunHost overrides for folders, log lines, progress and the converter itself, while
 * HandleMessage keeps the loop running. Closing waits for a running conversion, then saves the
 * settings.
 */
#include "launcher_windows/launcher_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <uxtheme.h>

#include <algorithm>

#include "common/files.h"
#include "common/text_codec.h"
#include "launcher_windows/win32_services.h"
#include "launcher_windows/win32_text.h"
#include "runs/file_association.h"
#include "runs/file_queue.h"
#include "runs/run_status_text.h"
#include "runs/window_styles.h"

namespace tesmar::launcher_windows {

namespace {

// Posted once the window is on the screen: files given on the command line
// are converted then.
constexpr UINT kFormShowMessage = WM_APP + 1;
// Text colour that OnColorStatic gives Label3 alone, so that it reads as a link.
constexpr COLORREF kLinkColor = RGB(0, 0, 255);
// Besides the system's visual style, the classic look of the controls.
constexpr char16_t kClassicStyle[] = u"Windows Classic";

// Allocates one character more than the reported length for the terminator, then trims to the
// count actually copied; a failed read (0) leaves an empty string.
std::u16string TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return U16(text);
}

void SetText(HWND control, std::u16string_view text) {
  SetWindowTextW(control, Wide(text).c_str());
}

// An indeterminate state counts as unchecked here.
bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetChecked(HWND button, bool checked) {
  SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// CB_ERR (-1) when no item is selected; callers such as ComboBox1Select and HatchingControlsFor
// receive it as is.
int Selected(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

// An index of -1 clears the selection.
void Select(HWND combo, int index) { SendMessageW(combo, CB_SETCURSEL, index, 0); }

std::u16string FolderWithDelimiter(const fs::path& folder) {
  return TextFromPath(AddPathDelimiter(folder));
}

// The paths of a drop, each read whole however long it is.
std::vector<fs::path> DroppedFiles(HDROP drop) {
  std::vector<fs::path> files;
  // The index 0xFFFFFFFF asks for the number of files rather than a path.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // With a null buffer the call returns the length without the terminator, so the buffer gets
    // one more and is trimmed afterwards.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    DragQueryFileW(drop, i, path.data(), length + 1);
    path.resize(length);
    files.emplace_back(path);
  }
  return files;
}

// A theme name that names no theme turns the visual style off for a control
// (an empty name does too on Windows, but not everywhere).
BOOL CALLBACK ClassicTheme(HWND control, LPARAM failed) {
  // Records a failure through the bool that the LPARAM points to but returns TRUE, so enumeration
  // goes on and every child is still tried.
  if (FAILED(SetWindowTheme(control, L" ", L" "))) *reinterpret_cast<bool*>(failed) = true;
  return TRUE;
}

}  // namespace

// runs_ keeps a reference to this window as its RunHost; env_ is declared before runs_, so it is
// already filled when runs_ is built.
LauncherWindow::LauncherWindow(LauncherEnvironment environment)
    : env_(std::move(environment)), runs_(*this) {}

LauncherWindow::~LauncherWindow() {
  if (hwnd_ != nullptr) {
    // Clearing the pointer first sends the messages of DestroyWindow, WM_DESTROY included, to
    // DefWindowProc, so no handler runs on an object being destroyed and no quit message is
    // posted.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

bool LauncherWindow::Create(int showCommand) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  // Must come before BuildControls, which creates tab, status bar and standard controls.
  InitCommonControlsEx(&controls);
  if (!RegisterPanelClass(instance)) return false;
  WNDCLASSEXW window{};
  window.cbSize = sizeof window;
  window.lpfnWndProc = WindowProc;
  window.hInstance = instance;
  window.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  window.hIconSm = window.hIcon;
  window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // System colour brushes are given as the colour index plus one.
  window.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window.lpszClassName = kWindowClass;
  // A class already registered is accepted, so a second window in the same process can still be
  // created.
  if (!RegisterClassExW(&window) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  // Border icons: the system menu and minimise only.
  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // this travels in lpCreateParams and is stored by WindowProc at WM_NCCREATE; the 480x480 size is
  // replaced by ShowSettings' saved frame.
  hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, kWindowCaption, style, CW_USEDEFAULT,
                          CW_USEDEFAULT, 480, 480, nullptr, nullptr, instance, this);
  if (hwnd_ == nullptr) return false;
  // The DPI is set before any control is added, so BuildControls scales and picks fonts for the
  // right monitor.
  layout_.SetDpi(GetDpiForWindow(hwnd_));
  BuildControls();
  FormCreate();
  LayoutWindow();
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
  // Posted rather than called, so FormShow runs from the message loop once the window has been
  // shown and painted.
  PostMessageW(hwnd_, kFormShowMessage, 0, 0);
  return true;
}

LRESULT CALLBACK LauncherWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  // Messages arriving before WM_NCCREATE find no pointer and go to DefWindowProc.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<LauncherWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<LauncherWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->OnMessage(message, wParam, lParam);
}

LRESULT LauncherWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kFormShowMessage:
      FormShow();
      return 0;
    case WM_COMMAND:
      OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Only the tab control's selection change matters; other notifications are ignored.
      if (header->hwndFrom == PageControl1 && header->code == TCN_SELCHANGE)
        ShowPage(static_cast<int>(SendMessageW(PageControl1, TCM_GETCURSEL, 0, 0)));
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      return OnColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
      // Hand cursor over the link-like label.
      if (reinterpret_cast<HWND>(wParam) == Label3) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      // Busy, but still open to drops and the close button.
      if (runs_.Running() && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
        return TRUE;
      }
      break;
    case WM_DROPFILES:
      WMDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_SIZE:
      LayoutWindow();
      return 0;
    case WM_DPICHANGED:
      // HIWORD of wParam is the new vertical DPI; lParam points to the rectangle the system
      // suggests.
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      FormClose();
      return 0;
    case WM_DESTROY:
      // After this, late messages reach DefWindowProc; with hwnd_ null the destructor skips
      // DestroyWindow and TranslateKeys returns false.
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void LauncherWindow::OnCommand(HWND control, int code) {
  // A null control means a menu, accelerator or IsDialogMessage command (IDOK, IDCANCEL).
  if (control == nullptr) return;  // Enter and Escape of the dialog keys do nothing here
  if (code == BN_CLICKED) {
    // Every radio button goes to RadioButton1Click, which enables Edit1 and Button1 according to
    // whichever one is checked.
    for (HWND radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
      if (control == radio) RadioButton1Click();
    if (control == Button1) Button1Click();
  }
  if (control == Label3 && code == STN_CLICKED) Label3Click();
  if (control == ComboBox1 && code == CBN_SELCHANGE) ComboBox1Select();
  if (control == ComboBox4 && code == CBN_SELCHANGE) ComboBox4Change();
}

// All static controls draw transparently over the button-face brush, so labels blend with the
// window and the panels.
LRESULT LauncherWindow::OnColorStatic(HDC dc, HWND control) {
  if (control == Label3) SetTextColor(dc, kLinkColor);
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void LauncherWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  // Set first, so that the WM_SIZE from SetWindowPos and the explicit LayoutWindow both use the
  // new scale and fonts.
  layout_.SetDpi(dpi);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  LayoutWindow();
}

bool LauncherWindow::TranslateKeys(MSG& msg) {
  if (hwnd_ == nullptr) return false;
  // The tabs' mnemonics: Alt+S and Alt+L bring their page to the front.
  if (msg.message == WM_SYSCHAR) {
    // Uppercased so Alt+s and Alt+S both match; S selects page 0 (settings), L page 1 (log).
    const wchar_t key = static_cast<wchar_t>(towupper(static_cast<wint_t>(msg.wParam)));
    if (key == L'S' || key == L'L') {
      ShowPage(key == L'S' ? 0 : 1);
      SetFocus(PageControl1);
      return true;
    }
  }
  return IsDialogMessageW(hwnd_, &msg) != FALSE;
}

// Used both by the thread's loop and by RunConverterAndWait while a converter runs.
void LauncherWindow::HandleMessage(MSG& msg) {
  if (TranslateKeys(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void LauncherWindow::FormCreate() {
  std::u16string program = env_.jwwProgram;
  // Falls back to the default program when none was found.
  if (program.empty()) program = runs::kDefaultJwwProgram;
  JwwPath_ = runs::ProgramFolderText(program);
  // Settings are read before SetupStyles because gstyle_ comes from them.
  OpenDatFile(env_.paths.settingsPath);
  SetupStyles();
}

void LauncherWindow::SetupStyles() {
  const std::vector<std::u16string> names = runs::StyleNames({kClassicStyle});
  for (const std::u16string& name : names)
    SendMessageW(ComboBox1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  // If the saved style cannot be applied, the system style is kept and shown instead.
  gstyle_ = runs::ResolveStyleName(gstyle_, names);
  if (!ApplyWindowStyle(gstyle_)) gstyle_ = runs::kSystemStyle;
  const auto selected = std::find(names.begin(), names.end(), gstyle_);
  // A gstyle_ not among names gives an index equal to names.size(), past the last item.
  Select(ComboBox1, static_cast<int>(selected - names.begin()));
}

bool LauncherWindow::ApplyWindowStyle(const std::u16string& name) {
  // Only the classic style does any work: the window first, then each of its children.
  if (name == runs::kSystemStyle) return true;  // the visual style of the manifest
  if (name != kClassicStyle) return false;
  bool failed = false;
  ClassicTheme(hwnd_, reinterpret_cast<LPARAM>(&failed));
  EnumChildWindows(hwnd_, ClassicTheme, reinterpret_cast<LPARAM>(&failed));
  return !failed;
}

void LauncherWindow::FormShow() {
  // Guards against a second kFormShowMessage.
  if (shown_) return;
  shown_ = true;
  DragAcceptFiles(hwnd_, TRUE);
  // Enables the hatching boxes to match the selection loaded from the settings.
  ComboBox4Change();
  PickupFiles(env_.commandLine);
}

void LauncherWindow::FormClose() {
  // While a file is converting, close is only recorded; Submit posts WM_CLOSE once the runs
  // finish.
  if (!runs_.RequestClose()) {  // closed when the file being converted is done
    ShowStatusProgress(Wide(runs::ClosingText(runs_.FilesDropped())));
    return;
  }
  // closing_ keeps a repeated WM_CLOSE from saving twice; the window is destroyed even when saving
  // fails, after the message.
  if (closing_) return;
  closing_ = true;
  std::string why;
  if (!SaveDatFile(env_.paths.settingsPath, &why))
    ShowMessage(runs::SettingsUnsavedMessage(env_.paths.settingsPath, why));
  DestroyWindow(hwnd_);
}

void LauncherWindow::OpenDatFile(const fs::path& path) {
  ShowSettings(runs::ReadLauncherSettings(path, env_.paths.exeFolder));
}

bool LauncherWindow::SaveDatFile(const fs::path& path, std::string* why) {
  // The settings are built from the controls, passed to the writer, and their four number strings
  // written back to the boxes.
  LauncherSettings settings = CollectSettings();
  const bool saved = runs::WriteLauncherSettings(path, settings, JwwPath_, why);
  // The window shows the number boxes as they were saved.
  SetText(Edit2, settings.Edit2);
  SetText(Edit3, settings.Edit3);
  SetText(Edit4, settings.Edit4);
  SetText(Edit5, settings.Edit5);
  return saved;
}

LauncherSettings LauncherWindow::CollectSettings() const {
  LauncherSettings s;
  // The place and size of the normal window, also while it is minimised.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  RECT frame{};
  // A minimised window's rectangle is its icon's, so the restored rectangle is read from the
  // placement instead.
  if (IsIconic(hwnd_) && GetWindowPlacement(hwnd_, &placement)) frame = placement.rcNormalPosition;
  else GetWindowRect(hwnd_, &frame);
  s.Fm1x = frame.left;
  s.Fm1y = frame.top;
  // Width and height from the edges: a frame from 100 to 580 gives Fm1w 480.
  s.Fm1w = frame.right - frame.left;
  s.Fm1h = frame.bottom - frame.top;
  s.outputChoice = CheckedOutputChoice();
  s.ed1 = TextOf(Edit1);
  s.lb1 = TextOf(Label1);
  s.lb2 = TextOf(LabelPreFolder);
  s.Fidx = Fidx_;
  s.gstyle = gstyle_;
  s.cb2 = Selected(ComboBox2);
  s.cb3 = Selected(ComboBox3);
  s.ch1 = Checked(CheckBox1);
  s.ch2 = Checked(CheckBox2);
  s.Edit2 = TextOf(Edit2);
  s.Edit3 = TextOf(Edit3);
  s.ch3 = Checked(CheckBox3);
  s.cb4 = Selected(ComboBox4);
  s.Edit4 = TextOf(Edit4);
  s.Edit5 = TextOf(Edit5);
  s.ch4 = Checked(CheckBox4);
  s.ch5 = Checked(CheckBox5);
  s.ch6 = Checked(CheckBox6);
  return s;
}

void LauncherWindow::ShowSettings(const LauncherSettings& s) {
  CheckOutputChoice(s.outputChoice);
  SetText(Edit1, s.ed1);
  SetText(Label1, s.lb1);
  SetText(LabelPreFolder, s.lb2);
  Fidx_ = s.Fidx;
  gstyle_ = s.gstyle;
  Select(ComboBox2, s.cb2);
  Select(ComboBox3, s.cb3);
  SetChecked(CheckBox1, s.ch1);
  SetChecked(CheckBox2, s.ch2);
  SetText(Edit2, s.Edit2);
  SetText(Edit3, s.Edit3);
  SetChecked(CheckBox3, s.ch3);
  Select(ComboBox4, s.cb4);
  SetText(Edit4, s.Edit4);
  SetText(Edit5, s.Edit5);
  SetChecked(CheckBox4, s.ch4);
  SetChecked(CheckBox5, s.ch5);
  SetChecked(CheckBox6, s.ch6);
  // Moving and sizing last sends WM_SIZE, so LayoutWindow lays the controls out at the restored
  // size.
  SetWindowPos(hwnd_, nullptr, s.Fm1x, s.Fm1y, s.Fm1w, s.Fm1h, SWP_NOZORDER | SWP_NOACTIVATE);
  // Enables Edit1 and Button1 to match the restored output choice.
  RadioButton1Click();
}

OutputChoice LauncherWindow::CheckedOutputChoice() const {
  const HWND buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
  // The first checked button's index becomes the OutputChoice, so enum values 0 to 4 follow the
  // button order; None when none is checked.
  for (int i = 0; i < 5; ++i)
    if (Checked(buttons[i])) return static_cast<OutputChoice>(i);
  return OutputChoice::None;
}

void LauncherWindow::CheckOutputChoice(OutputChoice choice) {
  const HWND buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
  // Each button is checked only when its index equals the choice's integer value, so a value
  // outside 0 to 4 unchecks all five.
  for (int i = 0; i < 5; ++i) SetChecked(buttons[i], static_cast<int>(choice) == i);
}

void LauncherWindow::RadioButton1Click() {
  const BOOL enabled = runs::FixedFolderEnabled(CheckedOutputChoice()) ? TRUE : FALSE;
  EnableWindow(Edit1, enabled);
  EnableWindow(Button1, enabled);
}

void LauncherWindow::ComboBox1Select() {
  // Applied at the next start only.
  const int index = Selected(ComboBox1);
  if (index < 0) return;
  // Returns CB_ERR on failure; the buffer gets one extra character for the terminator.
  const auto length = SendMessageW(ComboBox1, CB_GETLBTEXTLEN, index, 0);
  if (length < 0) return;
  std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(ComboBox1, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<std::size_t>(length));
  gstyle_ = U16(name);
}

void LauncherWindow::ComboBox4Change() {
  // A selection of -1 (none) is passed on to HatchingControlsFor unchanged.
  const runs::HatchingEnabling enabling = runs::HatchingControlsFor(Selected(ComboBox4));
  EnableWindow(Label16, enabling.divisions);
  EnableWindow(Edit4, enabling.divisions);
  EnableWindow(Label17, enabling.spacing);
  EnableWindow(Edit5, enabling.spacing);
}

fs::path LauncherWindow::StartFolder(HWND textControl) const {
  const std::u16string text = TextOf(textControl);
  // Empty text or a missing folder falls back to the program's folder.
  if (!text.empty() && FolderExistsSafe(PathFromText(text))) return PathFromText(text);
  return env_.paths.exeFolder;
}

void LauncherWindow::Button1Click() {
  // A cancelled dialog returns no value and leaves Edit1 as it was.
  if (const auto folder = env_.dialogs->BrowseForFolder(hwnd_, StartFolder(Edit1)))
    SetText(Edit1, FolderWithDelimiter(*folder));  // BrowseForFolder1Accept
}

void LauncherWindow::Label3Click() {
  // Label1 is hidden and remembers the last picked folder; with Fidx_ (the filter index) it is
  // saved in the settings.
  const auto picked = env_.dialogs->OpenFiles(hwnd_, PathFromText(TextOf(Label1)), Fidx_);
  if (!picked || picked->files.empty()) return;
  SetText(Label1, TextFromPath(FolderOf(picked->files.front())));
  Fidx_ = picked->filterIndex;
  PickupFiles(picked->files);
}

void LauncherWindow::WMDropFiles(HDROP drop) {
  // All paths are copied out before DragFinish frees the drop handle.
  const std::vector<fs::path> files = DroppedFiles(drop);
  DragFinish(drop);
  PickupFiles(files);
}

void LauncherWindow::PickupFiles(const std::vector<fs::path>& candidates) {
  runs::FileQueue queue;
  // The queue decides which candidates are kept; only its result is submitted.
  for (const fs::path& path : candidates) queue.PickupFile(path);
  Submit(queue.Files());
}

void LauncherWindow::Submit(std::vector<fs::path> files) {
  runs_.Submit(std::move(files));
  // The outermost call returns when every kept run is done.
  if (runs_.CloseRequested() && !runs_.Running() && hwnd_ != nullptr)
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

std::vector<std::wstring> LauncherWindow::LogLines() const {
  std::vector<std::wstring> lines;
  const auto count = SendMessageW(ListBox1, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const auto length = SendMessageW(ListBox1, LB_GETTEXTLEN, i, 0);
    // A failed length (negative) gives an empty line.
    std::wstring line(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    SendMessageW(ListBox1, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    lines.push_back(std::move(line));
  }
  return lines;
}

OutputChoice LauncherWindow::CurrentOutputChoice() { return CheckedOutputChoice(); }

std::u16string LauncherWindow::FixedFolderText() { return TextOf(Edit1); }

UserFolders LauncherWindow::Folders() { return env_.folders; }

std::optional<fs::path> LauncherWindow::AskOutputFolder() {
  const auto folder = env_.dialogs->BrowseForFolder(hwnd_, StartFolder(LabelPreFolder));
  if (!folder) return std::nullopt;
  SetText(LabelPreFolder, FolderWithDelimiter(*folder));  // BrowseForFolder2Accept
  // The returned path is read back from the label, the same text the window shows and saves.
  return PathFromText(TextOf(LabelPreFolder));
}

void LauncherWindow::ShowMessage(std::u16string_view message) {
  env_.dialogs->ShowMessage(hwnd_, Wide(message));
}

std::optional<std::u16string> LauncherWindow::SaveSettings() {
  std::string why;
  // Success gives no message; failure gives the text the host should show.
  if (SaveDatFile(env_.paths.settingsPath, &why)) return std::nullopt;
  return runs::SettingsUnsavedMessage(env_.paths.settingsPath, why);
}

void LauncherWindow::ClearLog() {
  SendMessageW(ListBox1, LB_RESETCONTENT, 0, 0);
  // Resets the scroll width too, so the horizontal bar shrinks with the cleared log.
  SendMessageW(ListBox1, LB_SETHORIZONTALEXTENT, 0, 0);
}

void LauncherWindow::AddLogLine(std::u16string_view line) {
  const std::wstring text = Wide(line);
  const auto index = SendMessageW(ListBox1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // Scrolls the new line into view; a failed add (negative index) scrolls to the top.
  SendMessageW(ListBox1, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(index, 0)), 0);
  // A horizontal scroll bar as wide as the longest line.
  HDC dc = GetDC(ListBox1);
  HGDIOBJ old = SelectObject(dc, layout_.Font(FontKind::Small));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(ListBox1, dc);
  const auto extent = SendMessageW(ListBox1, LB_GETHORIZONTALEXTENT, 0, 0);
  // The extent only grows, with a margin of 8 design pixels: at 144 DPI a 300-pixel line needs
  // 312.
  if (size.cx + layout_.Scale(8) > extent)
    SendMessageW(ListBox1, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(size.cx + layout_.Scale(8)), 0);
}

bool LauncherWindow::EscapeHeld() { return launcher_windows::EscapeHeld(); }

std::string LauncherWindow::RunConverter(const fs::path& src, const fs::path& dst) {
  // The callback keeps the window's messages flowing while the converter process runs.
  return RunConverterAndWait(env_.paths.converterPath, src, dst,
                             [this](MSG& msg) { HandleMessage(msg); });
}

void LauncherWindow::ShowLog() { ShowPage(1); }

void LauncherWindow::ShowProgress(const runs::RunProgress& progress) {
  // Also stores the text for ProgressText through ShowStatusProgress.
  ShowStatusProgress(Wide(runs::RunProgressText(progress)));
}

void LauncherWindow::ShowIdle() { ShowStatusIdle(); }

std::wstring LauncherWindow::ProgressText() const { return progressText_; }

}  // namespace tesmar::launcher_windows
