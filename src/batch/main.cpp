// TesmarBatch [options] FILE|FOLDER ...: converts many SFC drawings at once,
// one TesmarSub process each, with progress and a summary.
#include <iostream>
#include <thread>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/converter_processes.h"
#include "batch/input_files.h"
#include "batch/output_plan.h"
#include "batch/progress_display.h"
#include "batch/progress_text.h"
#include "common/command_line.h"
#include "common/console.h"
#include "common/files.h"
#include "runs/launcher_settings.h"
#include "runs/private_files.h"
#include "runs/program_paths.h"
#include "runs/user_folders.h"

namespace {

using namespace tesmar;
using namespace tesmar::batch;

int BadArguments(const std::string& message) {
  std::cerr << "TesmarBatch: " << message << '\n';
  return kExitBadArguments;
}

// The converter's work folder beside the programs: each converter makes it
// and removes it again when it ends, so a converter ended by the second
// Ctrl-C leaves it. Removed when the run made it and it is empty (a
// conversion of another program from the same folder may be using it).
class ConverterWorkFolder {
 public:
  explicit ConverterWorkFolder(fs::path path) : path_(std::move(path)) {
    std::error_code error;
    existed_ = fs::exists(path_, error) || error;
  }
  ~ConverterWorkFolder() {
    std::error_code error;
    if (!existed_ && fs::is_directory(path_, error) && fs::is_empty(path_, error))
      fs::remove(path_, error);
  }
  ConverterWorkFolder(const ConverterWorkFolder&) = delete;
  ConverterWorkFolder& operator=(const ConverterWorkFolder&) = delete;

 private:
  fs::path path_;
  bool existed_ = true;
};

// Removes the private folder on every way out of main.
class PrivateFolder {
 public:
  explicit PrivateFolder(fs::path path) : path_(std::move(path)) {}
  ~PrivateFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

int Run(const BatchOptions& options, const char* argv0) {
  const fs::path programFolder = FolderOf(OwnProgramFile(argv0));
  const fs::path converter = programFolder / runs::ConverterFileName();
  const fs::path settingsPath = programFolder / "Tesmar.dat";
  if (!FileExistsSafe(converter)) return BadArguments("the converter is missing: " + PathText(converter));
  // The converter refuses to convert without its settings file.
  if (!FileExistsSafe(settingsPath))
    return BadArguments("the settings file is missing: " + PathText(settingsPath) +
                        " (start Tesmar once, or copy examples/Tesmar.dat there)");

  const CollectedInputs inputs = CollectInputs(options.inputs, options.recursive);
  for (const InputProblem& problem : inputs.problems)
    std::cerr << "TesmarBatch: " << PathText(problem.path) << ": " << problem.why << '\n';
  if (!inputs.problems.empty()) return kExitBadArguments;
  if (inputs.files.empty()) return BadArguments("no .sfc files found in what was given");

  const runs::LauncherSettings settings =
      runs::ReadLauncherSettings(settingsPath, programFolder);
  const BatchOutput output = ChooseBatchOutput(options.outputFolder, settings, runs::SystemUserFolders());
  if (!output.error.empty()) return BadArguments(output.error);
  if (options.outputFolder && !MakeFolders(*options.outputFolder))
    return BadArguments("the output folder cannot be made: -o names " +
                        PathText(*options.outputFolder) + ", where no folder can be made");

  // Counted from here, Ctrl-C can no longer end the program between making
  // a folder and removing it.
  InstallStopHandler();
  std::string why;
  const std::optional<fs::path> logFolder = runs::MakePrivateFolder(why);
  if (!logFolder) return BadArguments("no folder for the converters' logs: " + why);
  const PrivateFolder logs(*logFolder);
  const ConverterWorkFolder work(programFolder / "TEMP");

  ConverterProcesses processes(converter, logs.path());
  RunSettings runSettings;
  runSettings.jobs = options.jobs;
  runSettings.strict = options.strict;
  runSettings.stopRequests = StopRequests;
  const bool terminal = StandardOutputIsTerminal();
  TerminalProgress terminalProgress(std::cout, /*minInterval=*/0.1, TerminalColumns);
  LineProgress lineProgress(std::cout);
  RunObserver& observer = terminal ? static_cast<RunObserver&>(terminalProgress) : lineProgress;

  BatchRun run(inputs.files, OutputNames(output.plan), processes, observer, runSettings);
  const RunReport report = run.Run();
  if (terminal) terminalProgress.Finish();
  else lineProgress.Finish();
  std::cout << SummaryText(report) << std::flush;
  return ExitStatusOf(report);
}

}  // namespace

int main(int argc, char** argv) {
  PrepareConsole();
  const unsigned cores = std::thread::hardware_concurrency();
  const ParsedCommandLine parsed =
      ParseCommandLine(ProgramArguments(argc, argv), cores == 0 ? 1 : static_cast<int>(cores));
  if (!parsed.options) {
    (parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.text << std::flush;
    return parsed.exitStatus;
  }
  try {
    return Run(*parsed.options, argv[0]);
  } catch (const std::exception& error) {
    std::cerr << "TesmarBatch: " << error.what() << '\n';
    return 1;
  }
}
