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

TEST(ParseCommandLine, BadArgumentsGiveStatusTwoAndAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {},                      // no input
      {"-r"},                  // still no input
      {"-j", "0", "a.sfc"},    // below the range
      {"-j", "257", "a.sfc"},  // above it
      {"-j", "two", "a.sfc"},  // not a number
      {"-j", "2.5", "a.sfc"},
      {"a.sfc", "-j"},         // value missing
      {"-o", "", "a.sfc"},     // empty folder name
      {"--frobnicate", "a.sfc"},
      {"-x", "a.sfc"},
  };
  for (const auto& arguments : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments, 2);
    std::string shown;
    for (const auto& a : arguments) shown += a + " ";
    EXPECT_FALSE(parsed.options) << shown;
    EXPECT_EQ(parsed.exitStatus, kExitBadArguments) << shown;
    EXPECT_EQ(parsed.text.rfind("TesmarBatch: ", 0), 0u) << shown << parsed.text;
    EXPECT_NE(parsed.text.find("--help"), std::string::npos) << shown << parsed.text;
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
