// The Linux process layer with ordinary system programs.
#include "runs/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "temp_folder.h"

namespace tesmar::runs {
namespace {

using testing::ReadAll;
using testing::TempFolder;

// Measured on the steady clock, so a change of the system time cannot skew the timing checks.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(Process, ArgumentsReachTheProgramUnchangedWithoutAShell) {
  TempFolder dir;
  // printf takes the first argument as its format ("%s" and a backslash-n that printf reads as a
  // newline) and prints each later argument on its own line. Shell characters, an empty argument
  // and non-ASCII text must come out unchanged.
  const std::vector<fs::path> arguments = {"%s\\n",  "two words", "\"quoted\"", "$HOME",
                                           "a;b|c&", "*",         "",           "図面 1.sfc"};
  std::string why;
  std::optional<Process> p =
      Process::Start({"/usr/bin/printf", arguments, dir / "out.txt"}, why);
  ASSERT_TRUE(p) << why;
  EXPECT_EQ(p->Wait(), 0);
  EXPECT_EQ(ReadAll(dir / "out.txt"), "two words\n\"quoted\"\n$HOME\na;b|c&\n*\n\n図面 1.sfc\n");
}

TEST(Process, ExitStatusAndStandardErrorInTheSameFile) {
  TempFolder dir;
  std::string why;
  std::optional<Process> p = Process::Start(
      {"/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, dir / "log.txt"}, why);
  ASSERT_TRUE(p) << why;
  // Standard output and standard error share one file in the order written, and Poll after Wait
  // returns the same status.
  EXPECT_EQ(p->Wait(), 3);
  EXPECT_EQ(p->Poll(), 3);  // stays known
  EXPECT_EQ(ReadAll(dir / "log.txt"), "out\nerr\n");
}

TEST(Process, StandardInputIsEmptySoAReaderDoesNotWait) {
  TempFolder dir;
  std::string why;
  // Standard input is empty, so cat reads end-of-file at once, writes nothing and exits with 0.
  std::optional<Process> p = Process::Start({"/bin/cat", {}, dir / "log.txt"}, why);
  ASSERT_TRUE(p) << why;
  EXPECT_EQ(p->Wait(), 0);
  EXPECT_EQ(ReadAll(dir / "log.txt"), "");
}

TEST(Process, MissingProgramIsNotStartedAndSaysWhy) {
  TempFolder dir;
  std::string why;
  // A bare name is not looked up in PATH.
  for (const fs::path& program : {dir / "no-such-program", fs::path("sh")}) {
    why.clear();
    EXPECT_FALSE(Process::Start({program, {}, dir / "log.txt"}, why)) << program;
    EXPECT_FALSE(why.empty()) << program;
  }
}

TEST(Process, OutputFileThatCannotBeMadeIsNotStarted) {
  TempFolder dir;
  std::string why;
  EXPECT_FALSE(Process::Start({"/bin/true", {}, dir / "no-folder/log.txt"}, why));
  EXPECT_FALSE(why.empty());
}

TEST(Process, RunsInAProcessGroupOfItsOwn) {
  TempFolder dir;
  std::string why;
  // Field 5 of /proc/PID/stat is the process group.
  std::optional<Process> p = Process::Start(
      {"/bin/sh", {"-c", "cut -d' ' -f5 /proc/$$/stat"}, dir / "group.txt"}, why);
  ASSERT_TRUE(p) << why;
  EXPECT_EQ(p->Wait(), 0);
  const std::string group = ReadAll(dir / "group.txt");
  ASSERT_FALSE(group.empty());
  EXPECT_NE(std::stol(group), static_cast<long>(getpgrp()));
}

TEST(Process, PollDoesNotBlockAndTerminateEndsAtOnce) {
  TempFolder dir;
  std::string why;
  std::optional<Process> p = Process::Start({"/bin/sleep", {"30"}, dir / "log.txt"}, why);
  ASSERT_TRUE(p) << why;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(p->Poll(), std::nullopt);
  p->Terminate();
  // An end by signal 9 is reported as 128 + 9, that is 137, as shells do.
  EXPECT_EQ(p->Wait(), 128 + 9);
  EXPECT_LT(SecondsSince(start), 5.0);
}

TEST(Process, DestroyingARunningProcessEndsAndReapsIt) {
  TempFolder dir;
  std::string why;
  const auto start = std::chrono::steady_clock::now();
  {
    std::optional<Process> p = Process::Start(
        {"/bin/sh", {"-c", "echo $$; exec sleep 30"}, dir / "pid.txt"}, why);
    ASSERT_TRUE(p) << why;
    // The loop polls every 10 ms, for up to 5 seconds, until the shell has written its pid.
    for (int i = 0; i < 500 && ReadAll(dir / "pid.txt").empty(); ++i) usleep(10000);
  }
  EXPECT_LT(SecondsSince(start), 5.0);
  const std::string pid = ReadAll(dir / "pid.txt");
  ASSERT_FALSE(pid.empty());
  // Neither running nor a zombie: the process is gone.
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(std::stol(pid))));
}

TEST(Process, MovedProcessKeepsItsState) {
  TempFolder dir;
  std::string why;
  std::optional<Process> p = Process::Start({"/bin/sh", {"-c", "exit 7"}, dir / "log.txt"}, why);
  ASSERT_TRUE(p) << why;
  // The exit status that Wait collects moves with the object, so Poll on a second move still
  // returns 7.
  Process moved = std::move(*p);
  EXPECT_EQ(moved.Wait(), 7);
  Process other = std::move(moved);
  EXPECT_EQ(other.Poll(), 7);
}

TEST(Process, TerminateAlsoEndsWhatTheProgramStarted) {
  TempFolder dir;
  std::string why;
  // The shell starts sleep in the background and prints its pid, so the test can check that this
  // grandchild ends too.
  std::optional<Process> p = Process::Start(
      {"/bin/sh", {"-c", "sleep 30 & echo $!; wait"}, dir / "pid.txt"}, why);
  ASSERT_TRUE(p) << why;
  for (int i = 0; i < 500 && ReadAll(dir / "pid.txt").empty(); ++i) usleep(10000);
  const std::string pid = ReadAll(dir / "pid.txt");
  ASSERT_FALSE(pid.empty());
  p->Terminate();
  p->Wait();
  // The helper is gone or a zombie waiting for whoever adopted it.
  bool running = true;
  for (int i = 0; i < 500 && running; ++i) {
    const std::string stat = ReadAll("/proc/" + std::to_string(std::stol(pid)) + "/stat");
    const std::size_t close = stat.rfind(')');
    // The state letter follows ") " in /proc stat, and Z marks a zombie; a missing file reads as
    // empty, so no ")" is found and it counts as gone.
    running = close != std::string::npos && stat.compare(close + 2, 1, "Z") != 0;
    if (running) usleep(10000);
  }
  EXPECT_FALSE(running);
}

}  // namespace
}  // namespace tesmar::runs
