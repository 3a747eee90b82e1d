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
          "TesmarBatch: " + message +
              "\nRun TesmarBatch --help for a description of the options.\n"};
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string JobsTake(const std::string& spelling) {
  return spelling + " takes the number of conversions to run at once, a whole number from 1 to " +
         std::to_string(kMaxJobs);
}

std::string OutputTakes(const std::string& spelling) {
  return spelling + " takes the folder to write the JWW files into";
}

// The number of -j: digits only, within 1..kMaxJobs.
std::optional<int> JobCount(const std::string& text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxJobs) return std::nullopt;
  return value;
}

// "-5" is a (bad) value, as for the parser.
bool LooksLikeOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

// One option that takes a value.
struct ValueOption {
  const char* shortName;
  const char* longName;
  std::string (*takes)(const std::string& spelling);
};

constexpr ValueOption kValueOptions[] = {
    {"-o", "--output", OutputTakes},
    {"-j", "--jobs", JobsTake},
};
constexpr const char* kFlags[] = {"-r", "--recursive", "--strict", "-h", "--help"};

// What is wrong with a value given to an option; empty when nothing is.
std::string ValueProblem(const ValueOption& option, const std::string& spelling,
                         const std::string& value) {
  if (option.takes == JobsTake) {
    if (!JobCount(value)) return JobsTake(spelling) + ": " + Quoted(value);
  } else if (value.empty()) {
    return OutputTakes(spelling) + ", but the name given is empty";
  }
  return {};
}

// The first fault of the command line as a sentence that names the option and
// what it takes; empty when there is none. Walks the arguments as the parser
// reads them: "--name=value", "--name value", "-xVALUE", "-x VALUE", flags
// (also grouped, "-rj4"), and "--" before names that begin with "-".
std::string CommandLineProblem(const std::vector<std::string>& arguments) {
  bool inputs = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      inputs = inputs || i + 1 < arguments.size();
      break;
    }
    if (!LooksLikeOption(argument)) {
      inputs = true;
      continue;
    }
    if (argument == "-h" || argument == "--help") return {};
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const bool isLong = argument.compare(0, 2, "--") == 0;
    const ValueOption* option = nullptr;
    std::string value;
    bool hasValue = false;
    if (isLong) {
      for (const ValueOption& o : kValueOptions) option = name == o.longName ? &o : option;
      if (!option) {
        const bool flag = std::find(std::begin(kFlags), std::end(kFlags), name) != std::end(kFlags);
        if (!flag) {
          return "there is no option " + Quoted(name) +
                 "; the options are -r, -o DIR, -j N and --strict";
        }
        if (equals != std::string::npos) return name + " takes no value: " + Quoted(argument);
        continue;
      }
      hasValue = equals != std::string::npos;
      if (hasValue) value = argument.substr(equals + 1);
    } else {
      // Short options, grouped until the first that takes a value.
      std::size_t at = 1;
      for (; at < argument.size() && !option; ++at) {
        const std::string letter = std::string("-") + argument[at];
        for (const ValueOption& o : kValueOptions) option = letter == o.shortName ? &o : option;
        if (!option && letter != "-r" && letter != "-h") {
          return "there is no option " + Quoted(letter) +
                 "; the options are -r, -o DIR, -j N and --strict";
        }
        if (letter == "-h") return {};
      }
      if (!option) continue;
      hasValue = at < argument.size();
      if (hasValue) value = argument.substr(at);
    }
    const std::string spelling = isLong ? option->longName : option->shortName;
    if (!hasValue) {
      if (i + 1 >= arguments.size() || LooksLikeOption(arguments[i + 1]))
        return option->takes(spelling) + ", but none was given";
      value = arguments[++i];
    }
    if (std::string problem = ValueProblem(*option, spelling, value); !problem.empty())
      return problem;
  }
  if (!inputs) {
    return "no drawings given: name the SFC files or folders to convert, as in "
           "TesmarBatch -o converted drawings";
  }
  return {};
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
  std::string jobs;
  app.add_option("-j,--jobs", jobs,
                 "conversions at once, one TesmarSub process each (default: the number of "
                 "cores, " + std::to_string(defaultJobs) + ")")
      ->type_name("N");

  // CLI11's own messages name its internals ("Value x not in range"): the
  // faults are found and told here first.
  if (std::string problem = CommandLineProblem(arguments); !problem.empty())
    return BadArguments(problem);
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
    if (output.empty()) return BadArguments(OutputTakes("-o") + ", but the name given is empty");
    options.outputFolder = PathFromUtf8(output);
  }
  if (app.count("--jobs") > 0) {
    const std::optional<int> count = JobCount(jobs);
    if (!count) return BadArguments(JobsTake("-j") + ": " + Quoted(jobs));
    options.jobs = *count;
  }
  for (const std::string& input : inputs) options.inputs.push_back(PathFromUtf8(input));
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace tesmar::batch
