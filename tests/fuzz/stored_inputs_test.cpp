// Every input kept in tests/data/fuzz/<target>/ (each one a fault that
// fuzzing found and that is fixed), and the fixture drawings that seed the
// fuzzing, through the entry points of the fuzzing targets. Built with the
// normal compiler, this runs with and without the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"
#include "fuzz/entry_points.h"

namespace tesmar::fuzz {
namespace {

namespace fs = std::filesystem;

using EntryPoint = std::function<std::string(std::string_view)>;

const std::map<std::string, EntryPoint>& Targets() {
  static const std::map<std::string, EntryPoint> targets = {
      {"sfc_reader", CheckSfcReader},
      {"conversion", CheckConversion},
      {"jww_reader", CheckJwwReader},
      {"settings_reader", CheckSettingsReader},
  };
  return targets;
}

// An input may take this long; a hang that came back would exceed it.
std::chrono::seconds TimeLimit() {
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
  return std::chrono::seconds(10);
#else
  return std::chrono::seconds(100);
#endif
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void ExpectPromisesHold(const std::string& target, const fs::path& input) {
  SCOPED_TRACE(target + " " + input.string());
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(input, bytes));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Targets().at(target)(bytes), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, TimeLimit());
}

const fs::path kStored = fs::path(TESMAR_TEST_DATA) / "fuzz";

TEST(StoredFuzzInputs, EveryFolderBelongsToATarget) {
  ASSERT_TRUE(fs::is_directory(kStored));
  for (const auto& entry : fs::directory_iterator(kStored)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(Targets().contains(entry.path().filename().string())) << entry.path();
  }
}

TEST(StoredFuzzInputs, EachInputKeepsThePromises) {
  std::size_t count = 0;
  for (const auto& [target, check] : Targets()) {
    for (const fs::path& input : FilesIn(kStored / target)) {
      ExpectPromisesHold(target, input);
      ++count;
    }
  }
  EXPECT_GT(count, 0u) << "no stored inputs under " << kStored;
}

// The seeds of the SFC targets: both readings and the conversion under
// settings drawn from several tails must hold for the real drawings too.
TEST(StoredFuzzInputs, SeedDrawingsKeepThePromises) {
  std::vector<fs::path> seeds = FilesIn(fs::path(TESMAR_TEST_DATA) / "sxf");
  seeds.push_back(fs::path(TESMAR_TEST_DATA) / ".." / ".." / "examples" / "sample_drawing.sfc");
  ASSERT_GE(seeds.size(), 3u);
  for (const fs::path& seed : seeds) {
    ExpectPromisesHold("sfc_reader", seed);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(seed, bytes));
    // Tails that select each switch, the partial-drawing explosion among them.
    for (const char* tail : {"\x00\x00\x00\x00\x00\x00", "\x7f\x05\x07\x07\x07\x07",
                             "\x11\x07\x01\x02\x03\x04", "\x6e\x0b\x04\x05\x06\x00"}) {
      const std::string input = bytes + std::string(tail, 6);
      SCOPED_TRACE(seed.string() + " with settings tail " + std::to_string(tail[0]));
      EXPECT_EQ(CheckConversion(input), "");
    }
  }
}

TEST(StoredFuzzInputs, SettingsComeFromTheLastBytes) {
  const SettingsFields defaults;
  const SettingsFields tooShort = SettingsFromInput("abc");
  EXPECT_EQ(tooShort.cb2, defaults.cb2);
  EXPECT_EQ(tooShort.SplSepNum, defaults.SplSepNum);
  const SettingsFields s = SettingsFromInput(std::string("drawing") + "\x11\x07\x07\x07\x07\x07");
  EXPECT_EQ(s.cb2, 1);
  EXPECT_TRUE(s.ch4);
  EXPECT_FALSE(s.ch1);
  EXPECT_EQ(s.cb3, 1);
  EXPECT_EQ(s.cb4, 2);
  EXPECT_EQ(s.SplSepNum, 1000);
  EXPECT_EQ(s.CloSepNum, 10000);
  EXPECT_EQ(s.HatSepNum, 1000);
  EXPECT_DOUBLE_EQ(s.Hat1Space, 1000.0);
}

}  // namespace
}  // namespace tesmar::fuzz
