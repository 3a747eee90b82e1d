// The block definitions filled on two threads, in whatever order the threads
// take them, give the document of the filling on one, byte for byte: curve
// numbers, fills and nested placements included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "../../bench/sfc_generator.h"
#include "converter/mapping.h"
#include "jww/jww_file_writer.h"
#include "sxf/sxf_model.h"

namespace tesmar {
namespace {

constexpr std::size_t kOneThread = std::numeric_limits<std::size_t>::max();

class MappingBlockContentsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto path = std::filesystem::temp_directory_path() /
                      ("mapping_block_contents_" + std::to_string(::getpid()) + ".sfc");
    ASSERT_GT(bench::GenerateLargeSfc(path, 400'000).blockDefinitions, 10u);
    model_ = new TSXFmodel;
    ASSERT_TRUE(model_->LoadSFC(path, {}, kSfcShiftJis));
    std::filesystem::remove(path);
    PlaceEarlierDefinitionsInLaterOnes(*model_);
  }
  static void TearDownTestSuite() { delete model_; }

  // Definitions of the later half place earlier ones, so that look-ups by
  // name run on both threads.
  static void PlaceEarlierDefinitionsInLaterOnes(TSXFmodel& model) {
    auto& defs = model.EntBlkDef;
    const std::size_t last = defs.size() - 1;  // the drawing
    for (std::size_t d = last / 2; d < last; d += 3) {
      TSXFDataBlockField placement;
      placement.nam = defs[d - last / 2].nam;
      placement.px = static_cast<double>(d);
      placement.scx = placement.scy = 1;
      defs[d].eBlk.push_back(placement);
      defs[d].eNo.push_back({kEtpBlock, static_cast<int32_t>(defs[d].eBlk.size()) - 1});
    }
  }

  struct Result {
    std::string bytes;
    TJwwData document;
  };

  static Result Convert(const SettingsFields& settings, std::size_t minFeaturesForTwoThreads) {
    Result result;
    std::vector<TExpBlockField> expBlk;
    int32_t expBlkNum = 0, expBlkIdx = 0;
    TMapping mapping(settings, *model_, result.document, expBlk, expBlkNum, expBlkIdx);
    mapping.minFeaturesForTwoThreads = minFeaturesForTwoThreads;
    if (settings.ch4)
      mapping.BuildDocument2();
    else
      mapping.BuildDocument1();
    const int32_t version = mapping.PrepareDocumentForWriting();
    MemoryByteSink sink;
    EXPECT_TRUE(WriteJwwDocument(result.document, version, sink));
    result.bytes = sink.bytes();
    return result;
  }

  static TSXFmodel* model_;
};

TSXFmodel* MappingBlockContentsTest::model_ = nullptr;

// Whether the later half of the definitions holds curve numbers counted up
// and down, which the threads must hand on.
bool LaterHalfHasBothCurveNumbers(const TJwwData& d) {
  bool up = false, down = false;
  for (std::size_t i = d.EntBlockDef.size() / 2; i < d.EntBlockDef.size(); ++i) {
    for (const auto& line : d.EntBlockDef[i].mLine) {
      up |= static_cast<int32_t>(line.att.lGroup) > 0;
      down |= static_cast<int32_t>(line.att.lGroup) < 0;
    }
  }
  return up && down;
}

TEST_F(MappingBlockContentsTest, TwoThreadsWriteTheBytesOfOne) {
  struct Case {
    const char* name;
    bool ch1, ch2;
    int32_t cb4;
    bool ch4 = false;
  };
  const Case cases[] = {
      {"curve numbers on, fills by division", true, true, 1},
      {"polylines only numbered, fills on paper", true, false, 2},
      {"curves only numbered, fills off", false, true, 0},
      {"no curve numbers, fills at 1", false, false, 3},
      {"partial drawings exploded", true, true, 1, true},
  };
  for (const Case& c : cases) {
    SettingsFields settings;
    settings.ch1 = c.ch1;
    settings.ch2 = c.ch2;
    settings.cb4 = c.cb4;
    settings.ch4 = c.ch4;
    const Result one = Convert(settings, kOneThread);
    const Result two = Convert(settings, 0);
    ASSERT_FALSE(one.bytes.empty()) << c.name;
    EXPECT_TRUE(one.bytes == two.bytes) << c.name;
    if (c.ch1 || c.ch2) {
      EXPECT_TRUE(LaterHalfHasBothCurveNumbers(one.document)) << c.name;
    }
  }
}

}  // namespace
}  // namespace tesmar
