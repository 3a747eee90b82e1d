// The converter as a process: arguments, checks, outputs and image copies.
#include <fcntl.h>
#include <sys/stat.h>

#include "common/text_codec.h"
#include "converter_process.h"

namespace tesmar {
namespace {

using ConverterRun = ConverterProcess;

// A drawing with one line on an A3 sheet and, when asked, an image block.
std::string Drawing(const std::u16string& imageBlockName = u"") {
  std::u16string text =
      u"ISO-10303-21;\r\nHEADER;\r\n"
      u"FILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n"
      u"FILE_NAME('t.sfc','2026-1-1T00:00:00',(''),(''),'x','y','');\r\n"
      u"FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"
      u"/*SXF\r\n#10 = layer_feature(\\'図枠\\','1')\r\nSXF*/\r\n";
  if (!imageBlockName.empty()) {
    text += u"/*SXF\r\n#20 = line_feature('1','1','1','1','0','0','10','10')\r\nSXF*/\r\n";
    text += u"/*SXF\r\n#30 = sfig_org_feature(\\'" + imageBlockName + u"\\','3')\r\nSXF*/\r\n";
  }
  text +=
      u"/*SXF\r\n#40 = line_feature('1','1','1','1','0','0','100','50')\r\nSXF*/\r\n"
      u"/*SXF\r\n#50 = drawing_sheet_feature(\\'図面\\','3','1','420','297')\r\nSXF*/\r\n"
      u"ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  return EncodeShiftJis(text);
}

TEST_F(ConverterRun, WithoutArgumentsLogsOnlyItsOwnPath) {
  const RunResult r = Run({});
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(fs::path(r.lines[0]), fs::canonical(Program()));
}

TEST_F(ConverterRun, ThreeArgumentsAreLoggedAndNothingElseHappens) {
  Write(dir_ / "out" / "x.jww", "keep");
  const RunResult r = Run({"a.sfc", (dir_ / "out" / "x.jww").string(), "c"});
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[1], "a.sfc");
  EXPECT_EQ(r.lines[3], "c");
  EXPECT_EQ(Read(dir_ / "out" / "x.jww"), "keep");
}

TEST_F(ConverterRun, FailedChecksAreLoggedAndNothingIsWritten) {
  const fs::path input = dir_ / "in" / "d.sfc";
  const fs::path output = dir_ / "out" / "d.jww";
  Write(input, Drawing());
  struct Case {
    const char* name;
    bool settings, inputPresent;
    std::vector<std::string> checks;
  } cases[] = {
      {"no settings file", false, true, {"CHECK1:NG", "CHECK4:OK", "CHECK5:OK"}},
      {"no input", true, false, {"CHECK1:OK", "CHECK4:NG", "CHECK5:OK"}},
  };
  for (const auto& c : cases) {
    if (!c.settings) fs::remove(Settings());
    else WriteSettings(SettingsFields{});
    const fs::path in = c.inputPresent ? input : dir_ / "in" / "missing.sfc";
    const RunResult r = Run({in.string(), output.string()});
    EXPECT_EQ(r.status, 1) << c.name;
    ASSERT_EQ(r.lines.size(), 6u) << c.name;
    EXPECT_EQ(std::vector<std::string>(r.lines.begin() + 3, r.lines.end()), c.checks) << c.name;
    EXPECT_FALSE(fs::exists(output)) << c.name;
  }
}

TEST_F(ConverterRun, ExistingOutputIsLeftUntouched) {
  const fs::path input = dir_ / "in" / "d.sfc";
  const fs::path output = dir_ / "out" / "d.jww";
  Write(input, Drawing());
  Write(output, "an older drawing");
  const RunResult r = Run({input.string(), output.string()});
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 6u);
  EXPECT_EQ(r.lines[5], "CHECK5:NG");
  EXPECT_EQ(Read(output), "an older drawing");
}

TEST_F(ConverterRun, ZeroSplineDivisionsStopsAfterPassedChecks) {
  SettingsFields fields;
  fields.SplSepNum = 0;
  WriteSettings(fields);
  const fs::path input = dir_ / "in" / "d.sfc";
  Write(input, Drawing());
  const RunResult r = Run({input.string(), (dir_ / "out" / "d.jww").string()});
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 6u);
  EXPECT_EQ(r.lines[5], "CHECK5:OK");
  EXPECT_FALSE(fs::exists(dir_ / "out" / "d.jww"));
}

TEST_F(ConverterRun, ExtensionDecidesWhetherTheInputIsRead) {
  struct Case {
    const char* name;
    bool written;
  } cases[] = {{"upper.SFC", true}, {"lower.sfc", true}, {"other.txt", false}, {"noext", false}};
  for (const auto& c : cases) {
    const fs::path input = dir_ / "in" / c.name;
    const fs::path output = dir_ / "out" / (std::string(c.name) + ".jww");
    Write(input, Drawing());
    const RunResult r = Run({input.string(), output.string()});
    EXPECT_EQ(fs::exists(output), c.written) << c.name;
    EXPECT_EQ(r.status, c.written ? 0 : 1) << c.name;
  }
  // The work folder beside the program is removed again when it is empty.
  EXPECT_FALSE(fs::exists(dir_ / "bin" / "TEMP"));
}

TEST_F(ConverterRun, ImagesNamedByTheDrawingAreCopiedBesideTheOutput) {
  const fs::path input = dir_ / "in" / "d.sfc";
  Write(dir_ / "in" / "photo.png", "PNG bytes");
  const struct timespec times[2] = {{1200000000, 0}, {1300000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / "in" / "photo.png").c_str(), times, 0), 0);
  Write(input, Drawing(u"$$ATRU$$$$画像$$photo.png"));
  const RunResult r = Run({input.string(), (dir_ / "out" / "d.jww").string()});
  EXPECT_EQ(r.status, 0);
  ASSERT_TRUE(fs::exists(dir_ / "out" / "photo.png"));
  struct stat info {};
  ASSERT_EQ(::stat((dir_ / "out" / "photo.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, 1300000000);
  EXPECT_EQ(Read(dir_ / "out" / "photo.png"), "PNG bytes");

  // A copy already there is not overwritten.
  Write(dir_ / "out" / "photo.png", "mine");
  fs::remove(dir_ / "out" / "d.jww");
  Run({input.string(), (dir_ / "out" / "d.jww").string()});
  EXPECT_EQ(Read(dir_ / "out" / "photo.png"), "mine");
}

TEST_F(ConverterRun, ImageNamesCannotLeaveTheirFolders) {
  // The input lies one folder deeper than the output, so a name that climbs
  // names an existing source and a free target in an existing folder: only
  // the name rule keeps it from being copied.
  const fs::path input = dir_ / "in" / "deep" / "d.sfc";
  fs::create_directories(dir_ / "in" / "secret");
  fs::create_directories(dir_ / "in" / "deep");
  fs::create_directories(dir_ / "secret");
  fs::create_directories(dir_ / "out");
  Write(dir_ / "in" / "secret" / "key.txt", "secret");  // in/deep/../secret
  for (const std::u16string name : {u"../secret/key.txt", u".."}) {
    Write(input, Drawing(u"$$ATRU$$$$画像$$" + name));
    fs::remove(dir_ / "out" / "d.jww");
    const RunResult r = Run({input.string(), (dir_ / "out" / "d.jww").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.errors.find("TesmarSub: left out: image-not-copied 1: "), std::string::npos)
        << r.errors;
  }
  EXPECT_FALSE(fs::exists(dir_ / "secret" / "key.txt"));  // out/../secret
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 1);
}

TEST_F(ConverterRun, ImageInASubFolderIsCopiedWhereTheOutputHasThatFolder) {
  const fs::path input = dir_ / "in" / "d.sfc";
  fs::create_directories(dir_ / "out");
  fs::create_directories(dir_ / "in" / "写真");
  Write(dir_ / "in" / "写真" / "p.jpg", "jpeg");
  Write(input, Drawing(u"$$ATRU$$$$画像$$写真/p.jpg"));
  // Without the sub-folder beside the output nothing is made there: reported.
  RunResult r = Run({input.string(), (dir_ / "out" / "a.jww").string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(fs::exists(dir_ / "out" / "写真"));
  EXPECT_NE(r.errors.find("left out: image-not-copied 1: "), std::string::npos) << r.errors;
  // With it, the image is copied there and nothing is left out.
  fs::create_directories(dir_ / "out" / "写真");
  r = Run({input.string(), (dir_ / "out" / "b.jww").string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Read(dir_ / "out" / "写真" / "p.jpg"), "jpeg");
  EXPECT_EQ(r.errors, "");
}

}  // namespace
}  // namespace tesmar
