// The Windows side of process.h: CreateProcessW with a quoted command line,
// the output file as the only inherited handle, and a job object that ends
// the children with this program.
#include <windows.h>

#include "runs/process.h"

namespace tesmar::runs {

namespace {

// One argument quoted so that the C runtime's command-line parser gives it
// back unchanged: backslashes are doubled only before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  line += L'"';
  // Backslashes are only counted at first; the next character decides how many are written.
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote each backslash is doubled and one more escapes the quote, so a\"b (one
    // backslash) is written as a\\\"b inside the quotes.
    if (c == L'"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

std::string LastErrorText() {
  // Read before any other call, since a later API call may replace the thread's last error.
  const DWORD code = GetLastError();
  char* text = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  // Without a system message the numeric code is reported; the line ends that system messages
  // carry are stripped below.
  std::string why = n > 0 ? std::string(text, n) : "error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
  return why;
}

// Every child joins this job; closing the last handle (this program ending in
// any way) ends the children too.
HANDLE ChildJob() {
  // Created once, on first use, by a thread-safe static initializer and never closed here. If
  // creation fails it stays nullptr and children start outside any job.
  static HANDLE job = [] {
    HANDLE h = CreateJobObjectW(nullptr, nullptr);
    if (h != nullptr) {
      JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
      limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
      SetInformationJobObject(h, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    return h;
  }();
  return job;
}

// Closes its handle when it goes out of scope. Both nullptr and INVALID_HANDLE_VALUE count as no
// handle, since CreateFileW reports failure with the latter. Copying is deleted so the handle is
// closed once.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE h) : h_(h) {}
  ~OwnedHandle() {
    if (h_ != nullptr && h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

// Process keeps its handle as an intptr_t, with -1 meaning none.
HANDLE HandleOf(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

}  // namespace

std::optional<Process> Process::Start(const ProcessStart& start, std::string& why) {
  // Both files are opened inheritable; the handle list below then limits inheritance to exactly
  // them.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // An empty outputFile discards output on the null device; CREATE_ALWAYS truncates an existing
  // file.
  const wchar_t* outputName = start.outputFile.empty() ? L"NUL" : start.outputFile.c_str();
  OwnedHandle output(CreateFileW(outputName, GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  // Standard input from the null device, so a child that reads input sees end of file at once.
  OwnedHandle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!output.valid() || !input.valid()) {
    why = LastErrorText();
    return std::nullopt;
  }

  // Only these two handles are inherited, whatever else is open.
  HANDLE inherited[2] = {input.get(), output.get()};
  SIZE_T size = 0;
  // This first call only reports the buffer size needed for one attribute; the second call fills
  // that buffer.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributeBytes(size);
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBytes.data());
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
    why = LastErrorText();
    return std::nullopt;
  }
  // A failure here leaves listed false, which skips CreateProcessW and reports this call's error.
  const bool listed = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                inherited, sizeof inherited, nullptr, nullptr);

  STARTUPINFOEXW info{};
  info.StartupInfo.cb = sizeof info;
  // Standard error shares the output file with standard output.
  info.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  info.StartupInfo.hStdInput = input.get();
  info.StartupInfo.hStdOutput = output.get();
  info.StartupInfo.hStdError = output.get();
  info.lpAttributeList = attributes;

  std::wstring commandLine;
  // The program itself goes first, as argument zero, quoted like every argument after it.
  AppendQuoted(commandLine, start.program.native());
  for (const fs::path& argument : start.arguments) {
    commandLine += L' ';
    AppendQuoted(commandLine, argument.native());
  }

  PROCESS_INFORMATION process{};
  // No console of its own and a new process group: the console's Ctrl-C
  // reaches only this program. Suspended until it has joined the job.
  const DWORD flags = CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT |
                      CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT;
  const BOOL started = listed && CreateProcessW(start.program.c_str(), commandLine.data(), nullptr,
                                                nullptr, TRUE, flags, nullptr, nullptr,
                                                &info.StartupInfo, &process);
  if (!started) why = LastErrorText();
  // Taken after the error text so this call cannot change it, and reached on success and failure
  // alike.
  DeleteProcThreadAttributeList(attributes);
  if (!started) return std::nullopt;

  // Joined while still suspended so nothing it starts can escape the job; if joining fails it runs
  // outside one.
  if (HANDLE job = ChildJob(); job != nullptr) AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  // The thread handle is not needed after resuming; the process handle passes to Process.
  CloseHandle(process.hThread);
  // On return, input and output close this program's copies; the child keeps its inherited ones.
  return Process(reinterpret_cast<std::intptr_t>(process.hProcess));
}

// A still-running child is killed and waited for before its handle closes. Setting native_ to -1
// makes a second call do nothing.
void Process::Release() {
  if (native_ == -1) return;
  if (!status_) {
    Terminate();
    Wait();
  }
  CloseHandle(HandleOf(native_));
  native_ = -1;
}

std::optional<int> Process::Poll() {
  if (status_ || native_ == -1) return status_;
  // A zero timeout only tests whether the process has ended, without blocking.
  if (WaitForSingleObject(HandleOf(native_), 0) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  // -1 is stored when the code cannot be read; codes of 0x80000000 and above come out negative.
  status_ = GetExitCodeProcess(HandleOf(native_), &code) ? static_cast<int>(code) : -1;
  return status_;
}

int Process::Wait() {
  // A released process with no recorded status reports -1.
  if (status_ || native_ == -1) return status_.value_or(-1);
  WaitForSingleObject(HandleOf(native_), INFINITE);
  DWORD code = 0;
  status_ = GetExitCodeProcess(HandleOf(native_), &code) ? static_cast<int>(code) : -1;
  return *status_;
}

void Process::Terminate() {
  // status_ stays unset here; Poll or Wait records the exit code once the process has ended.
  if (native_ != -1 && !status_) TerminateProcess(HandleOf(native_), 1);
}

}  // namespace tesmar::runs
