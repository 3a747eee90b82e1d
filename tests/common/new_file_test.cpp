// New files: complete at their name or not there at all, never in place of a
// file another program put there, and no temporary file left behind.
#include "common/new_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/temp_folder.h"

namespace tesmar {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

NewFileContent Bytes(std::string text) {
  return [text](int fd, std::string& why) {
    if (::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size())) return true;
    why = "short write";
    return false;
  };
}

void PutForeignFile(const fs::path& path) { std::ofstream(path, std::ios::binary) << "theirs"; }

TEST(WriteNewFile, PublishesTheCompleteFileAndNothingElse) {
  TempFolder folder;
  std::string why;
  ASSERT_TRUE(WriteNewFile(folder.path() / "out.jww", Bytes("ours"), why)) << why;
  EXPECT_EQ(Contents(folder.path() / "out.jww"), "ours");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"out.jww"});
}

// Whatever fails, and whenever another program takes the name, its file
// stays as it is and only our temporary file goes.
TEST(WriteNewFile, FailuresLeaveAForeignFileAtTheNameAlone) {
  const NewFileContent failing = [](int, std::string& why) {
    why = "the disk is full";
    return false;
  };
  struct Case {
    const char* name;
    bool foreignBefore;  // the file is there before the writing starts
    NewFileContent content;
    BeforePublishing beforePublishing;
    const char* reason;
  };
  const fs::path* target = nullptr;
  const BeforePublishing takeTheName = [&target](const fs::path&, std::string&) {
    PutForeignFile(*target);
    return true;
  };
  const BeforePublishing refuse = [](const fs::path&, std::string& why) {
    why = "times not set";
    return false;
  };
  const Case cases[] = {
      {"the name taken at the moment of publishing", false, Bytes("ours"), takeTheName,
       "took its name"},
      {"the name taken before", true, Bytes("ours"), {}, "took its name"},
      {"a failing write", true, failing, {}, "the disk is full"},
      {"a failing step before publishing", true, Bytes("ours"), refuse, "times not set"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const fs::path out = folder.path() / "out.jww";
    target = &out;
    if (c.foreignBefore) PutForeignFile(out);
    std::string why;
    EXPECT_FALSE(WriteNewFile(out, c.content, why, c.beforePublishing)) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    EXPECT_EQ(Contents(out), "theirs") << c.name;
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"out.jww"}) << c.name;
  }
}

TEST(WriteNewFile, AnExceptionWhileWritingRemovesTheTemporaryFileAndPropagates) {
  TempFolder folder;
  std::string why;
  const NewFileContent throwing = [](int, std::string&) -> bool { throw std::bad_alloc(); };
  EXPECT_THROW(WriteNewFile(folder.path() / "out.jww", throwing, why), std::bad_alloc);
  EXPECT_TRUE(Names(folder.path()).empty());
}

TEST(WriteNewFile, AMissingFolderFailsWithItsReason) {
  TempFolder folder;
  std::string why;
  EXPECT_FALSE(WriteNewFile(folder.path() / "no" / "out.jww", Bytes("ours"), why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(Names(folder.path()).empty());
}

TEST(ReplaceWithNewFile, TakesThePlaceOfTheOldFile) {
  TempFolder folder;
  const fs::path settings = folder.path() / "Tesmar.dat";
  PutForeignFile(settings);
  std::string why;
  ASSERT_TRUE(ReplaceWithNewFile(settings, Bytes("new"), why)) << why;
  EXPECT_EQ(Contents(settings), "new");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"Tesmar.dat"});
}

}  // namespace
}  // namespace tesmar
