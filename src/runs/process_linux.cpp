#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runs/process.h"

extern char** environ;

namespace tesmar::runs {

namespace {

// posix_spawn's file actions and attributes, destroyed on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    actionsOk_ = posix_spawn_file_actions_init(&actions_) == 0;
    attributesOk_ = posix_spawnattr_init(&attributes_) == 0;
  }
  ~SpawnSetup() {
    if (actionsOk_) posix_spawn_file_actions_destroy(&actions_);
    if (attributesOk_) posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Standard input from /dev/null, output and errors into outputFile (or
  // /dev/null), a process group of its own and the default signal handling.
  int Prepare(const fs::path& outputFile) {
    if (!actionsOk_ || !attributesOk_) return ENOMEM;
    if (int e = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0)) return e;
    const char* output = outputFile.empty() ? "/dev/null" : outputFile.c_str();
    if (int e = posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, output,
                                                 O_WRONLY | O_CREAT | O_TRUNC, 0600))
      return e;
    if (int e = posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO)) return e;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    if (int e = posix_spawnattr_setsigmask(&attributes_, &none)) return e;
    if (int e = posix_spawnattr_setsigdefault(&attributes_, &all)) return e;
    if (int e = posix_spawnattr_setpgroup(&attributes_, 0)) return e;
    return posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }

  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
  bool actionsOk_ = false;
  bool attributesOk_ = false;
};

int StatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

}  // namespace

std::optional<Process> Process::Start(const ProcessStart& start, std::string& why) {
  SpawnSetup setup;
  if (int e = setup.Prepare(start.outputFile)) {
    why = std::strerror(e);
    return std::nullopt;
  }
  std::vector<std::string> texts;
  texts.push_back(start.program.native());
  for (const fs::path& argument : start.arguments) texts.push_back(argument.native());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  // posix_spawn (not posix_spawnp): the program is a path, never looked up in PATH.
  const int e = posix_spawn(&pid, start.program.c_str(), setup.Actions(), setup.Attributes(),
                            argv.data(), environ);
  if (e != 0) {
    why = std::strerror(e);
    return std::nullopt;
  }
  return Process(pid);
}

void Process::Release() {
  if (native_ < 0) return;
  if (!status_) {
    Terminate();
    Wait();
  }
  native_ = -1;
}

std::optional<int> Process::Poll() {
  if (status_ || native_ < 0) return status_;
  int waitStatus = 0;
  pid_t r;
  do {
    r = waitpid(static_cast<pid_t>(native_), &waitStatus, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == static_cast<pid_t>(native_)) status_ = StatusOf(waitStatus);
  else if (r < 0) status_ = -1;  // not our child any more: nothing to wait for
  return status_;
}

int Process::Wait() {
  if (status_ || native_ < 0) return status_.value_or(-1);
  int waitStatus = 0;
  pid_t r;
  do {
    r = waitpid(static_cast<pid_t>(native_), &waitStatus, 0);
  } while (r < 0 && errno == EINTR);
  status_ = r == static_cast<pid_t>(native_) ? StatusOf(waitStatus) : -1;
  return *status_;
}

void Process::Terminate() {
  if (native_ < 0 || status_) return;
  // The child leads its own process group: ending the group also ends any
  // helper the converter started. Until it is reaped its number is not reused.
  const pid_t pid = static_cast<pid_t>(native_);
  if (kill(-pid, SIGKILL) != 0) kill(pid, SIGKILL);
}

}  // namespace tesmar::runs
