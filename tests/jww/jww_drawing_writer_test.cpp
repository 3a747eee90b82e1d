// A large drawing reads back whole: many block definitions of every kind,
// class numbers past the small tags, dimension parts and insertions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "jww/jww_file_writer.h"
#include "jww/pen_attributes.h"
#include "jww_test_support.h"

namespace tesmar {
namespace {

constexpr int kDefinitions = 40;

// A dimension with parts, which old versions write as objects of their own.
void AddDimension(TJwwData& d, int32_t k) {
  d.AddBlkSunpo(k, {.cn = -k,
                    .lg = JwwGroup{0},
                    .ly = JwwLayer{3},
                    .co = 1,
                    .tp = 1,
                    .px2 = 10,
                    .co2 = 1,
                    .tp2 = 1,
                    .py3 = -1,
                    .px4 = 10,
                    .py4 = -1,
                    .pw = 2.5,
                    .ph = 2.5,
                    .pd = 0.5,
                    .pf = u"",
                    .ps = u"10"});
  d.EntBlockDef[k].mSunpo.back().bSxfMode = 1;
}

// Definition `k` of kDefinitions: the early ones hold lines and points (and
// one a dimension), the later ones every kind; one early definition holds so
// many lines that the classes first met later get numbers past the small tags.
void FillDefinition(TJwwData& d, int32_t k) {
  const int32_t lines = k == 3 ? 60000 : 20 + k;
  for (int32_t i = 0; i < lines; ++i) d.AddBlkLine(k, k, 0, 1, 1, 1, 0, 0, i, k, i + 1, k);
  d.AddBlkTen(k, 0, 0, 1, 1, 0, 0, 0, k, 1, 0, 1);
  if (k == 2) AddDimension(d, k);
  if (k < kDefinitions / 2) return;
  d.AddBlkArc(k, -k, 0, 1, 1, 1, 0, 0, k, 0, 2, 1, 0, 90, 0);
  d.AddBlkMoji(k, 0, 0, 2, 1, 1, 0, 0, 0, 0, 0, 10, 0, 2.5, 2.5, 0.5, 0, u"ＭＳ 明朝",
               u"文字 " + std::u16string(k, u'x'));
  AddDimension(d, k);
  d.EntBlockDef[k].mSolid.push_back({{0, 1, 10, 1, 1, 1, 0}, 0, 0, 1, 0, 1, 1, 0, 1, 0x123456});
  d.EntBlockDef[k].mNo.push_back({kJwwSolid, 0});
  d.AddBlkBlock(k, 0, 0, 0, 1, 1, 0, 0, k - kDefinitions / 2, 5, 5, 1, 1, 0);
}

TJwwData BuildDocument() {
  InitGraAtt();
  TJwwData d = jwwtest::DefaultDocument();
  for (int32_t k = 0; k < kDefinitions; ++k) {
    d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, k + 1, u"部品" + std::u16string(1, u'A' + k % 26));
    FillDefinition(d, k);
    d.AddBlkDefPost(k);
  }
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 100, 100);
  for (int32_t k = kDefinitions / 2; k < kDefinitions; ++k)
    d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, k, 0, 0, 1, 1, 0);
  d.MakeBlockTree();
  return d;
}

TEST(JwwDrawingWriterTest, ALargeDocumentReadsBackWhole) {
  TJwwData d = BuildDocument();
  const JwwFileContents c = jwwtest::ReadBack(jwwtest::WriteBytes(d, 600));
  ASSERT_EQ(c.blocks.size(), static_cast<size_t>(kDefinitions));
  EXPECT_EQ(c.blocks.back().entities.size(), d.EntBlockDef.back().mNo.size());
}

}  // namespace
}  // namespace tesmar
