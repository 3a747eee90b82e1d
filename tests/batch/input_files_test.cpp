#include "batch/input_files.h"

#include <gtest/gtest.h>

#include <map>

#include "batch_test_support.h"

namespace tesmar::batch {
namespace {

using testing::TempFolder;

std::vector<fs::path> PathsOf(const CollectedInputs& inputs) {
  std::vector<fs::path> paths;
  for (const InputFile& file : inputs.files) paths.push_back(file.path);
  return paths;
}

// A delivery folder: drawings in both letter cases, a text file, a folder
// whose name ends in .sfc, a dangling link named .sfc and a subfolder.
class DeliveryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Touch("d/b.sfc", "bb");
    dir.Touch("d/A.SFC", "a");
    dir.Touch("d/c.Sfc", "ccc");
    dir.Touch("d/notes.txt");
    dir.Touch("d/plan.sfc.bak");
    dir.Touch("d/folder.sfc/inner.sfc");
    dir.Touch("d/sub/deep/e.sfc");
    dir.Touch("d/sub/d.sfc");
    if (test_support::kSymlinks) fs::create_symlink(dir / "nowhere.sfc", dir / "d/broken.sfc");
  }
  // The expected paths without the dangling link where there is none.
  static std::vector<fs::path> Listed(std::vector<fs::path> paths) {
    if (!test_support::kSymlinks)
      std::erase_if(paths, [](const fs::path& p) { return p.filename() == "broken.sfc"; });
    return paths;
  }
  TempFolder dir;
};

TEST_F(DeliveryFolder, FolderGivesItsSfcEntriesSortedWithoutSubfolders) {
  const CollectedInputs inputs = CollectInputs({dir / "d"}, /*recursive=*/false);
  EXPECT_TRUE(inputs.problems.empty());
  // Sorted by path; the text file, the backup and the folder named .sfc are
  // passed over; the dangling link is the converter's to refuse.
  EXPECT_EQ(PathsOf(inputs), Listed({dir / "d/A.SFC", dir / "d/b.sfc", dir / "d/broken.sfc",
                                     dir / "d/c.Sfc"}));
}

TEST_F(DeliveryFolder, RecursiveAlsoTakesSubfoldersInPathOrder) {
  const CollectedInputs inputs = CollectInputs({dir / "d"}, /*recursive=*/true);
  EXPECT_TRUE(inputs.problems.empty());
  EXPECT_EQ(PathsOf(inputs),
            Listed({dir / "d/A.SFC", dir / "d/b.sfc", dir / "d/broken.sfc", dir / "d/c.Sfc",
                    dir / "d/folder.sfc/inner.sfc", dir / "d/sub/d.sfc", dir / "d/sub/deep/e.sfc"}));
}

TEST_F(DeliveryFolder, SizesAreRecordedAndUnreadableOnesAreZero) {
  const CollectedInputs inputs = CollectInputs({dir / "d"}, /*recursive=*/false);
  std::map<fs::path, std::uintmax_t> sizes;
  for (const auto& file : inputs.files) sizes[file.path.filename()] = file.bytes;
  std::map<fs::path, std::uintmax_t> expected{{"A.SFC", 1u}, {"b.sfc", 2u}, {"c.Sfc", 3u}};
  if (test_support::kSymlinks) expected["broken.sfc"] = 0u;  // the dangling link
  EXPECT_EQ(sizes, expected);
}

TEST_F(DeliveryFolder, ArgumentsKeepTheirOrderAndADrawingIsTakenOnce) {
  const CollectedInputs inputs =
      CollectInputs({dir / "d/sub", dir / "d/b.sfc", dir / "d", dir / "d/./sub/d.sfc"},
                    /*recursive=*/false);
  EXPECT_TRUE(inputs.problems.empty());
  EXPECT_EQ(PathsOf(inputs), Listed({dir / "d/sub/d.sfc", dir / "d/b.sfc", dir / "d/A.SFC",
                                     dir / "d/broken.sfc", dir / "d/c.Sfc"}));
}

TEST_F(DeliveryFolder, UnusableArgumentsAreProblemsWithTheirReason) {
  struct Case {
    fs::path argument;
    std::string why;
  };
  const Case cases[] = {
      {dir / "d/missing.sfc", "no such file or folder"},
      {dir / "no-folder", "no such file or folder"},
      {"", "no such file or folder"},
      {dir / "d/notes.txt", "not an SFC drawing (the extension is not .sfc)"},
      {dir / "d/plan.sfc.bak", "not an SFC drawing (the extension is not .sfc)"},
  };
  for (const Case& c : cases) {
    const CollectedInputs inputs = CollectInputs({c.argument, dir / "d/b.sfc"}, false);
    ASSERT_EQ(inputs.problems.size(), 1u) << c.argument;
    EXPECT_EQ(inputs.problems[0].path, c.argument);
    EXPECT_EQ(inputs.problems[0].why, c.why) << c.argument;
    EXPECT_EQ(PathsOf(inputs), std::vector<fs::path>{dir / "d/b.sfc"}) << c.argument;
  }
}

TEST_F(DeliveryFolder, ExplicitNonRegularSfcIsHandedOn) {
  // A named dangling link ending in .sfc exists as a name: the converter refuses it.
  if (!test_support::kSymlinks) GTEST_SKIP() << "no symbolic links here";
  const CollectedInputs inputs = CollectInputs({dir / "d/broken.sfc"}, false);
  EXPECT_TRUE(inputs.problems.empty());
  EXPECT_EQ(PathsOf(inputs), std::vector<fs::path>{dir / "d/broken.sfc"});
}

TEST(CollectInputs, EmptyFolderGivesNothing) {
  TempFolder dir;
  fs::create_directories(dir / "empty");
  const CollectedInputs inputs = CollectInputs({dir / "empty"}, true);
  EXPECT_TRUE(inputs.files.empty());
  EXPECT_TRUE(inputs.problems.empty());
}

TEST(CollectInputs, LinkedFolderLoopIsNotFollowed) {
  TempFolder dir;
  if (!test_support::kSymlinks) GTEST_SKIP() << "no symbolic links here";
  dir.Touch("top/a.sfc");
  fs::create_directory_symlink(dir / "top", dir / "top/loop");
  const CollectedInputs inputs = CollectInputs({dir / "top"}, /*recursive=*/true);
  EXPECT_EQ(PathsOf(inputs), std::vector<fs::path>{dir / "top/a.sfc"});
}

}  // namespace
}  // namespace tesmar::batch
