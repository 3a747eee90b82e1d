#include "batch/batch_options.h"

#include <gtest/gtest.h>

namespace tesmar::batch {
namespace {

TEST(ParseCommandLine, ValidCommandLines) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<fs::path> inputs;
    bool recursive;
    std::optional<fs::path> output;
    int jobs;
  };
  const Case cases[] = {
      {{"a.sfc"}, {"a.sfc"}, false, std::nullopt, 6},
      {{"-r", "dir", "b.sfc"}, {"dir", "b.sfc"}, true, std::nullopt, 6},
      {{"--recursive", "-o", "out", "-j", "3", "x"}, {"x"}, true, fs::path("out"), 3},
      {{"x", "--output=o u t", "--jobs=1", "y"}, {"x", "y"}, false, fs::path("o u t"), 1},
      {{"-j2", "x"}, {"x"}, false, std::nullopt, 2},
      {{"-rj4", "x", "--strict"}, {"x"}, true, std::nullopt, 4},
      {{"-o-dir", "-j", "064", "x"}, {"x"}, false, fs::path("-dir"), 64},
      {{"--", "-o", "-j"}, {"-o", "-j"}, false, std::nullopt, 6},
      // The arguments are UTF-8 on every system.
      {{"-j", "256", "図面/a.sfc"}, {fs::path(u8"図面/a.sfc")}, false, std::nullopt, 256},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments, /*defaultJobs=*/6);
    ASSERT_TRUE(parsed.options) << c.arguments[0] << ": " << parsed.text;
    EXPECT_EQ(parsed.options->inputs, c.inputs) << c.arguments[0];
    EXPECT_EQ(parsed.options->recursive, c.recursive) << c.arguments[0];
    EXPECT_EQ(parsed.options->outputFolder, c.output) << c.arguments[0];
    EXPECT_EQ(parsed.options->jobs, c.jobs) << c.arguments[0];
  }
}

TEST(ParseCommandLine, BadArgumentsAreToldAsSentencesNamingTheOption) {
  const std::string jobs =
      "takes the number of conversions to run at once, a whole number from 1 to 256";
  const std::string output = "takes the folder to write the JWW files into";
  const std::string options = "; the options are -r, -o DIR, -j N and --strict";
  const std::string noInput =
      "no drawings given: name the SFC files or folders to convert, as in "
      "TesmarBatch -o converted drawings";
  struct Case {
    std::vector<std::string> arguments;
    std::string message;  // after "TesmarBatch: "
  };
  const Case cases[] = {
      {{"-j", "x", "a.sfc"}, "-j " + jobs + ": \"x\""},
      {{"-j", "0", "a.sfc"}, "-j " + jobs + ": \"0\""},
      {{"--jobs=257", "a.sfc"}, "--jobs " + jobs + ": \"257\""},
      {{"-j2.5", "a.sfc"}, "-j " + jobs + ": \"2.5\""},
      {{"-j", "-3", "a.sfc"}, "-j " + jobs + ": \"-3\""},
      {{"-j", "", "a.sfc"}, "-j " + jobs + ": \"\""},
      {{"a.sfc", "-j"}, "-j " + jobs + ", but none was given"},
      {{"--jobs", "-r", "a.sfc"}, "--jobs " + jobs + ", but none was given"},
      {{"-o"}, "-o " + output + ", but none was given"},
      {{"-o", "-j", "2", "a.sfc"}, "-o " + output + ", but none was given"},
      {{"-o", "", "a.sfc"}, "-o " + output + ", but the name given is empty"},
      {{"--output=", "a.sfc"}, "--output " + output + ", but the name given is empty"},
      {{"--frobnicate", "a.sfc"}, "there is no option \"--frobnicate\"" + options},
      {{"-x", "a.sfc"}, "there is no option \"-x\"" + options},
      {{"-rx", "a.sfc"}, "there is no option \"-x\"" + options},
      {{"--strict=yes", "a.sfc"}, "--strict takes no value: \"--strict=yes\""},
      {{}, noInput},
      {{"-r", "--strict"}, noInput},
      {{"--"}, noInput},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.arguments, 2);
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "] ";
    EXPECT_FALSE(parsed.options) << shown;
    EXPECT_EQ(parsed.exitStatus, kExitBadArguments) << shown;
    EXPECT_EQ(parsed.text, "TesmarBatch: " + c.message +
                               "\nRun TesmarBatch --help for a description of the options.\n")
        << shown;
  }
}

TEST(ParseCommandLine, DefaultJobsAreTheCoresWithinTheRange) {
  EXPECT_EQ(ParseCommandLine({"a"}, 1).options->jobs, 1);
  EXPECT_EQ(ParseCommandLine({"a"}, 0).options->jobs, 1);
  EXPECT_EQ(ParseCommandLine({"a"}, 1000).options->jobs, kMaxJobs);
}

TEST(ParseCommandLine, HelpDescribesEveryOptionAndTheExitStatus) {
  for (const char* help : {"--help", "-h"}) {
    const ParsedCommandLine parsed = ParseCommandLine({help}, 4);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitStatus, 0);
    for (const char* text : {"-r,--recursive", "-o,--output", "DIR", "-j,--jobs", "cores, 4",
                             "FILE|FOLDER", "Exit status", "Ctrl-C", "Tesmar.dat", "branch number"}) {
      EXPECT_NE(parsed.text.find(text), std::string::npos) << help << " lacks " << text << "\n"
                                                           << parsed.text;
    }
  }
}

}  // namespace
}  // namespace tesmar::batch
