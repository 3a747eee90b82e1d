// Starting a program with an argument list, without a shell, and waiting for
// it: posix_spawn on Linux (process_linux.cpp), CreateProcessW on Windows
// (process_windows.cpp). Exactly one of the two is compiled. The windows and
// the batch program start the converter through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesmar::runs {

namespace fs = std::filesystem;

struct ProcessStart {
  fs::path program;
  // Passed to the program as they are, one argument each (blanks and quotes included).
  std::vector<fs::path> arguments;
  // Receives standard output and standard error; standard input is empty.
  // Both are discarded when it is empty.
  fs::path outputFile;
};

// A started child process. It runs in a process group of its own (no console
// of its own on Windows), so the Ctrl-C of a terminal reaches only this
// program, which decides what happens to its children.
class Process {
 public:
  // No value when the program could not be started; why then says why.
  static std::optional<Process> Start(const ProcessStart& start, std::string& why);

  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  // A process still running is ended and waited for: none is left behind.
  ~Process();

  // The exit status once the process has ended (128 + the signal number for a
  // process ended by a signal); no value while it runs. Never blocks.
  std::optional<int> Poll();
  // Blocks until the process has ended; its exit status.
  int Wait();
  // Ends the process at once; it still has to be polled or waited for.
  void Terminate();
  // The process HANDLE on Windows (to wait for it beside window messages),
  // the process id on Linux.
  std::intptr_t NativeHandle() const { return native_; }

 private:
  explicit Process(std::intptr_t native) : native_(native) {}
  void Release();

  std::intptr_t native_ = -1;  // a pid, or a process HANDLE on Windows
  std::optional<int> status_;
};

}  // namespace tesmar::runs
