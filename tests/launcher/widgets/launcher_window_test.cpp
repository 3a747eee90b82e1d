#include "launcher/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

#include "common/files.h"
#include "launcher/application_setup.h"
#include "launcher/qt_text.h"
#include "../../support/temp_folder.h"

namespace tesmar::launcher {
namespace {

using namespace runs;
using test_support::TempFolder;

const QString kDone = QStringLiteral("\u3000\u2026\u2026 変換完了");
const QString kFailed = QStringLiteral("\u3000\u2026\u2026 変換失敗");

class FakeDialogs : public LauncherDialogs {
 public:
  std::optional<QString> folder;
  std::optional<OpenResult> picked;
  QStringList messages;
  QStringList startFolders;

  std::optional<QString> BrowseForFolder(QWidget*, const QString& start) override {
    startFolders << start;
    return folder;
  }
  std::optional<OpenResult> OpenFiles(QWidget*, const QString& start, int) override {
    startFolders << start;
    return picked;
  }
  void ShowMessage(QWidget*, const QString& text) override { messages << text; }
};

bool WaitUntil(const std::function<bool()>& done, int milliseconds = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < milliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

QStringList LogLines(const LauncherWindow& w) {
  QStringList lines;
  for (int i = 0; i < w.ListBox1->count(); ++i) lines << w.ListBox1->item(i)->text();
  return lines;
}

QString Q(const fs::path& p) { return QStringFromPath(p); }

// A launcher of its own in a temporary folder, with a copy of the real
// converter beside it (the converter reads the settings from its own folder).
class LauncherWindowTest : public ::testing::Test {
 protected:
  LauncherEnvironment Environment() {
    LauncherEnvironment env;
    env.paths = runs::ProgramPathsFor(dir_ / "bin/Tesmar");
    fs::create_directories(dir_ / "bin");
    env.folders = {dir_ / "desk", dir_ / "docs"};
    env.dialogs = &dialogs_;
    return env;
  }
  void InstallConverter() {
    fs::create_directories(dir_ / "bin");
    fs::copy_file(fs::path(TESMAR_BIN_DIR) / "TesmarSub", dir_ / "bin/TesmarSub",
                  fs::copy_options::overwrite_existing);
  }
  // A converter that takes its time and then writes its output.
  void InstallSlowConverter() {
    const fs::path script = dir_.Touch("bin/TesmarSub", "#!/bin/sh\nsleep 0.4\nprintf x > \"$2\"\n");
    fs::permissions(script, fs::perms::owner_all);
  }
  fs::path Drawing(const fs::path& name) {
    const fs::path path = dir_ / name;
    fs::create_directories(path.parent_path());
    fs::copy_file(fs::path(TESMAR_EXAMPLES) / "sample_drawing.sfc", path);
    return path;
  }
  std::unique_ptr<LauncherWindow> Open(LauncherEnvironment env) {
    auto window = std::make_unique<LauncherWindow>(std::move(env));
    window->show();
    // The show handler runs once the window is up; it accepts drops first.
    EXPECT_TRUE(WaitUntil([&] { return window->acceptDrops() && !window->RunInProgress(); }));
    return window;
  }
  std::unique_ptr<LauncherWindow> Open() { return Open(Environment()); }

  TempFolder dir_;
  FakeDialogs dialogs_;
};

TEST_F(LauncherWindowTest, FirstStartShowsTheDefaults) {
  const auto w = Open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("SFCファイルをJWWファイルに変換 [Tesmar] Ver.1.10"));
  EXPECT_TRUE(w->RadioButton1->isChecked());
  EXPECT_FALSE(w->Edit1->isEnabled());
  EXPECT_FALSE(w->Button1->isEnabled());
  EXPECT_EQ(w->ComboBox2->currentText(), QStringLiteral("ANSI（ShiftJIS）"));
  EXPECT_EQ(w->ComboBox3->currentText(), QStringLiteral("[０]－(０)"));
  EXPECT_EQ(w->ComboBox4->currentText(), QStringLiteral("間隔を分割数指示"));
  EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("Windows"));
  EXPECT_TRUE(w->CheckBox1->isChecked());
  EXPECT_TRUE(w->CheckBox2->isChecked());
  EXPECT_FALSE(w->CheckBox3->isChecked());
  EXPECT_EQ(QStringList({w->Edit2->text(), w->Edit3->text(), w->Edit4->text(), w->Edit5->text()}),
            QStringList({"7", "300", "50", "0.5"}));
  EXPECT_TRUE(w->Edit4->isEnabled());
  EXPECT_FALSE(w->Edit5->isEnabled());
  EXPECT_EQ(w->pos(), QPoint(50, 50));
  EXPECT_EQ(w->size(), QSize(480, 480));
  EXPECT_EQ(w->LabelPreFolder->text(), Q(dir_ / "bin/"));
  // No association on this machine: line 15 gets the folder of the fallback program.
  EXPECT_EQ(w->JwwPath(), u"C:\\JWW\\");
  EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheet1);
}

TEST_F(LauncherWindowTest, OutputButtonsAndFillModeEnableTheirBoxes) {
  const auto w = Open();
  QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
  EXPECT_TRUE(w->Edit1->isEnabled());
  EXPECT_TRUE(w->Button1->isEnabled());
  QTest::mouseClick(w->RadioButton5, Qt::LeftButton);
  EXPECT_FALSE(w->Edit1->isEnabled());
  EXPECT_FALSE(w->Button1->isEnabled());

  struct Case {
    int index;
    bool divisions;
    bool spacing;
  };
  for (const Case c : {Case{0, false, false}, Case{2, false, true}, Case{1, true, false}}) {
    w->ComboBox4->setCurrentIndex(c.index);
    EXPECT_EQ(w->Edit4->isEnabled(), c.divisions) << c.index;
    EXPECT_EQ(w->Label16->isEnabled(), c.divisions) << c.index;
    EXPECT_EQ(w->Edit5->isEnabled(), c.spacing) << c.index;
    EXPECT_EQ(w->Label17->isEnabled(), c.spacing) << c.index;
  }
}

TEST_F(LauncherWindowTest, BrowseButtonPutsTheFolderWithADelimiterIntoTheBox) {
  const auto w = Open();
  QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
  dialogs_.folder = Q(dir_ / "picked");
  QTest::mouseClick(w->Button1, Qt::LeftButton);
  EXPECT_EQ(w->Edit1->text(), Q(dir_ / "picked/"));
  // The box named no existing folder, so the dialog started in the launcher's folder.
  EXPECT_EQ(dialogs_.startFolders, QStringList{Q(dir_ / "bin/")});
}

TEST_F(LauncherWindowTest, ClosingSavesTheWindowAndTheNextStartRestoresIt) {
  const std::string styleBefore = QApplication::style()->name().toStdString();
  {
    const auto w = Open();
    w->move(70, 90);
    w->resize(500, 560);
    QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
    w->ComboBox2->setCurrentIndex(1);
    w->ComboBox3->setCurrentIndex(1);
    w->ComboBox4->setCurrentIndex(2);
    w->CheckBox1->setChecked(false);
    w->CheckBox6->setChecked(true);
    w->Edit2->setText("0");
    w->Edit5->setText("12.3");
    const int fusion = w->ComboBox1->findText("Fusion");
    ASSERT_GE(fusion, 0);
    w->ComboBox1->setCurrentIndex(fusion);
    emit w->ComboBox1->activated(fusion);
    EXPECT_EQ(QApplication::style()->name().toStdString(), styleBefore);  // next start only
    EXPECT_TRUE(w->close());
    EXPECT_EQ(w->Edit2->text(), "2");
    EXPECT_EQ(w->Edit5->text(), "12.30");
  }
  std::vector<std::u16string> lines;
  ASSERT_TRUE(LoadSettingsLines(dir_ / "bin/Tesmar.dat", lines));
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[19], u"2");
  EXPECT_EQ(lines[24], u"12.30");
  EXPECT_EQ(lines[13], u"Fusion");

  const auto w = Open();
  EXPECT_EQ(w->pos(), QPoint(70, 90));
  EXPECT_EQ(w->size(), QSize(500, 560));
  EXPECT_TRUE(w->RadioButton3->isChecked());
  EXPECT_EQ(w->ComboBox2->currentIndex(), 1);
  EXPECT_EQ(w->ComboBox3->currentIndex(), 1);
  EXPECT_EQ(w->ComboBox4->currentIndex(), 2);
  EXPECT_FALSE(w->CheckBox1->isChecked());
  EXPECT_TRUE(w->CheckBox6->isChecked());
  EXPECT_FALSE(w->Edit4->isEnabled());
  EXPECT_TRUE(w->Edit5->isEnabled());
  EXPECT_EQ(w->ComboBox1->currentText(), "Fusion");
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
}

TEST_F(LauncherWindowTest, DropOfAFolderATextFileAndAnSfcFileConvertsOnlyTheLast) {
  InstallConverter();
  const fs::path drawing = Drawing("in/PLAN.SFC");
  dir_.Touch("in/notes.txt");
  const auto w = Open();
  QTest::mouseClick(w->RadioButton3, Qt::LeftButton);

  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Q(dir_ / "in")), QUrl::fromLocalFile(Q(dir_ / "in/notes.txt")),
                QUrl::fromLocalFile(Q(drawing))});
  // Straight to the window's handlers: the application passes drops on only
  // during a real drag, which the offscreen platform has not.
  QObject* window = w.get();
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  window->event(&enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  window->event(&drop);
  EXPECT_TRUE(drop.isAccepted());
  ASSERT_TRUE(WaitUntil([&] { return w->ListBox1->count() == 3 && !w->RunInProgress(); }));

  EXPECT_EQ(LogLines(*w), QStringList({Q(drawing), "→ " + Q(dir_ / "in/PLAN.jww"), kDone}));
  EXPECT_TRUE(FileExistsSafe(dir_ / "in/PLAN.jww"));
  EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheet2);
  // The run saved the settings for the converter before starting it.
  EXPECT_TRUE(FileExistsSafe(dir_ / "bin/Tesmar.dat"));

  // The same drawing again gets a branch number.
  w->PickupFiles({drawing});
  EXPECT_EQ(LogLines(*w), QStringList({Q(drawing), "→ " + Q(dir_ / "in/PLAN~1.jww"), kDone}));
}

TEST_F(LauncherWindowTest, MissingOutputFolderIsReportedWhicheverChoiceNamesIt) {
  InstallConverter();
  const fs::path drawing = Drawing("in/a.sfc");
  const auto w = Open();  // its desktop and documents folders do not exist
  w->Edit1->setText(Q(dir_ / "gone"));
  const std::pair<QRadioButton*, fs::path> cases[] = {
      {w->RadioButton1, dir_ / "desk/"}, {w->RadioButton2, dir_ / "docs/"},
      {w->RadioButton4, dir_ / "gone/"}};
  for (const auto& [button, folder] : cases) {
    dialogs_.messages.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    w->PickupFiles({drawing});
    EXPECT_EQ(dialogs_.messages,
              QStringList{QStringLiteral("指定したフォルダが見つかりません。\r\n") + Q(folder)});
    EXPECT_EQ(w->ListBox1->count(), 0);
    EXPECT_FALSE(FileExistsSafe(dir_ / "bin/Tesmar.dat"));  // settings not saved
  }
}

TEST_F(LauncherWindowTest, SettingsThatCannotBeWrittenStopTheRunWithTheFileAndTheReason) {
  InstallConverter();
  const fs::path drawing = Drawing("in/a.sfc");
  struct Case {
    const char* name;
    fs::path settings;
    std::function<void()> makeUnwritable;
  };
  const Case cases[] = {
      // Its folder is a file: the write fails for any user, root included.
      {"folder is a file", dir_ / "plain-file/Tesmar.dat", [&] { dir_.Touch("plain-file"); }},
      // A program folder without the right to write (only for a user whom
      // the mode binds).
      {"read-only folder", dir_ / "ro/Tesmar.dat",
       [&] {
         fs::create_directories(dir_ / "ro");
         fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
       }},
  };
  for (const Case& c : cases) {
    c.makeUnwritable();
    if (std::string(c.name) == "read-only folder" && geteuid() == 0) continue;
    LauncherEnvironment env = Environment();
    env.paths.settingsPath = c.settings;
    const auto w = Open(std::move(env));
    QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
    w->ComboBox2->setCurrentIndex(1);  // UTF-8: a setting the old file does not hold
    dialogs_.messages.clear();
    w->PickupFiles({drawing});
    ASSERT_EQ(dialogs_.messages.size(), 1) << c.name;
    const QString message = dialogs_.messages.front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("設定ファイルを保存できません。\r\n") +
                                   Q(c.settings) + QStringLiteral("\r\n")))
        << c.name << ": " << message.toStdString();
    EXPECT_GT(message.size(), message.lastIndexOf('\n') + 1) << "no reason: " << c.name;
    EXPECT_EQ(w->ListBox1->count(), 0) << c.name;
    EXPECT_FALSE(FileExistsSafe(dir_ / "in/a.jww")) << c.name;
    // Closing says so too: the changes are not kept.
    dialogs_.messages.clear();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(dialogs_.messages.size(), 1) << c.name;
  }
  fs::permissions(dir_ / "ro", fs::perms::owner_all);
}

TEST_F(LauncherWindowTest, MissingConverterGivesAFailure) {
  const fs::path a = Drawing("in/a.sfc");
  const fs::path b = Drawing("in/b.sfc");
  const auto w = Open();
  QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
  w->PickupFiles({a, b});
  EXPECT_EQ(LogLines(*w), QStringList({Q(a), "→ " + Q(dir_ / "in/a.jww"), kFailed, Q(b),
                                       "→ " + Q(dir_ / "in/b.jww"), kFailed}));
}

TEST_F(LauncherWindowTest, EscapeHeldDuringTheFirstFileStopsTheQueue) {
  InstallConverter();
  const fs::path a = Drawing("in/a.sfc");
  const auto w = Open();
  QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
  // Delivered while the window waits for the first conversion.
  QCoreApplication::postEvent(w.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  w->PickupFiles({a, Drawing("in/b.sfc"), Drawing("in/c.sfc")});
  EXPECT_EQ(LogLines(*w), QStringList({Q(a), "→ " + Q(dir_ / "in/a.jww"), kDone,
                                       QStringLiteral("[ESC]を押しましたので中断します。")}));
  EXPECT_FALSE(FileExistsSafe(dir_ / "in/b.jww"));
  EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheet2);
  QTest::keyRelease(w.get(), Qt::Key_Escape);
}

TEST_F(LauncherWindowTest, CommandLineFilesAreConvertedWhenTheWindowShows) {
  InstallConverter();
  const fs::path drawing = Drawing("in/a.sfc");
  fs::create_directories(dir_ / "desk");
  LauncherEnvironment env = Environment();
  env.commandLine = {dir_ / "in/readme.txt", drawing};
  const auto w = Open(std::move(env));
  EXPECT_EQ(LogLines(*w), QStringList({Q(drawing), "→ " + Q(dir_ / "desk/a.jww"), kDone}));
}

TEST_F(LauncherWindowTest, WhatTheConverterLeftOutIsLoggedUnderTheResult) {
  InstallConverter();
  // A drawing with a feature the converter does not know, two statements that
  // are none and a feature after the sheet.
  const fs::path drawing = dir_ / "in/partly.sfc";
  fs::create_directories(drawing.parent_path());
  fs::copy_file(fs::path(TESMAR_TEST_DATA) / "sxf/drawing_sjis_crlf.sfc", drawing);
  fs::create_directories(dir_ / "desk");
  LauncherEnvironment env = Environment();
  env.commandLine = {drawing};
  const auto w = Open(std::move(env));
  EXPECT_EQ(LogLines(*w),
            QStringList({Q(drawing), "→ " + Q(dir_ / "desk/partly.jww"), kDone,
                         "\u3000\u3000\u3000※未対応のフィーチャを読み飛ばしました（1件）",
                         "\u3000\u3000\u3000※形式の正しくない行を読み飛ばしました（2件）",
                         "\u3000\u3000\u3000※用紙フィーチャより後のフィーチャを読み飛ばしました（1件）"}));
}

TEST_F(LauncherWindowTest, PickedFilesAreConvertedAndTheirFolderRemembered) {
  InstallConverter();
  const fs::path drawing = Drawing("in/a.sfc");
  const auto w = Open();
  QTest::mouseClick(w->RadioButton5, Qt::LeftButton);
  dialogs_.folder = Q(dir_ / "out");
  fs::create_directories(dir_ / "out");
  dialogs_.picked = LauncherDialogs::OpenResult{{Q(drawing)}, 1};
  w->Label3Click();
  EXPECT_EQ(w->Label1->text(), Q(dir_ / "in/"));
  EXPECT_EQ(w->LabelPreFolder->text(), Q(dir_ / "out/"));
  EXPECT_EQ(LogLines(*w), QStringList({Q(drawing), "→ " + Q(dir_ / "out/a.jww"), kDone}));
}

TEST_F(LauncherWindowTest, CloseAndDropDuringARunWaitForTheFileBeingConverted) {
  InstallSlowConverter();
  const fs::path a = dir_.Touch("in/a.sfc");
  const fs::path b = dir_.Touch("in/b.sfc");
  const fs::path late = dir_.Touch("in/late.sfc");
  const auto w = Open();
  QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
  QTimer::singleShot(100, w.get(), [&] {
    // Busy, with where the run stands beside the status bar's own text.
    EXPECT_TRUE(w->Progress().Text()->isVisibleTo(w.get()));
    EXPECT_EQ(w->Progress().Text()->text(), QStringLiteral("変換中 1/2：a.sfc"));
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    w->PickupFiles({late});  // queued behind the running loop, returns at once
    EXPECT_TRUE(w->RunInProgress());
    w->close();
    EXPECT_TRUE(w->isVisible());  // refused until the current file is done
    EXPECT_EQ(w->Progress().Text()->text(),
              QStringLiteral("変換中のファイルが終わりしだい閉じます（残り 2 件は変換しません）"));
  });
  w->PickupFiles({a, b});
  EXPECT_FALSE(w->Progress().Text()->isVisibleTo(w.get()));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(FileExistsSafe(dir_ / "in/a.jww"));
  EXPECT_FALSE(FileExistsSafe(dir_ / "in/b.jww"));
  EXPECT_FALSE(FileExistsSafe(dir_ / "in/late.jww"));
  EXPECT_EQ(LogLines(*w), QStringList({Q(a), "→ " + Q(dir_ / "in/a.jww"), kDone}));
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(FileExistsSafe(dir_ / "bin/Tesmar.dat"));
}

TEST_F(LauncherWindowTest, DropDuringARunRunsAfterIt) {
  InstallSlowConverter();
  const fs::path a = dir_.Touch("in/a.sfc");
  const fs::path late = dir_.Touch("in/late.sfc");
  const auto w = Open();
  QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
  QTimer::singleShot(100, w.get(), [&] {
    w->PickupFiles({late});
    EXPECT_EQ(w->Progress().Text()->text(), QStringLiteral("変換中 1/1：a.sfc（ほか 1 件待ち）"));
  });
  w->PickupFiles({a});
  EXPECT_TRUE(FileExistsSafe(dir_ / "in/a.jww"));
  EXPECT_TRUE(FileExistsSafe(dir_ / "in/late.jww"));
  EXPECT_FALSE(w->Progress().Text()->isVisibleTo(w.get()));
  EXPECT_EQ(LogLines(*w), QStringList({Q(late), "→ " + Q(dir_ / "in/late.jww"), kDone}));
}

TEST(LauncherTexts, QtsOwnButtonsAndDialogsAreJapanese) {
  ASSERT_TRUE(InstallQtJapaneseTexts(*QCoreApplication::instance()));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

}  // namespace
}  // namespace tesmar::launcher
