// Every failure of the converter says why on standard error, in one line that
// names the file concerned; standard output keeps its log lines only.
#include "common/text_codec.h"
#include "converter_process.h"

namespace tesmar {
namespace {

using FailureReasons = ConverterProcess;

std::string OneLineDrawing() {
  return EncodeShiftJis(
      u"ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('x'),'2;1');\r\n"
      u"FILE_NAME('t.sfc','2026-1-1T00:00:00',(''),(''),'x','y','');\r\n"
      u"FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"
      u"/*SXF\r\n#10 = layer_feature(\\'L\\','1')\r\nSXF*/\r\n"
      u"/*SXF\r\n#20 = line_feature('1','1','1','1','0','0','100','50')\r\nSXF*/\r\n"
      u"/*SXF\r\n#30 = drawing_sheet_feature(\\'S\\','3','1','420','297')\r\nSXF*/\r\n"
      u"ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

TEST_F(FailureReasons, EachFailureNamesItsFileAndReason) {
  const std::string in = (dir_ / "in" / "d.sfc").string();
  const std::string out = (dir_ / "out" / "d.jww").string();
  const std::string settings = Settings().string();
  Write(in, OneLineDrawing());
  Write(dir_ / "in" / "d.txt", OneLineDrawing());
  Write(dir_ / "out" / "taken.jww", "mine");
  SettingsFields noSplines;
  noSplines.SplSepNum = 0;

  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> checks;  // logged after the arguments
    std::string error;
    bool removeSettings = false;
    const SettingsFields* settingsFields = nullptr;
  } cases[] = {
      {"one argument", {in}, {}, "TesmarSub: usage: TesmarSub INPUT.sfc OUTPUT.jww\n"},
      {"three arguments", {in, out, "x"}, {}, "TesmarSub: usage: TesmarSub INPUT.sfc OUTPUT.jww\n"},
      {"no settings file", {in, out}, {"CHECK1:NG", "CHECK4:OK", "CHECK5:OK"},
       "TesmarSub: no settings file: " + settings + "\n", true},
      {"no input", {in + ".sfc", out}, {"CHECK1:OK", "CHECK4:NG", "CHECK5:OK"},
       "TesmarSub: no such input file: " + in + ".sfc\n"},
      {"output there", {in, (dir_ / "out" / "taken.jww").string()},
       {"CHECK1:OK", "CHECK4:OK", "CHECK5:NG"},
       "TesmarSub: the output exists already and is left as it is: " +
           (dir_ / "out" / "taken.jww").string() + "\n"},
      {"not an sfc file", {(dir_ / "in" / "d.txt").string(), out},
       {"CHECK1:OK", "CHECK4:OK", "CHECK5:OK"},
       "TesmarSub: " + (dir_ / "in" / "d.txt").string() + " is not an .sfc file\n"},
      {"output folder missing", {in, (dir_ / "none" / "d.jww").string()},
       {"CHECK1:OK", "CHECK4:OK", "CHECK5:OK"},
       "TesmarSub: cannot write " + (dir_ / "none" / "d.jww").string() +
           ": No such file or directory\n"},
      {"spline pieces 0", {in, out}, {"CHECK1:OK", "CHECK4:OK", "CHECK5:OK"},
       "TesmarSub: " + settings +
           ": line 20 (pieces per spline interval) is 0 or no number, which stops every "
           "conversion\n",
       false, &noSplines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(c.settingsFields != nullptr ? *c.settingsFields : SettingsFields{});
    if (c.removeSettings) fs::remove(Settings());
    const RunResult r = Run(c.arguments);
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> log = {fs::canonical(Program()).string()};
    log.insert(log.end(), c.arguments.begin(), c.arguments.end());
    log.insert(log.end(), c.checks.begin(), c.checks.end());
    EXPECT_EQ(r.lines, log);
    EXPECT_EQ(r.errors, c.error);
    EXPECT_FALSE(fs::exists(out));
  }
  EXPECT_EQ(Read(dir_ / "out" / "taken.jww"), "mine");
}

TEST_F(FailureReasons, ASuccessfulRunIsSilentOnStandardError) {
  const fs::path in = dir_ / "in" / "d.sfc";
  Write(in, OneLineDrawing());
  const RunResult r = Run({in.string(), (dir_ / "out" / "d.jww").string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(r.lines.size(), 6u);
}

TEST_F(FailureReasons, DumpToolsSayWhyTheyCannotRead) {
  struct Case {
    const char* tool;
    std::string expected;
  } cases[] = {
      {"jwwdump", "jwwdump: cannot read " + (dir_ / "in").string() + ": Is a directory\n"},
      {"sfcdump", "sfcdump: cannot read " + (dir_ / "in").string() + ": Is a directory\n"},
  };
  for (const Case& c : cases) {
    const std::string command = Quote((fs::path(TESMAR_BIN_DIR) / c.tool).string()) + " " +
                                Quote((dir_ / "in").string()) + " 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string errors;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) errors.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.tool;
    EXPECT_EQ(errors, c.expected) << c.tool;
  }
}

}  // namespace
}  // namespace tesmar
