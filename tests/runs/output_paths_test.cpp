/*
 * Tests how an output path is chosen. PlanOutputFolder turns the output choice, the fixed folder
 * text and the user folders into a plan kind and a folder ending in one delimiter.
 * WantedOutputPath puts the input's stem with .jww in that folder, or beside the input.
 * GetBranchFileName adds the lowest free "~N" when that path is taken, and can take a predicate
 * that says whether a path is taken.
 */
#include "runs/output_paths.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace tesmar::runs {
namespace {

using testing::TempFolder;
using Kind = OutputFolderPlan::Kind;

TEST(PlanOutputFolder, EachChoice) {
  TempFolder dir;
  const std::string existing = dir.path().string();
  fs::create_directory(dir / "Desktop");
  // Documents already ends with a slash, and the plan must not add a second one.
  const UserFolders folders{dir / "Desktop", dir / "Documents/"};  // no Documents folder
  struct Case {
    OutputChoice choice;
    std::u16string fixed;
    Kind kind;
    fs::path folder;
  };
  const std::u16string existingText(existing.begin(), existing.end());
  // SourceFolder ignores the fixed text, and both AskEveryTime and None plan to ask. Every folder
  // kind adds exactly one trailing delimiter to the text it is given.
  const Case cases[] = {
      {OutputChoice::Desktop, u"", Kind::Folder, existing + "/Desktop/"},
      // Any folder that is not there is reported, not only the fixed one.
      {OutputChoice::Documents, u"", Kind::FolderMissing, existing + "/Documents/"},
      {OutputChoice::SourceFolder, u"/ignored", Kind::SourceFolder, ""},
      {OutputChoice::FixedFolder, existingText, Kind::Folder, existing + "/"},
      {OutputChoice::FixedFolder, existingText + u"/", Kind::Folder, existing + "/"},
      {OutputChoice::FixedFolder, existingText + u"/gone", Kind::FolderMissing,
       existing + "/gone/"},
      // Blank would become "/" with a delimiter, the root: reported as missing.
      {OutputChoice::FixedFolder, u"", Kind::FolderMissing, "/"},
      {OutputChoice::FixedFolder, u"  ", Kind::FolderMissing, "  /"},
      {OutputChoice::AskEveryTime, u"", Kind::Ask, ""},
      {OutputChoice::None, u"", Kind::Ask, ""},
  };
  // A user folder the system does not know is missing, not the root.
  EXPECT_EQ(PlanOutputFolder(OutputChoice::Desktop, u"", UserFolders{}).kind, Kind::FolderMissing);
  for (const Case& c : cases) {
    const OutputFolderPlan plan = PlanOutputFolder(c.choice, c.fixed, folders);
    EXPECT_EQ(plan.kind, c.kind) << static_cast<int>(c.choice) << " " << c.folder;
    EXPECT_EQ(plan.folder, c.folder) << static_cast<int>(c.choice);
  }
}

TEST(WantedOutputPath, BesideTheInputOrInTheFolderWithJwwExtension) {
  // Only the last extension is replaced, and the new one is lower case: v1.2.sfc becomes v1.2.jww.
  EXPECT_EQ(WantedOutputPath({Kind::SourceFolder, {}}, "/data/a.sfc"), "/data/a.jww");
  EXPECT_EQ(WantedOutputPath({Kind::Folder, "/out/"}, "/data/Plan.SFC"), "/out/Plan.jww");
  EXPECT_EQ(WantedOutputPath({Kind::Folder, "/out/"}, "/data/v1.2.sfc"), "/out/v1.2.jww");
}

class BranchFileName : public ::testing::Test {
 protected:
  TempFolder dir_;
};

TEST_F(BranchFileName, FreePathIsKept) {
  EXPECT_EQ(GetBranchFileName(dir_ / "plan.jww"), dir_ / "plan.jww");
}

// The search counts up from 1 and stops at the first free number, so with ~1 and ~3 taken the
// result is ~2, and removing ~1 frees it again.
TEST_F(BranchFileName, TakenPathsGetTheLowestFreeBranchNumber) {
  dir_.Touch("plan.jww");
  EXPECT_EQ(GetBranchFileName(dir_ / "plan.jww"), dir_ / "plan~1.jww");
  dir_.Touch("plan~1.jww");
  dir_.Touch("plan~3.jww");
  EXPECT_EQ(GetBranchFileName(dir_ / "plan.jww"), dir_ / "plan~2.jww");
  fs::remove(dir_ / "plan~1.jww");
  EXPECT_EQ(GetBranchFileName(dir_ / "plan.jww"), dir_ / "plan~1.jww");
}

// The stem keeps its case while the branch extension becomes .jww.
TEST_F(BranchFileName, ExtensionOfTheBranchIsLowerCase) {
  dir_.Touch("PLAN.JWW");
  EXPECT_EQ(GetBranchFileName(dir_ / "PLAN.JWW"), dir_ / "PLAN~1.jww");
}

// Anything at the path counts as taken, even a link to nothing. kSymlinks skips the link check
// where links cannot be made.
TEST_F(BranchFileName, FolderOrDanglingLinkAtThePathCountsAsTaken) {
  fs::create_directories(dir_ / "plan.jww");
  EXPECT_EQ(GetBranchFileName(dir_ / "plan.jww"), dir_ / "plan~1.jww");
  if (!test_support::kSymlinks) return;
  fs::create_symlink(dir_ / "nowhere", dir_ / "view.jww");
  EXPECT_EQ(GetBranchFileName(dir_ / "view.jww"), dir_ / "view~1.jww");
}

TEST(BranchFileNameLimit, AllBranchNumbersTakenGivesNoPath) {
  int asked = 0;
  fs::path last;
  const auto everythingTaken = [&](const fs::path& p) {
    ++asked;
    last = p;
    return true;
  };
  EXPECT_FALSE(GetBranchFileName("/out/plan.jww", everythingTaken).has_value());
  // The predicate is asked about the plain path and then ~1 through ~kMaxBranchNumber, which makes
  // 1 + kMaxBranchNumber calls, the last being ~99999.
  EXPECT_EQ(asked, 1 + kMaxBranchNumber);
  EXPECT_EQ(last, "/out/plan~99999.jww");

  const auto onlyLastFree = [](const fs::path& p) { return p != "/out/plan~99999.jww"; };
  EXPECT_EQ(GetBranchFileName("/out/plan.jww", onlyLastFree), "/out/plan~99999.jww");
}

}  // namespace
}  // namespace tesmar::runs
