// The converter under faults from outside: killed at any moment, an output
// folder it cannot write, a full disk, an input removed or cut short during
// the run, an image it cannot read. Whatever happens, the output the launcher
// looks for is either complete or absent, and a failure exits with status 1.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "conversion_fixture.h"

namespace tesmar {
namespace {

using Clock = std::chrono::steady_clock;

// A drawing that takes the converter a while in each step: many lines,
// circles and splines, read, mapped and written.
std::string LargeDrawing(int features) {
  std::vector<std::u16string> statements;
  for (int i = 0; i < features; ++i) {
    const std::u16string a = IntToText(i % 400);
    const std::u16string b = IntToText((i * 7) % 280);
    switch (i % 3) {
      case 0:
        statements.push_back(u"line_feature('1','1','1','1','" + a + u"','" + b + u"','" + b +
                             u"','" + a + u"')");
        break;
      case 1:
        statements.push_back(u"circle_feature('2','1','1','1','" + a + u"','" + b + u"','5')");
        break;
      default:
        statements.push_back(u"spline_feature('2','1','1','1','0','4','(" + a + u",10,20," + b +
                             u")','(0,5," + a + u",9)')");
    }
  }
  return EncodeShiftJis(Drawing(statements));
}

// The files in a folder whose names begin with `stem`.
std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& stem) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(stem, 0) == 0) names.push_back(name);
  }
  return names;
}

class ConverterFaults : public ConverterProcess {
 protected:
  void TearDown() override {
    for (const fs::path& mount : mounts_) ::umount2(mount.c_str(), MNT_DETACH);
    ConverterProcess::TearDown();
  }

  // Starts the converter without waiting for it.
  pid_t Start(const fs::path& input, const fs::path& output) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(Program().c_str(), Program().c_str(), input.c_str(), output.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }

  // The exit status, or 128 plus the signal that ended it.
  static int Wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // A tmpfs of `options` at a new folder; false (the test should skip) when
  // this process may not mount one.
  bool MountTmpfs(const fs::path& folder, unsigned long flags, const std::string& options) {
    fs::create_directories(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", flags, options.c_str()) != 0) {
      why_ = std::strerror(errno);
      return false;
    }
    mounts_.push_back(folder);
    return true;
  }

  // Converts without faults and returns the complete output.
  std::string Reference(const fs::path& input) {
    const fs::path output = dir_ / "reference.jww";
    EXPECT_EQ(Wait(Start(input, output)), 0);
    std::string bytes = Read(output);
    fs::remove(output);
    return bytes;
  }

  std::vector<fs::path> mounts_;
  std::string why_;
};

TEST_F(ConverterFaults, KilledAtRandomMomentsLeavesNoPartialOutput) {
  const fs::path input = dir_ / "in" / "d.sfc";
  Write(input, LargeDrawing(30000));
  // The fastest of three runs: on a busy machine a single run can take twice
  // as long as the next, and most kills would then come after the end.
  std::string reference;
  auto full = std::chrono::microseconds::max();
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    const std::string bytes = Reference(input);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    full = std::min(full, took);
    if (run > 0) {
      ASSERT_EQ(bytes, reference);
    }
    reference = bytes;
  }
  ASSERT_FALSE(reference.empty());
  ASSERT_TRUE(ReadJwwFile(reference).ok);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Moments over the whole run (reading, mapping, writing) and a little after.
  std::uniform_int_distribution<long> moment(0, full.count() * 11 / 10);
  int killedBeforeTheEnd = 0;
  for (int run = 0; run < 40; ++run) {
    const fs::path output = dir_ / "out" / ("d" + std::to_string(run) + ".jww");
    const pid_t pid = Start(input, output);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    const int status = Wait(pid);
    if (status == 128 + SIGKILL) ++killedBeforeTheEnd;
    SCOPED_TRACE("run " + std::to_string(run) + " status " + std::to_string(status));
    // The launcher takes an output that exists for success: it must be whole.
    if (fs::exists(output)) {
      EXPECT_TRUE(Read(output) == reference) << "the output differs from a whole one";
    } else {
      EXPECT_NE(status, 0);
    }
  }
  // Most kills must land inside the run, or this test proves nothing.
  EXPECT_GE(killedBeforeTheEnd, 20);
  std::printf("killed %d of 40 runs before they ended (full run %lld us)\n", killedBeforeTheEnd,
              static_cast<long long>(full.count()));
}

TEST_F(ConverterFaults, UnwritableOutputFolderFailsCleanly) {
  const fs::path folder = dir_ / "read-only";
  if (!MountTmpfs(folder, MS_RDONLY, "size=1m")) GTEST_SKIP() << "cannot mount a tmpfs: " << why_;
  const fs::path input = dir_ / "in" / "d.sfc";
  Write(input, LargeDrawing(30));
  const RunResult r = Run({input.string(), (folder / "d.jww").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("Read-only file system"), std::string::npos) << r.errors;
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ConverterFaults, FullDiskFailsCleanlyAndLeavesNoTemporary) {
  const fs::path input = dir_ / "in" / "d.sfc";
  Write(input, LargeDrawing(6000));
  const std::string reference = Reference(input);
  constexpr std::size_t kLeft = 100 * 1024;  // room left on the full disk
  ASSERT_GT(reference.size(), 2 * kLeft);    // the output cannot fit in it
  const std::size_t size = (reference.size() / kLeft + 2) * kLeft;
  const fs::path folder = dir_ / "small-disk";
  if (!MountTmpfs(folder, 0, "size=" + std::to_string(size)))
    GTEST_SKIP() << "cannot mount a tmpfs: " << why_;
  Write(folder / "filler", std::string(size - kLeft, 'x'));
  ASSERT_EQ(fs::file_size(folder / "filler"), size - kLeft);

  const RunResult r = Run({input.string(), (folder / "d.jww").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("No space left on device"), std::string::npos) << r.errors;
  EXPECT_EQ(FilesStartingWith(folder, "d.jww"), std::vector<std::string>{});

  // With room again the same run succeeds: the failure was the disk's.
  fs::remove(folder / "filler");
  EXPECT_EQ(Run({input.string(), (folder / "d.jww").string()}).status, 0);
  EXPECT_TRUE(Read(folder / "d.jww") == reference) << "the output differs from a whole one";
}

TEST_F(ConverterFaults, InputRemovedOrCutShortDuringTheRun) {
  const fs::path input = dir_ / "in" / "d.sfc";
  const std::string drawing = LargeDrawing(20000);
  Write(input, drawing);
  const auto start = Clock::now();
  const std::string reference = Reference(input);
  const auto full = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> moment(0, full.count());
  int failed = 0;
  for (int run = 0; run < 20; ++run) {
    Write(input, drawing);
    const fs::path output = dir_ / "out" / ("d" + std::to_string(run) + ".jww");
    const pid_t pid = Start(input, output);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    const bool cut = run % 2 == 1;
    if (cut) {
      ::truncate(input.c_str(), static_cast<off_t>(drawing.size() / 3));
    } else {
      fs::remove(input);
    }
    const int status = Wait(pid);
    SCOPED_TRACE("run " + std::to_string(run) + (cut ? " cut" : " removed"));
    ASSERT_TRUE(status == 0 || status == 1) << "status " << status;
    if (status == 1) {
      ++failed;
      EXPECT_FALSE(fs::exists(output));
    } else if (!cut) {
      // An input removed after it was opened is still read whole.
      EXPECT_TRUE(Read(output) == reference) << "the output differs from a whole one";
    } else {
      // An input cut short converts what was read, and the file is whole.
      const JwwReadResult read = ReadJwwFile(Read(output));
      EXPECT_TRUE(read.ok) << read.error << " at " << read.errorOffset;
    }
    EXPECT_EQ(FilesStartingWith(dir_ / "out", output.filename().string() + ".tmp"),
              std::vector<std::string>{});
  }
  std::printf("%d of 20 runs failed cleanly, the others converted what they read\n", failed);
}

// Another program puts a file at the output's name while the converter writes
// (after its check found the name free): that file stays as it is, and the
// conversion fails with the reason.
TEST_F(ConverterFaults, OutputNameTakenDuringTheWritingIsLeftAlone) {
  const fs::path input = dir_ / "in" / "d.sfc";
  Write(input, LargeDrawing(30000));
  bool caught = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    const fs::path output = dir_ / "out" / ("d" + std::to_string(attempt) + ".jww");
    const std::string stem = output.filename().string() + ".tmp";
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int errors = ::open((dir_ / "errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(errors, 2);
      ::execl(Program().c_str(), Program().c_str(), input.c_str(), output.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // As soon as the temporary file is there, the output's name is taken.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (FilesStartingWith(dir_ / "out", stem).empty() && Clock::now() < deadline &&
           ::waitpid(pid, nullptr, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    if (FilesStartingWith(dir_ / "out", stem).empty()) continue;  // too late to take it
    Write(output, "another program's file");
    const int status = Wait(pid);
    caught = true;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Read(output), "another program's file");
    EXPECT_NE(Read(dir_ / "errors.txt").find("took its name"), std::string::npos)
        << Read(dir_ / "errors.txt");
    EXPECT_EQ(FilesStartingWith(dir_ / "out", stem), std::vector<std::string>{});
  }
  EXPECT_TRUE(caught) << "the temporary file was never seen while the converter ran";
}

// An image the drawing names but the converter may not read: the drawing is
// converted, no copy of the image (whole or partial) appears beside it.
TEST_F(ConverterFaults, ImageThatCannotBeReadIsNotCopied) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the converter as another user";
  const fs::path input = dir_ / "in" / "d.sfc";
  Write(input, EncodeShiftJis(Drawing({u"line_feature('1','1','1','1','0','0','10','10')",
                                          u"sfig_org_feature(\\'$$ATRU$$$$画像$$photo.png\\','3')"})));
  Write(dir_ / "in" / "photo.png", std::string(100000, 'p'));
  fs::permissions(dir_ / "in" / "photo.png", fs::perms::none);
  fs::permissions(dir_, fs::perms::all);
  fs::permissions(dir_ / "out", fs::perms::all);
  fs::permissions(dir_ / "bin", fs::perms::all);
  const fs::path output = dir_ / "out" / "d.jww";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
    ::execl(Program().c_str(), Program().c_str(), input.c_str(), output.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  EXPECT_EQ(Wait(pid), 0);  // the output exists at the end: its status is 0
  const JwwReadResult read = ReadJwwFile(Read(output));
  EXPECT_TRUE(read.ok) << read.error;
  EXPECT_EQ(FilesStartingWith(dir_ / "out", "photo"), std::vector<std::string>{});
}

}  // namespace
}  // namespace tesmar
