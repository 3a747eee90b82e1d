#include "batch/batch_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "common/command_line.h"

namespace tesmar::batch {

namespace {

constexpr const char* kDescription =
    "Converts SFC drawings into JWW files, several at once, with the converter\n"
    "TesmarSub beside this program and the settings of Tesmar.dat there, as the\n"
    "launcher Tesmar does. Existing files are never overwritten: a taken output\n"
    "name gets a branch number (plan.jww, plan~1.jww, ...).\n"
    "\n"
    "Exit status: 0 when every file was converted; 1 when some failed (the others\n"
    "are still converted) or Ctrl-C left some unconverted; 2 for bad arguments\n"
    "(nothing converted).\n"
    "Ctrl-C stops starting new conversions and lets the running ones finish; a\n"
    "second Ctrl-C ends them. Either way the summary is printed.\n";

ParsedCommandLine BadArguments(const std::string& message) {
  return {std::nullopt, kExitBadArguments,
          "TesmarBatch: " + message + "\nRun with --help for more information.\n"};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, int defaultJobs) {
  defaultJobs = std::clamp(defaultJobs, 1, kMaxJobs);
  CLI::App app(kDescription, "TesmarBatch");
  app.get_formatter()->column_width(24);

  std::vector<std::string> inputs;
  std::string output;
  BatchOptions options;
  options.jobs = defaultJobs;
  app.add_option("FILE|FOLDER", inputs,
                 "SFC drawings (extension .sfc in any letter case), and folders whose .sfc "
                 "files are converted in the order of their names")
      ->required();
  app.add_flag("-r,--recursive", options.recursive,
               "also convert the .sfc files in the subfolders of the folders given");
  app.add_option("-o,--output", output,
                 "output folder, made when missing; without it the output-folder choice of "
                 "Tesmar.dat (desktop, documents, the input's folder, the fixed folder; "
                 "\"毎回指定\", ask every time, means the input's folder here)")
      ->type_name("DIR");
  app.add_flag("--strict", options.strict,
               "count a file as failed when its conversion left something out of the drawing "
               "(the summary names what)");
  app.add_option("-j,--jobs", options.jobs,
                 "conversions at once, one TesmarSub process each (default: the number of "
                 "cores, " + std::to_string(defaultJobs) + ")")
      ->type_name("N")
      ->check(CLI::Range(1, kMaxJobs));

  // CLI11 takes the arguments in reverse order.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  ParsedCommandLine parsed;
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    parsed.text = app.help();
    return parsed;
  } catch (const CLI::ParseError& error) {
    return BadArguments(error.what());
  }
  if (app.count("--output") > 0) {
    if (output.empty()) return BadArguments("--output: the folder name is empty");
    options.outputFolder = PathFromUtf8(output);
  }
  for (const std::string& input : inputs) options.inputs.push_back(PathFromUtf8(input));
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace tesmar::batch
