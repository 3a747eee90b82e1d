// The Win32 launcher window in this process, driven through its messages:
// files from the command line and from a drop are converted by the real
// converter, closing writes the settings, a missing converter fails the file.
#include "launcher_windows/launcher_window.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <chrono>
#include <cstring>
#include <functional>

#include "../support/temp_folder.h"
#include "common/files.h"
#include "common/settings_file.h"

namespace tesmar::launcher_windows {
namespace {

using test_support::TempFolder;

const std::wstring kDone = L"\u3000\u2026\u2026 変換完了";
const std::wstring kFailed = L"\u3000\u2026\u2026 変換失敗";

class NoDialogs : public Win32Dialogs {
 public:
  std::optional<fs::path> BrowseForFolder(HWND, const fs::path&) override { return std::nullopt; }
  std::optional<OpenResult> OpenFiles(HWND, const fs::path&, int) override { return std::nullopt; }
  void ShowMessage(HWND, const std::wstring& text) override { messages.push_back(text); }
  std::vector<std::wstring> messages;
};

// The settings file of the example with line n (1-based) set to value.
std::string SettingsWith(int line, const std::string& value) {
  std::string bytes;
  ReadFileBytes(fs::path(TESMAR_EXAMPLES) / "Tesmar.dat", bytes);
  std::string out;
  int n = 1;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    std::string text = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    if (n == line) text = value + "\r\n";
    out += text;
    ++n;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// A program folder with the launcher's settings file and, unless told
// otherwise, the real converter.
class LauncherWindowTest : public ::testing::Test {
 protected:
  void SetUpFolder(const std::string& settings, bool withConverter = true) {
    bin_ = temp_ / "bin";
    fs::create_directories(bin_);
    if (withConverter)
      fs::copy_file(fs::path(TESMAR_BIN_DIR) / "TesmarSub.exe", bin_ / "TesmarSub.exe",
                    fs::copy_options::overwrite_existing);
    temp_.Touch("bin/Tesmar.dat", settings);
  }

  std::unique_ptr<LauncherWindow> Open(std::vector<fs::path> commandLine = {},
                                       const fs::path& settingsPath = {}) {
    LauncherEnvironment env;
    env.paths = runs::ProgramPathsFor(bin_ / "Tesmar.exe");
    if (!settingsPath.empty()) env.paths.settingsPath = settingsPath;
    env.folders = {temp_ / "desktop", temp_ / "documents"};
    env.commandLine = std::move(commandLine);
    env.dialogs = &dialogs_;
    auto window = std::make_unique<LauncherWindow>(std::move(env));
    EXPECT_TRUE(window->Create(SW_SHOWNOACTIVATE));
    return window;
  }

  // Handles the thread's messages until done() or 60 seconds have passed.
  static bool PumpUntil(LauncherWindow& window, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT) window.HandleMessage(msg);
      }
      Sleep(5);
    }
    return true;
  }

  static bool LogEndsWithResult(const LauncherWindow& window, std::size_t lines) {
    const std::vector<std::wstring> log = window.LogLines();
    return log.size() >= lines && log.back().rfind(L"\u3000\u2026\u2026 ", 0) == 0;
  }

  fs::path Input(const std::wstring& name) {
    fs::create_directories(temp_ / "in");
    const fs::path path = temp_ / "in" / name;
    fs::copy_file(fs::path(TESMAR_EXAMPLES) / "sample_drawing.sfc", path);
    return path;
  }

  TempFolder temp_;
  fs::path bin_;
  NoDialogs dialogs_;
};

// HDROP as the shell makes it: a DROPFILES header and the wide paths, each
// ended by NUL, the list by a second NUL. The window releases it.
HDROP MakeDrop(const std::vector<fs::path>& files) {
  std::wstring list;
  for (const fs::path& file : files) list += file.native() + L'\0';
  list += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

TEST_F(LauncherWindowTest, CommandLineFileIsConvertedBesideItsInput) {
  SetUpFolder(SettingsWith(7, "1"));  // line 7: "元ファイルのフォルダ"
  const fs::path src = Input(L"配置図 第1案.sfc");
  auto window = Open({src});
  ASSERT_TRUE(PumpUntil(*window, [&] { return LogEndsWithResult(*window, 3); }));

  const fs::path dst = temp_ / "in" / L"配置図 第1案.jww";
  EXPECT_EQ(window->LogLines(), (std::vector<std::wstring>{src.native(), L"→ " + dst.native(), kDone}));
  EXPECT_TRUE(FileExistsSafe(dst));
  EXPECT_TRUE(IsWindowVisible(window->TabSheet2)) << "the log page is in front after a run";
  EXPECT_EQ(SendMessageW(window->RadioButton3, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(LauncherWindowTest, DropQueuesOnlySfcFilesAndConvertsThem) {
  SetUpFolder(SettingsWith(7, "1"));
  const fs::path sfc = Input(L"断面図.SFC");
  temp_.Touch("in/notes.txt", "not a drawing");
  auto window = Open();
  PostMessageW(window->Handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({temp_ / "in" / "notes.txt", temp_ / "in", sfc})), 0);
  ASSERT_TRUE(PumpUntil(*window, [&] { return LogEndsWithResult(*window, 3); }));

  const std::vector<std::wstring> log = window->LogLines();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], sfc.native());
  EXPECT_EQ(log[2], kDone);
  EXPECT_TRUE(FileExistsSafe(temp_ / "in" / L"断面図.jww"));
}

TEST_F(LauncherWindowTest, WhatTheConverterLeftOutIsLoggedUnderTheResult) {
  SetUpFolder(SettingsWith(7, "1"));
  fs::create_directories(temp_ / "in");
  const fs::path src = temp_ / "in" / "partly.sfc";
  fs::copy_file(fs::path(TESMAR_TEST_DATA) / "sxf" / "drawing_sjis_crlf.sfc", src);
  auto window = Open({src});
  ASSERT_TRUE(PumpUntil(*window, [&] { return window->LogLines().size() >= 6; }));
  const std::vector<std::wstring> log = window->LogLines();
  EXPECT_EQ(log[2], kDone);
  EXPECT_EQ(log[3], L"\u3000\u3000\u3000※未対応のフィーチャを読み飛ばしました（1件）");
  EXPECT_EQ(log[5], L"\u3000\u3000\u3000※用紙フィーチャより後のフィーチャを読み飛ばしました（1件）");
}

TEST_F(LauncherWindowTest, MissingConverterFailsTheFile) {
  SetUpFolder(SettingsWith(7, "1"), /*withConverter=*/false);
  const fs::path src = Input(L"a.sfc");
  auto window = Open({src});
  ASSERT_TRUE(PumpUntil(*window, [&] { return LogEndsWithResult(*window, 3); }));
  EXPECT_EQ(window->LogLines().back(), kFailed);
  EXPECT_FALSE(FileExistsSafe(temp_ / "in" / "a.jww"));
}

TEST_F(LauncherWindowTest, MissingOutputFolderIsReportedWhicheverChoiceNamesIt) {
  // Line 5 "デスクトップ" (its folder is not made); line 8 "指定フォルダ" with line 10 empty.
  const std::pair<int, std::wstring> cases[] = {{5, (temp_ / "desktop\\").native()}, {8, L""}};
  for (const auto& [line, folder] : cases) {
    SetUpFolder(SettingsWith(line, "1"));
    dialogs_.messages.clear();
    auto window = Open({Input(L"a" + std::to_wstring(line) + L".sfc")});
    ASSERT_TRUE(PumpUntil(*window, [&] { return !dialogs_.messages.empty(); })) << line;
    const std::wstring head = L"指定したフォルダが見つかりません。\r\n";
    EXPECT_EQ(dialogs_.messages[0].rfind(head + folder, 0), 0u) << line;
    EXPECT_TRUE(window->LogLines().empty()) << line;
  }
}

TEST_F(LauncherWindowTest, SettingsThatCannotBeWrittenStopTheRunWithTheFileAndTheReason) {
  SetUpFolder(SettingsWith(7, "1"));
  temp_.Touch("plain-file");  // a file where the settings' folder should be
  const fs::path settings = temp_ / "plain-file" / "Tesmar.dat";
  auto window = Open({Input(L"a.sfc")}, settings);
  SendMessageW(window->RadioButton3, BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntil(*window, [&] { return !dialogs_.messages.empty(); }));
  const std::wstring head = L"設定ファイルを保存できません。\r\n" + settings.native() + L"\r\n";
  EXPECT_EQ(dialogs_.messages[0].rfind(head, 0), 0u) << "names the file";
  EXPECT_GT(dialogs_.messages[0].size(), head.size()) << "and the reason";
  EXPECT_TRUE(window->LogLines().empty());
  EXPECT_FALSE(FileExistsSafe(temp_ / "in" / "a.jww"));
  // Closing tells it too: the changes are not kept.
  PostMessageW(window->Handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil(*window, [&] { return window->Handle() == nullptr; }));
  EXPECT_EQ(dialogs_.messages.size(), 2u);
}

// What the window shows while its converter runs, looked at from a timer that
// the run's own message loop dispatches.
struct DuringRun {
  LauncherWindow* window = nullptr;
  std::vector<std::wstring> seen;
};
DuringRun* gDuringRun = nullptr;

void CALLBACK LookDuringRun(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  gDuringRun->seen.push_back(gDuringRun->window->ProgressText());
  PostMessageW(gDuringRun->window->Handle(), WM_CLOSE, 0, 0);
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR t, DWORD) {
    KillTimer(nullptr, t);
    gDuringRun->seen.push_back(gDuringRun->window->ProgressText());
  });
}

TEST_F(LauncherWindowTest, DuringARunTheStatusBarSaysWhereItStandsAndWhatAClosingWaitsFor) {
  SetUpFolder(SettingsWith(7, "1"), /*withConverter=*/false);
  fs::copy_file(fs::path(TESMAR_BIN_DIR) / "slow_converter.exe", bin_ / "TesmarSub.exe");
  SetEnvironmentVariableW(L"SLOW_CONVERTER_MS", L"1500");
  const fs::path a = Input(L"a.sfc");
  const fs::path b = Input(L"b.sfc");
  DuringRun during;
  gDuringRun = &during;
  auto window = Open({a, b});
  during.window = window.get();
  SetTimer(nullptr, 0, 300, LookDuringRun);
  ASSERT_TRUE(PumpUntil(*window, [&] { return window->Handle() == nullptr; }));
  SetEnvironmentVariableW(L"SLOW_CONVERTER_MS", nullptr);
  gDuringRun = nullptr;
  EXPECT_EQ(during.seen, (std::vector<std::wstring>{
                             L"変換中 1/2：a.sfc",
                             L"変換中のファイルが終わりしだい閉じます（残り 1 件は変換しません）"}));
  EXPECT_TRUE(FileExistsSafe(temp_ / "in" / "a.jww"));
  EXPECT_FALSE(FileExistsSafe(temp_ / "in" / "b.jww"));
}

TEST_F(LauncherWindowTest, FirstStartShowsTheDefaults) {
  bin_ = temp_ / "bin";
  fs::create_directories(bin_);
  auto window = Open();
  EXPECT_EQ(SendMessageW(window->RadioButton1, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(window->Edit1));
  EXPECT_FALSE(IsWindowEnabled(window->Button1));
  EXPECT_EQ(SendMessageW(window->ComboBox2, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageW(window->ComboBox3, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageW(window->ComboBox4, CB_GETCURSEL, 0, 0), 1);
  // Once shown, the hatching boxes follow "間隔を分割数指示".
  ASSERT_TRUE(PumpUntil(*window, [&] { return IsWindowEnabled(window->Edit5) == FALSE; }));
  EXPECT_TRUE(IsWindowEnabled(window->Edit4));
  RECT frame;
  GetWindowRect(window->Handle(), &frame);
  EXPECT_EQ(frame.left, 50);
  EXPECT_EQ(frame.top, 50);
  EXPECT_EQ(frame.right - frame.left, 480);
  EXPECT_EQ(frame.bottom - frame.top, 480);
  wchar_t caption[128] = {};
  GetWindowTextW(window->Handle(), caption, 128);
  EXPECT_STREQ(caption, kWindowCaption);
}

TEST_F(LauncherWindowTest, SavedStyleIsUsedWhenOfferedAndTheSystemLookOtherwise) {
  const std::pair<std::string, std::wstring> cases[] = {
      {"Windows Classic", L"Windows Classic"}, {"Windows", L"Windows"}, {"Fusion Dark", L"Windows"}};
  for (const auto& [saved, shown] : cases) {
    SetUpFolder(SettingsWith(14, saved));
    auto window = Open();
    wchar_t text[64] = {};
    GetWindowTextW(window->ComboBox1, text, 64);
    EXPECT_EQ(text, shown) << saved;
  }
}

TEST_F(LauncherWindowTest, ClosingWritesTheWindowsStateAndTheControls) {
  SetUpFolder(SettingsWith(5, "1"));
  auto window = Open();
  SetWindowPos(window->Handle(), nullptr, 120, 130, 500, 520, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(window->RadioButton4, BM_CLICK, 0, 0);
  SetWindowTextW(window->Edit1, L"D:\\図面\\");
  SendMessageW(window->CheckBox4, BM_SETCHECK, BST_CHECKED, 0);
  SetWindowTextW(window->Edit2, L"1");  // saved clamped to 2
  SendMessageW(window->ComboBox2, CB_SETCURSEL, 1, 0);
  EXPECT_TRUE(IsWindowEnabled(window->Edit1)) << "the fixed folder is usable once chosen";

  PostMessageW(window->Handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil(*window, [&] { return window->Handle() == nullptr; }));

  std::vector<std::u16string> lines;
  ASSERT_TRUE(LoadSettingsLines(bin_ / "Tesmar.dat", lines));
  ASSERT_EQ(lines.size(), 28u);
  const std::vector<std::pair<int, std::u16string>> expected = {
      {1, u"120"}, {2, u"130"}, {3, u"500"}, {4, u"520"}, {5, u"0"},  {8, u"1"},
      {10, u"D:\\図面\\"}, {16, u"1"}, {20, u"2"}, {26, u"1"}};
  for (const auto& [line, text] : expected) EXPECT_EQ(lines[line - 1], text) << "line " << line;
}

}  // namespace
}  // namespace tesmar::launcher_windows
