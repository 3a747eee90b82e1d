#include "batch/output_plan.h"

#include <gtest/gtest.h>

#include <set>

#include "batch_test_support.h"
#include "common/files.h"
#include "common/text_codec.h"

namespace tesmar::batch {
namespace {

using runs::LauncherSettings;
using runs::OutputChoice;
using Kind = runs::OutputFolderPlan::Kind;
using testing::TempFolder;

TEST(ChooseBatchOutput, FollowsTheOptionOrTheSettingsChoice) {
  TempFolder dir;
  fs::create_directories(dir / "desk");
  fs::create_directories(dir / "fixed");
  const runs::UserFolders folders{dir / "desk", dir / "docs-missing"};
  struct Case {
    const char* name;
    std::optional<fs::path> option;
    OutputChoice choice;
    std::u16string fixed;
    Kind kind;
    fs::path folder;
    bool error;
  };
  const std::u16string fixedText = TextFromPath(dir / "fixed");
  const Case cases[] = {
      {"option wins over the settings", dir / "new", OutputChoice::SourceFolder, u"", Kind::Folder,
       AddPathDelimiter(dir / "new"), false},
      {"desktop", std::nullopt, OutputChoice::Desktop, u"", Kind::Folder,
       AddPathDelimiter(dir / "desk"), false},
      {"documents folder missing", std::nullopt, OutputChoice::Documents, u"", Kind::FolderMissing,
       AddPathDelimiter(dir / "docs-missing"), true},
      {"source folder", std::nullopt, OutputChoice::SourceFolder, u"", Kind::SourceFolder, {}, false},
      {"fixed folder", std::nullopt, OutputChoice::FixedFolder, fixedText, Kind::Folder,
       AddPathDelimiter(dir / "fixed"), false},
      {"fixed folder missing", std::nullopt, OutputChoice::FixedFolder,
       TextFromPath(dir / "gone"), Kind::FolderMissing, AddPathDelimiter(dir / "gone"), true},
      {"fixed folder blank", std::nullopt, OutputChoice::FixedFolder, u"  ",
       Kind::FolderMissing, PathFromText(u"  /"), true},
      {"ask every time: the input's folder", std::nullopt, OutputChoice::AskEveryTime, u"",
       Kind::SourceFolder, {}, false},
      {"no button checked: as ask every time", std::nullopt, OutputChoice::None, u"",
       Kind::SourceFolder, {}, false},
  };
  for (const Case& c : cases) {
    LauncherSettings settings;
    settings.outputChoice = c.choice;
    settings.ed1 = c.fixed;
    const BatchOutput output = ChooseBatchOutput(c.option, settings, folders);
    EXPECT_EQ(output.plan.kind, c.kind) << c.name;
    EXPECT_EQ(output.plan.folder, c.folder) << c.name;
    EXPECT_EQ(!output.error.empty(), c.error) << c.name << ": " << output.error;
  }
}

TEST(ChooseBatchOutput, ErrorNamesTheFolderAndTheWayOut) {
  LauncherSettings settings;
  settings.outputChoice = OutputChoice::FixedFolder;
  settings.ed1 = u"/no/such/folder";
  const BatchOutput output = ChooseBatchOutput(std::nullopt, settings, {});
  EXPECT_NE(output.error.find("/no/such/folder"), std::string::npos) << output.error;
  EXPECT_NE(output.error.find("-o DIR"), std::string::npos) << output.error;
}

TEST(OutputNames, SameNamesFromTwoFoldersGetBranchNumbersInQueueOrder) {
  TempFolder dir;
  OutputNames names({Kind::Folder, AddPathDelimiter(dir / "out")});
  EXPECT_EQ(names.Next(dir / "a/plan.sfc"), dir / "out/plan.jww");
  EXPECT_EQ(names.Next(dir / "b/plan.sfc"), dir / "out/plan~1.jww");
#ifdef _WIN32
  // Names that differ only in letter case are one name on Windows.
  EXPECT_EQ(names.Next(dir / "c/PLAN.SFC"), dir / "out/PLAN~2.jww");
  EXPECT_EQ(names.Next(dir / "d/plan.sfc"), dir / "out/plan~3.jww");
#else
  EXPECT_EQ(names.Next(dir / "c/PLAN.SFC"), dir / "out/PLAN.jww");
  EXPECT_EQ(names.Next(dir / "d/plan.sfc"), dir / "out/plan~2.jww");
#endif
}

TEST(OutputNames, ExistingFilesAreNeverGivenOut) {
  TempFolder dir;
  dir.Touch("out/plan.jww");
  dir.Touch("out/plan~1.jww");
  fs::create_directories(dir / "out/plan~2.jww");  // a folder takes the name too
  dir.Touch("out/plan~4.jww");
  OutputNames names({Kind::Folder, AddPathDelimiter(dir / "out")});
  EXPECT_EQ(names.Next(dir / "plan.sfc"), dir / "out/plan~3.jww");
  EXPECT_EQ(names.Next(dir / "plan.sfc"), dir / "out/plan~5.jww");
}

TEST(OutputNames, SourceFolderPlanWritesBesideEachInput) {
  TempFolder dir;
  dir.Touch("a/x.jww");
  OutputNames names({Kind::SourceFolder, {}});
  EXPECT_EQ(names.Next(dir / "a/x.sfc"), dir / "a/x~1.jww");
  EXPECT_EQ(names.Next(dir / "b/x.sfc"), dir / "b/x.jww");
  EXPECT_EQ(names.Next(dir / "a/x.SFC"), dir / "a/x~2.jww");
}

TEST(OutputNames, NoValueWhenEveryBranchNumberIsTaken) {
  std::set<fs::path> asked;
  OutputNames names({Kind::Folder, "/out/"}, [&](const fs::path& p) {
    asked.insert(p);
    return true;
  });
  EXPECT_EQ(names.Next("/in/p.sfc"), std::nullopt);
  EXPECT_EQ(asked.size(), 1u + runs::kMaxBranchNumber);
  EXPECT_TRUE(asked.count("/out/p~99999.jww"));
}

}  // namespace
}  // namespace tesmar::batch
