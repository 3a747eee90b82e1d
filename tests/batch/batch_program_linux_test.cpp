// TesmarBatch as a user runs it: its own copy beside a converter (the real
// TesmarSub, or a slow stand-in for the Ctrl-C cases) and a settings file, in
// a temporary folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <sstream>

#include "batch/display_columns.h"
#include "batch_test_support.h"
#include "common/settings_file.h"
#include "common/text_codec.h"

extern char** environ;

namespace tesmar::batch {
namespace {

using testing::ReadAll;
using testing::TempFolder;
namespace fs = std::filesystem;

struct BatchResult {
  int status = -1;
  std::string out;
  std::string err;
  double seconds = 0;
};

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename());
  return names;
}

class BatchProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "tmp");  // the program's temporary folder, to look into
    fs::copy_file(fs::path(TESMAR_BIN_DIR) / "TesmarBatch", dir / "bin/TesmarBatch");
    fs::copy_file(fs::path(TESMAR_BIN_DIR) / "TesmarSub", dir / "bin/TesmarSub");
    SettingsFields settings;
    settings.rb1 = false;
    settings.rb3 = true;  // the input's folder
    WriteSettings(settings);
  }

  void WriteSettings(const SettingsFields& fields) {
    ASSERT_TRUE(SaveSettingsFile(dir / "bin/Tesmar.dat", fields));
  }

  // The fixture drawings of the converter tests and the example.
  void CopyGoodDrawings(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path data = TESMAR_TEST_DATA;
    fs::copy_file(data / "sxf/drawing_sjis_crlf.sfc", folder / "drawing_sjis_crlf.sfc");
    fs::copy_file(data / "sxf/drawing_utf8_lf.sfc", folder / "drawing_utf8_lf.SFC");
    fs::copy_file(data / "../../examples/sample_drawing.sfc", folder / "sample drawing.sfc");
  }

  // Starts TesmarBatch in a process group of its own, as a shell starts a
  // job, with standard output and error into files (standard output onto
  // terminal instead when given), and TMPDIR in the test's folder.
  pid_t Spawn(const std::vector<std::string>& arguments, int terminal = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (terminal >= 0) {
      posix_spawn_file_actions_adddup2(&actions, terminal, 1);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout.txt").c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    std::vector<std::string> texts = {(dir / "bin/TesmarBatch").string()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"TMPDIR=" + P("tmp")};
    for (char** v = environ; *v != nullptr; ++v) {
      if (std::string(*v).rfind("TMPDIR=", 0) != 0) variables.emplace_back(*v);
    }
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int e = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    start_ = std::chrono::steady_clock::now();
    return e == 0 ? pid : -1;
  }

  BatchResult Finish(pid_t pid) {
    BatchResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
      result.status = WEXITSTATUS(status);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    result.out = ReadAll(dir / "stdout.txt");
    result.err = ReadAll(dir / "stderr.txt");
    return result;
  }

  BatchResult Run(const std::vector<std::string>& arguments) { return Finish(Spawn(arguments)); }

  std::string P(const fs::path& name) const { return (dir / name).string(); }

  TempFolder dir;
  std::chrono::steady_clock::time_point start_;
};

TEST_F(BatchProgram, FolderConvertsEveryGoodDrawingAndReportsTheRefusedOnes) {
  CopyGoodDrawings(dir / "in");
  dir.Touch("in/notes.txt", "not a drawing");
  fs::create_symlink(dir / "nowhere.sfc", dir / "in/broken.sfc");  // no regular file
  // Its output name leaves no room for the converter's temporary file.
  const std::string longName(251, 'n');
  fs::copy_file(dir / "in/drawing_sjis_crlf.sfc", dir / ("in/" + longName + ".sfc"));

  const BatchResult r = Run({"-o", P("out"), "-j", "2", P("in")});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(NamesIn(dir / "out"), (std::set<std::string>{"drawing_sjis_crlf.jww",
                                                          "drawing_utf8_lf.jww",
                                                          "sample drawing.jww"}));
  for (const std::string name : {"drawing_sjis_crlf.jww", "drawing_utf8_lf.jww", "sample drawing.jww"})
    EXPECT_EQ(ReadAll(dir / "out" / name).substr(0, 8), "JwwData.") << name;
  // One line per file without a terminal, then the summary.
  EXPECT_EQ(Count(r.out, "] converted "), 3u) << r.out;
  EXPECT_EQ(Count(r.out, "] FAILED "), 2u) << r.out;
  EXPECT_NE(r.out.find("Converted: 3 of 5 files\nFailed: 2\n"), std::string::npos) << r.out;
  // Each refusal with the converter's own words.
  const std::size_t broken = r.out.find("  " + P("in/broken.sfc") + "\n");
  ASSERT_NE(broken, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("CHECK4:NG", broken), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("TesmarSub: no such input file", broken), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("TesmarSub: cannot write " + P("out/" + longName)), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("notes.txt"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Output files:\n  " + P("out/drawing_sjis_crlf.jww") + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Time: "), std::string::npos);
}

TEST_F(BatchProgram, StrictFailsADrawingThatLostSomething) {
  // The two fixtures hold a feature the converter does not know, among others.
  CopyGoodDrawings(dir / "in");
  fs::remove(dir / "in/sample drawing.sfc");
  BatchResult r = Run({"-o", P("out"), P("in")});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("    left out: unknown-feature 1: "), std::string::npos) << r.out;
  fs::remove_all(dir / "out");
  r = Run({"--strict", "-o", P("out"), P("in")});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Converted: 0 of 2 files\nFailed: 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("something was left out of the drawing (--strict)"), std::string::npos)
      << r.out;
}

TEST_F(BatchProgram, TwoRunsIntoOneFolderGiveBranchNumbersAndOverwriteNothing) {
  CopyGoodDrawings(dir / "in");
  const BatchResult first = Run({"-o", P("out"), P("in")});
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  const std::string before = ReadAll(dir / "out/sample drawing.jww");
  fs::resize_file(dir / "out/drawing_utf8_lf.jww", 3);  // would show an overwrite

  const BatchResult second = Run({"-o", P("out"), P("in")});
  EXPECT_EQ(second.status, 0) << second.out << second.err;
  EXPECT_EQ(NamesIn(dir / "out"),
            (std::set<std::string>{"drawing_sjis_crlf.jww", "drawing_utf8_lf.jww",
                                   "sample drawing.jww", "drawing_sjis_crlf~1.jww",
                                   "drawing_utf8_lf~1.jww", "sample drawing~1.jww"}));
  EXPECT_EQ(ReadAll(dir / "out/sample drawing.jww"), before);
  EXPECT_EQ(fs::file_size(dir / "out/drawing_utf8_lf.jww"), 3u);
  EXPECT_EQ(ReadAll(dir / "out/sample drawing~1.jww"), before);
}

TEST_F(BatchProgram, OneJobAndFourJobsGiveTheSameFiles) {
  // Same names from two folders compete for one output name.
  CopyGoodDrawings(dir / "in/a");
  CopyGoodDrawings(dir / "in/b");
  const BatchResult one = Run({"-r", "-j", "1", "-o", P("out1"), P("in")});
  const BatchResult four = Run({"-r", "-j", "4", "-o", P("out4"), P("in")});
  ASSERT_EQ(one.status, 0) << one.out << one.err;
  ASSERT_EQ(four.status, 0) << four.out << four.err;
  const std::set<std::string> names = NamesIn(dir / "out1");
  EXPECT_EQ(names.size(), 6u);
  EXPECT_TRUE(names.count("sample drawing~1.jww"));
  EXPECT_EQ(NamesIn(dir / "out4"), names);
  for (const std::string& name : names)
    EXPECT_EQ(ReadAll(dir / "out1" / name), ReadAll(dir / "out4" / name)) << name;
}

TEST_F(BatchProgram, BadArgumentsConvertNothingAndSayWhy) {
  CopyGoodDrawings(dir / "in");
  dir.Touch("empty/readme.txt");
  dir.Touch("a-file");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{}, "TesmarBatch: no drawings given"},
      {{"-j", "0", P("in")},
       "TesmarBatch: -j takes the number of conversions to run at once, a whole number from 1 "
       "to 256: \"0\"\n"},
      {{"--nope", P("in")}, "TesmarBatch: there is no option \"--nope\""},
      {{P("in"), "-o"}, "TesmarBatch: -o takes the folder to write the JWW files into, but none"},
      {{P("in"), P("missing.sfc")}, "no such file or folder"},
      {{P("in"), P("empty/readme.txt")}, "not an SFC drawing"},
      {{P("empty")}, "no .sfc files found"},
      {{"-o", P("a-file/out"), P("in")}, "the output folder cannot be made"},
  };
  for (const Case& c : cases) {
    const BatchResult r = Run(c.arguments);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << ": " << r.err;
    EXPECT_EQ(NamesIn(dir / "in").size(), 3u) << c.message;  // nothing written beside the inputs
  }
}

TEST_F(BatchProgram, SettingsFileChoosesTheOutputFolder) {
  CopyGoodDrawings(dir / "in");
  fs::create_directories(dir / "fixed");
  struct Case {
    const char* name;
    int button;  // 1..5 for rb1..rb5, 0 for none
    std::string ed1;
    int status;
    fs::path folder;  // where sample drawing.jww appears
  };
  const Case cases[] = {
      {"input's folder", 3, "", 0, dir / "in"},
      {"ask every time: the input's folder", 5, "", 0, dir / "in"},
      {"no button: as ask every time", 0, "", 0, dir / "in"},
      {"fixed folder", 4, P("fixed"), 0, dir / "fixed"},
      {"fixed folder missing", 4, P("gone"), 2, {}},
  };
  for (const Case& c : cases) {
    SettingsFields settings;
    settings.rb1 = c.button == 1;
    settings.rb3 = c.button == 3;
    settings.rb4 = c.button == 4;
    settings.rb5 = c.button == 5;
    settings.ed1 = std::u16string(c.ed1.begin(), c.ed1.end());
    WriteSettings(settings);
    const BatchResult r = Run({P("in/sample drawing.sfc")});
    EXPECT_EQ(r.status, c.status) << c.name << r.out << r.err;
    if (c.status == 0) {
      EXPECT_TRUE(fs::exists(c.folder / "sample drawing.jww")) << c.name;
      fs::remove(c.folder / "sample drawing.jww");
    } else {
      EXPECT_NE(r.err.find(P("gone")), std::string::npos) << r.err;
    }
  }
}

TEST_F(BatchProgram, MissingConverterOrSettingsFileIsReportedBeforeAnything) {
  CopyGoodDrawings(dir / "in");
  fs::remove(dir / "bin/Tesmar.dat");
  BatchResult r = Run({P("in")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the settings file is missing"), std::string::npos) << r.err;
  fs::remove(dir / "bin/TesmarSub");
  r = Run({P("in")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the converter is missing"), std::string::npos) << r.err;
  EXPECT_EQ(NamesIn(dir / "in").size(), 3u);
}

// On a terminal of 60 columns every progress line stays within 59 of them
// (a longer one would scroll a line per update), a long Japanese name
// included, and is cut between characters.
TEST_F(BatchProgram, ProgressLineFitsANarrowTerminal) {
  CopyGoodDrawings(dir / "in");
  fs::copy_file(dir / "in/drawing_sjis_crlf.sfc",
                dir / "in" / fs::path(u8"一階平面図_改訂版_第3回_site-b-ground-floor-plan.sfc"));
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  struct winsize size {};
  size.ws_col = 60;
  size.ws_row = 24;
  ASSERT_EQ(ioctl(terminal, TIOCSWINSZ, &size), 0);
  const pid_t pid = Spawn({"-j", "2", "-o", P("out"), P("in")}, terminal);
  close(terminal);
  std::string screen;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) screen.append(buffer, static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;  // EIO once the program has ended and nothing holds the terminal
  }
  close(master);
  const BatchResult r = Finish(pid);
  EXPECT_EQ(r.status, 0) << screen << r.err;
  EXPECT_NE(screen.find("Converted: 4 of 4 files"), std::string::npos) << screen;
  std::size_t progressLines = 0;
  std::string segment;
  for (char c : screen + "\n") {
    if (c != '\r' && c != '\n') {
      segment += c;
      continue;
    }
    if (segment.find(" | ") != std::string::npos) {
      ++progressLines;
      EXPECT_LE(DisplayColumns(segment), 59u) << segment;
      EXPECT_EQ(EncodeUtf8(DecodeUtf8(segment)), segment) << "cut inside a character";
    }
    segment.clear();
  }
  EXPECT_GE(progressLines, 4u) << screen;
}

TEST_F(BatchProgram, HelpDescribesTheOptions) {
  const BatchResult r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  for (const char* text : {"Usage: TesmarBatch", "--recursive", "--output DIR", "--jobs N"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// A stand-in converter that takes a while: like the converter it makes the
// work folder TEMP beside itself and removes it when it ends and the folder
// is empty; it notes its own process and its helper's, waits, then writes
// the output.
class SlowConverter : public BatchProgram {
 protected:
  void SetUp() override {
    BatchProgram::SetUp();
    fs::remove(dir / "bin/TesmarSub");
    dir.Touch("bin/TesmarSub",
              "#!/bin/sh\n"
              "mkdir -p \"" + P("bin/TEMP") + "\"\n"
              "echo \"stand-in for $1\"\n"
              "echo $$ >> \"" + P("pids") + "\"\n"
              "sleep " + std::string(kSeconds) + " &\n"
              "echo $! >> \"" + P("pids") + "\"\n"
              "wait\n"
              "echo jww > \"$2\"\n"
              "rmdir \"" + P("bin/TEMP") + "\" 2>/dev/null\n");
    fs::permissions(dir / "bin/TesmarSub", fs::perms::owner_all);
    for (int i = 0; i < 5; ++i) dir.Touch("in/d" + std::to_string(i) + ".sfc");
  }

  std::vector<std::string> Pids() {
    std::vector<std::string> pids;
    std::istringstream lines(ReadAll(dir / "pids"));
    for (std::string line; std::getline(lines, line);) pids.push_back(line);
    return pids;
  }

  bool WaitForPids(std::size_t n) {
    for (int i = 0; i < 1000; ++i) {
      if (Pids().size() >= n) return true;
      usleep(10000);
    }
    return false;
  }

  // Whether the process still runs (a zombie awaits its adopter).
  static bool Running(const std::string& stat) {
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && stat.compare(close + 2, 1, "Z") != 0;
  }

  // No process of the stand-in is still running. A grandchild killed with its
  // group may take a moment to die after the batch program has ended, so each
  // gets up to two seconds.
  void ExpectNoneLeft() {
    for (const std::string& pid : Pids()) {
      std::string stat = ReadAll("/proc/" + pid + "/stat");
      for (int i = 0; i < 200 && Running(stat); ++i) {
        usleep(10000);
        stat = ReadAll("/proc/" + pid + "/stat");
      }
      EXPECT_FALSE(Running(stat)) << "process " << pid << " left behind: " << stat;
    }
  }

  // Neither the converter's work folder nor the private folder is left.
  void ExpectNoFoldersLeft(const std::string& label) {
    EXPECT_FALSE(fs::exists(dir / "bin/TEMP")) << label;
    EXPECT_EQ(NamesIn(dir / "tmp"), std::set<std::string>{}) << label;
  }

  static constexpr const char* kSeconds = "5";
};

TEST_F(SlowConverter, CtrlCLetsTheRunningFinishAndStartsNoMore) {
  const pid_t pid = Spawn({"-j", "2", "-o", P("out"), P("in")});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForPids(4));  // two conversions running
  kill(-pid, SIGINT);           // the terminal's Ctrl-C reaches the whole job
  const BatchResult r = Finish(pid);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_EQ(NamesIn(dir / "out"), (std::set<std::string>{"d0.jww", "d1.jww"}));
  EXPECT_NE(r.out.find("Ctrl-C: no more files are started; waiting for 2 running"),
            std::string::npos) << r.out;
  // The files not started are listed, and the totals come last.
  const std::size_t notStarted = r.out.find("Files not started:\n  " + P("in/d2.sfc") + "\n");
  const std::size_t totals =
      r.out.find("Converted: 2 of 5 files\nFailed: 0\nNot started (stopped by Ctrl-C): 3\nTime: ");
  EXPECT_NE(notStarted, std::string::npos) << r.out;
  ASSERT_NE(totals, std::string::npos) << r.out;
  EXPECT_LT(notStarted, totals);
  EXPECT_EQ(r.out.find('\n', r.out.find("Time: ", totals)), r.out.size() - 1) << r.out;
  EXPECT_EQ(Pids().size(), 4u);
  ExpectNoneLeft();
  ExpectNoFoldersLeft("one Ctrl-C");
}

TEST_F(SlowConverter, SecondCtrlCEndsTheRunningConversionsAtOnceAndLeavesNothing) {
  for (const int presses : {2, 3, 8}) {
    const std::string label = std::to_string(presses) + " presses";
    fs::remove(dir / "pids");
    const pid_t pid = Spawn({"-j", "2", "-o", P("out"), P("in")});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForPids(4)) << label;
    ASSERT_TRUE(fs::exists(dir / "bin/TEMP")) << label;
    const auto interrupted = std::chrono::steady_clock::now();
    for (int i = 0; i < presses; ++i) {
      kill(-pid, SIGINT);
      usleep(i == 0 ? 100000 : 20000);
    }
    const BatchResult r = Finish(pid);
    EXPECT_EQ(r.status, 1) << label << r.out << r.err;
    // Well before the stand-ins would have ended by themselves, even on a busy machine.
    const double afterInterrupt =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - interrupted).count();
    EXPECT_LT(afterInterrupt, 3.5) << label << r.out;
    EXPECT_TRUE(NamesIn(dir / "out").empty()) << label;
    // Both killed conversions: in their own line and in the summary.
    EXPECT_EQ(Count(r.out, "ended by the second Ctrl-C"), 4u) << label << r.out;
    EXPECT_NE(r.out.find("stand-in for " + P("in/d0.sfc")), std::string::npos) << label << r.out;
    ExpectNoneLeft();
    ExpectNoFoldersLeft(label);
  }
}

TEST_F(SlowConverter, WorkFolderThatWasThereBeforeTheRunStays) {
  // Another conversion from the same folder may be using it.
  fs::create_directories(dir / "bin/TEMP");
  const pid_t pid = Spawn({"-j", "2", "-o", P("out"), P("in")});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForPids(4));
  kill(-pid, SIGINT);
  usleep(100000);
  kill(-pid, SIGINT);
  const BatchResult r = Finish(pid);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(fs::is_directory(dir / "bin/TEMP"));
  ExpectNoneLeft();
}

TEST_F(SlowConverter, TerminationEndsTheRunningConversions) {
  const pid_t pid = Spawn({"-j", "3", "-o", P("out"), P("in")});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForPids(6));
  kill(pid, SIGTERM);
  const BatchResult r = Finish(pid);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("Converted: 0 of 5 files\nFailed: 3\n"), std::string::npos) << r.out;
  ExpectNoneLeft();
}

}  // namespace
}  // namespace tesmar::batch
