// FileOut on disk: complete files only, nothing left behind on failure, and
// the images a version-700 file embeds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/files.h"
#include "jww/jww_data.h"
#include "jww_test_support.h"

namespace tesmar {
namespace {

namespace fs = std::filesystem;

class JwwFileOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("jww_out_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    d_.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  JwwFileContents ReadFile(const fs::path& path) const {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return jwwtest::ReadBack(bytes);
  }
  void WriteImage(const char* name, std::string_view bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  fs::path folder_;
  TJwwData d_ = jwwtest::DefaultDocument();
};

TEST_F(JwwFileOutTest, WritesTheWholeFileAndLeavesNoTemporary) {
  ASSERT_TRUE(d_.FileOut(folder_ / "out.jww", 600));
  EXPECT_EQ(Files(), std::vector<std::string>{"out.jww"});
  EXPECT_EQ(ReadFile(folder_ / "out.jww").entities.size(), 1u);
  EXPECT_EQ(d_.Enthd.jwID, u"JwwData.");
}

TEST_F(JwwFileOutTest, NeverReplacesAFileAtTheName) {
  std::ofstream(folder_ / "out.jww") << "old contents";
  EXPECT_FALSE(d_.FileOut(folder_ / "out.jww", 700));
  EXPECT_NE(d_.FileOutError.find("took its name"), std::string::npos) << d_.FileOutError;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(folder_ / "out.jww", bytes));
  EXPECT_EQ(bytes, "old contents");
  EXPECT_EQ(Files(), std::vector<std::string>{"out.jww"});
}

TEST_F(JwwFileOutTest, MissingFolderFailsWithoutAFile) {
  EXPECT_FALSE(d_.FileOut(folder_ / "no" / "such" / "out.jww", 600));
  EXPECT_FALSE(fs::exists(folder_ / "no"));
}

TEST_F(JwwFileOutTest, FailedWriteLeavesNothingOfOursAndAForeignFileAlone) {
  TJwwData withoutTables;  // cannot be written
  EXPECT_FALSE(withoutTables.FileOut(folder_ / "out.jww", 600));
  EXPECT_TRUE(Files().empty());
  std::ofstream(folder_ / "out.jww") << "another program's";
  EXPECT_FALSE(withoutTables.FileOut(folder_ / "out.jww", 600));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(folder_ / "out.jww", bytes));
  EXPECT_EQ(bytes, "another program's");
  EXPECT_EQ(Files(), std::vector<std::string>{"out.jww"});
}

TEST_F(JwwFileOutTest, ADocumentPastTheByteBudgetFailsWithItsSize) {
  ASSERT_TRUE(d_.FileOut(folder_ / "whole.jww", 600));
  const auto size = fs::file_size(folder_ / "whole.jww");
  d_.FileOutByteBudget = size - 10;
  EXPECT_FALSE(d_.FileOut(folder_ / "out.jww", 600));
  EXPECT_EQ(d_.FileOutError, "the output would be " + std::to_string(size) +
                                 " bytes, 10 past the budget of " + std::to_string(size - 10) +
                                 " bytes of one file");
  EXPECT_EQ(Files(), std::vector<std::string>{"whole.jww"});
  d_.FileOutByteBudget = size;
  EXPECT_TRUE(d_.FileOut(folder_ / "out.jww", 600));
}

TEST_F(JwwFileOutTest, TargetThatIsAFolderFailsAndKeepsNoTemporary) {
  fs::create_directory(folder_ / "out.jww");
  EXPECT_FALSE(d_.FileOut(folder_ / "out.jww", 600));
  EXPECT_EQ(Files(), std::vector<std::string>{"out.jww"});
  EXPECT_TRUE(fs::is_directory(folder_ / "out.jww"));
}

TEST_F(JwwFileOutTest, ReferencedImagesAreEmbeddedInVersion700) {
  WriteImage("pic.jpg", std::string("\x89image\0bytes", 12));
  WriteImage("other.png", "other");
  d_.BindImageFolder = folder_.string() + "/";
  d_.BindImageExp = true;
  d_.BindImage = {{u"other.png", 0, false}, {u"pic.jpg", 0, false}, {u"gone.bmp", 0, false}};
  d_.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"", u"^@BM%temp%PIC,10,10");
  d_.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"", u"^@BM%temp%gone.bmp,1");
  d_.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"", u"^@BM%temp%o");  // no comma
  ASSERT_TRUE(d_.FileOut(folder_ / "out.jww", 700));

  const JwwFileContents c = ReadFile(folder_ / "out.jww");
  ASSERT_EQ(c.images.size(), 1u);
  EXPECT_EQ(c.images[0].name, u"pic.jpg");
  EXPECT_EQ(c.images[0].size, 12);
  std::string bytes;
  ReadFileBytes(folder_ / "out.jww", bytes);
  EXPECT_EQ(bytes.substr(c.images[0].offset), std::string("\x89image\0bytes", 12));
  EXPECT_FALSE(d_.BindImage[0].exf);
  EXPECT_TRUE(d_.BindImage[1].exf);
  EXPECT_FALSE(d_.BindImage[2].exf);  // its file does not exist
}

TEST_F(JwwFileOutTest, ImagesNeedABindingSwitchAndAReachedText) {
  WriteImage("pic.jpg", "x");
  d_.BindImageFolder = folder_.string() + "/";
  d_.BindImage = {{u"pic.jpg", 0, false}};
  d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"A");
  d_.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"", u"^@BM%temp%pic.jpg,1");
  d_.MakeBlockTree();
  auto imagesWritten = [&] {
    fs::remove(folder_ / "out.jww");  // FileOut never replaces a file
    EXPECT_TRUE(d_.FileOut(folder_ / "out.jww", 700));
    return ReadFile(folder_ / "out.jww").images.size();
  };
  d_.BindImageExr = true;
  EXPECT_EQ(imagesWritten(), 0u);  // the definition is not inserted
  d_.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  d_.MakeBlockTree();
  EXPECT_EQ(imagesWritten(), 1u);
  d_.BindImageExr = false;
  EXPECT_EQ(imagesWritten(), 0u);
  EXPECT_TRUE(d_.FileOut(folder_ / "v600.jww", 600));  // no trailer at all
  EXPECT_TRUE(ReadFile(folder_ / "v600.jww").images.empty());
}

}  // namespace
}  // namespace tesmar
