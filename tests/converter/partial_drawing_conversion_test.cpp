// Whole conversions with partial drawings exploded (setting 26): the groups
// each part gets, with its name and scale, the layers packed in order of first
// use, and the features transformed onto the sheet.
#include <algorithm>
#include <map>

#include "conversion_fixture.h"

namespace tesmar {
namespace {

constexpr int kLayersPerGroup = 16;

// A partial drawing (kind 1) holding one line on SXF layer `lay`.
std::vector<std::u16string> PartialDrawing(const std::u16string& name, const std::u16string& lay,
                                           const std::u16string& line = u"'0','0','1000','0'") {
  return {u"line_feature('" + lay + u"','1','1','1'," + line + u")",
          u"sfig_org_feature(\\'" + name + u"\\','1')"};
}

std::u16string Locate(const std::u16string& name, const std::u16string& rest) {
  return u"sfig_locate_feature('0',\\'" + name + u"\\'," + rest + u")";
}

std::u16string Numbered(std::u16string prefix, int n) {
  prefix += IntToText(n);
  return prefix;
}

class PartialDrawings : public Conversion {
 protected:
  JwwFileContents Explode(const std::vector<std::u16string>& features, int cb3 = 0) {
    SettingsFields settings;
    settings.ch4 = true;
    settings.cb3 = cb3;
    return Convert(Drawing(features), settings);
  }
  static int LayerIndex(const TEntJwwAttr& att) { return att.nGLayer * kLayersPerGroup + att.nLayer; }
};

TEST_F(PartialDrawings, TwoPartsShareTheFreeGroups) {
  std::vector<std::u16string> features;
  for (const auto* name : {u"PLAN", u"SECTION"}) {
    const auto part = PartialDrawing(name, u"2");
    features.insert(features.end(), part.begin(), part.end());
  }
  features.push_back(Locate(u"PLAN", u"'10','20','0','0.5','0.5'"));
  features.push_back(Locate(u"SECTION", u"'100','20','0','0.25','0.25'"));
  struct Case {
    int cb3;
    int firstGroups[2];
    int mainGroup;
  } cases[] = {{0, {1, 8}, 0}, {1, {0, 7}, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cb3);
    const auto file = Explode(features, c.cb3);
    EXPECT_TRUE(file.blocks.empty());
    EXPECT_TRUE(All<TEntJwwBlock>(file).empty());
    const std::u16string names[2] = {u"PLAN", u"SECTION"};
    const double scales[2] = {2, 4};
    for (int part = 0; part < 2; ++part)
      for (int g = c.firstGroups[part]; g < c.firstGroups[part] + 7; ++g) {
        EXPECT_EQ(file.EntLgrp[g].aStrGLayName, names[part]) << g;
        EXPECT_DOUBLE_EQ(file.EntLgrp[g].adScale, scales[part]) << g;
      }
    const int freeGroup = c.cb3 == 0 ? 15 : 14;
    EXPECT_EQ(file.EntLgrp[freeGroup].aStrGLayName, u"");
    EXPECT_EQ(file.EntLgrp[c.mainGroup].anGLay, 3);
    // Each part's first layer is named after the SXF layer its line uses.
    const auto lines = All<TEntJwwLine>(file);
    ASSERT_EQ(lines.size(), 2u);
    for (int part = 0; part < 2; ++part) {
      const int layer = LayerIndex(lines[part].att);
      EXPECT_EQ(layer, c.firstGroups[part] * kLayersPerGroup);
      EXPECT_EQ(file.EntLay[layer].aStrLayName, u"道路");
    }
    EXPECT_DOUBLE_EQ(lines[0].start_x, 10 - kHalfA3X);
    EXPECT_DOUBLE_EQ(lines[0].end_x, 10 + 500 - kHalfA3X);
    EXPECT_DOUBLE_EQ(lines[1].end_x, 100 + 250 - kHalfA3X);
    EXPECT_DOUBLE_EQ(lines[1].end_y, 20 - kHalfA3Y);
  }
}

TEST_F(PartialDrawings, AtOneHundredthTheGroupsShowScale100) {
  const auto part = PartialDrawing(u"DETAIL", u"1", u"'0','0','1000','2000'");
  std::vector<std::u16string> features(part.begin(), part.end());
  features.push_back(Locate(u"DETAIL", u"'100','100','90','0.01','0.01'"));
  const auto file = Explode(features);
  EXPECT_DOUBLE_EQ(file.EntLgrp[1].adScale, 100);
  EXPECT_DOUBLE_EQ(file.EntLgrp[15].adScale, 100);  // one part takes fifteen groups
  const auto lines = All<TEntJwwLine>(file);
  ASSERT_EQ(lines.size(), 1u);
  // (1000, 2000) turned by 90 degrees, at one hundredth, moved to (100, 100).
  EXPECT_NEAR(lines[0].end_x, 100 - 20 - kHalfA3X, 1e-9);
  EXPECT_NEAR(lines[0].end_y, 100 + 10 - kHalfA3Y, 1e-9);
}

// Which placements explode their partial drawing and which stay insertions.
TEST_F(PartialDrawings, OnlyTheFirstPlacementWithEqualScalesExplodes) {
  struct Case {
    const char* name;
    std::vector<std::u16string> placements;
    size_t blocks, insertions, lines;
  } cases[] = {
      {"unequal scales", {Locate(u"P", u"'0','0','0','1','2'")}, 1, 1, 0},
      {"placed twice", {Locate(u"P", u"'0','0','0','1','1'"), Locate(u"P", u"'50','0','0','1','1'")},
       0, 0, 1},
      {"unequal first, equal second",
       {Locate(u"P", u"'0','0','0','1','2'"), Locate(u"P", u"'50','0','0','2','2'")}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::u16string> features = PartialDrawing(u"P", u"1");
    features.insert(features.end(), c.placements.begin(), c.placements.end());
    const auto file = Explode(features);
    EXPECT_EQ(file.blocks.size(), c.blocks);
    EXPECT_EQ(All<TEntJwwBlock>(file).size(), c.insertions);
    EXPECT_EQ(All<TEntJwwLine>(file).size(), c.lines);
  }
}

TEST_F(PartialDrawings, SixteenPartsExplodeFifteenOneGroupEach) {
  std::vector<std::u16string> features;
  for (int i = 1; i <= 16; ++i) {
    const auto part = PartialDrawing(Numbered(u"P", i), u"1");
    features.insert(features.end(), part.begin(), part.end());
  }
  for (int i = 1; i <= 16; ++i) features.push_back(Locate(Numbered(u"P", i), u"'0','0','0','1','1'"));
  const auto file = Explode(features);
  for (int g = 1; g <= 15; ++g) EXPECT_EQ(file.EntLgrp[g].aStrGLayName, Numbered(u"P", g));
  ASSERT_EQ(file.blocks.size(), 1u);
  EXPECT_EQ(file.blocks[0].strName, u"P16@@SfigorgFlag@@1");
  EXPECT_EQ(All<TEntJwwBlock>(file).size(), 1u);
  EXPECT_EQ(All<TEntJwwLine>(file).size(), 15u);
}

// The drawing's own layers: packed into layers 1 to 15 of group 0 in order of
// first use; the range's last layer takes every layer after it.
TEST_F(PartialDrawings, DrawingLayersArePackedInOrderOfFirstUse) {
  std::vector<std::u16string> features;
  for (int i = 4; i <= 19; ++i) features.push_back(u"layer_feature(\\'" + Numbered(u"L", i) + u"\\','1')");
  features.push_back(u"layer_feature(\\'道路\\','0')");  // 20: a second name, hidden
  features.push_back(u"layer_feature(\\'\\','1')");       // 21: no name
  // Used in the order 3 (hidden), 2, 20, 21, 4..19: 3 and 2 take layers 1
  // and 2, 20 finds its name taken, 21 has no name, then 4 to 16 fill layers
  // 3 to 15, and 17 to 19 share layer 15.
  std::vector<std::u16string> uses = {u"3", u"2", u"20", u"21"};
  for (int i = 4; i <= 19; ++i) uses.push_back(IntToText(i));
  for (const auto& lay : uses) features.push_back(u"line_feature('" + lay + u"','1','1','1','0','0','1','1')");
  const auto file = Explode(features);
  EXPECT_EQ(file.EntLay[1].aStrLayName, u"補助");
  EXPECT_EQ(file.EntLay[1].aanLay, 0);  // hidden
  EXPECT_EQ(file.EntLay[2].aStrLayName, u"道路");
  EXPECT_EQ(file.EntLay[3].aStrLayName, u"L4");
  EXPECT_EQ(file.EntLay[15].aStrLayName, u"L16");
  EXPECT_EQ(file.EntLay[15].aanLay, 3);
  EXPECT_EQ(file.EntLay[16].aStrLayName, u"");  // nothing beyond the range
  const auto lines = All<TEntJwwLine>(file);
  ASSERT_EQ(lines.size(), uses.size());
  std::vector<int> layers;
  for (const auto& l : lines) layers.push_back(LayerIndex(l.att));
  const std::vector<int> expected = {1, 2, 15, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15, 15};
  EXPECT_EQ(layers, expected);
}

// The real drawing places two partial drawings at their own scales: exploded,
// they bring the same entities as their insertions did, on their own groups.
TEST_F(PartialDrawings, RealSampleDrawing) {
  const fs::path sample = fs::path(TESMAR_SAMPLES) / "D0LS004Z.SFC";
  if (!fs::exists(sample)) GTEST_SKIP() << "no sample drawing at " << sample;
  const std::string bytes = Read(sample);
  auto convert = [&](bool ch4) {
    SettingsFields settings;
    settings.ch4 = ch4;
    WriteSettings(settings);
    const fs::path input = dir_ / "in" / "D0LS004Z.SFC";
    Write(input, bytes);
    const fs::path output = dir_ / "out" / (ch4 ? "exploded.jww" : "normal.jww");
    EXPECT_EQ(Run({input.string(), output.string()}).status, 0);
    const JwwReadResult read = ReadJwwFile(Read(output));
    EXPECT_TRUE(read.ok) << read.error << " at " << read.errorOffset;
    return read.contents;
  };
  auto classes = [](const JwwFileContents& file) {
    std::map<std::string, size_t> count;
    for (const auto& e : file.entities) ++count[e.className];
    for (const auto& def : file.blocks)
      for (const auto& e : def.entities) ++count[e.className];
    return count;
  };
  const JwwFileContents normal = convert(false);
  const JwwFileContents exploded = convert(true);
  auto expected = classes(normal);
  ASSERT_EQ(normal.blocks.size(), 2u);
  EXPECT_EQ(expected["CDataBlock"], 2u);
  expected.erase("CDataBlock");
  EXPECT_EQ(classes(exploded), expected);
  EXPECT_TRUE(exploded.blocks.empty());
  // Each part on seven groups of its own, named and scaled by its placement.
  std::map<std::u16string, std::pair<int, double>> groups;  // name: count, scale
  for (const auto& g : exploded.EntLgrp)
    if (!g.aStrGLayName.empty()) {
      ++groups[g.aStrGLayName].first;
      groups[g.aStrGLayName].second = g.adScale;
    }
  const std::map<std::u16string, std::pair<int, double>> want = {{u"部分図-1", {7, 20.0}},
                                                                 {u"部分図-2", {7, 10.0}}};
  EXPECT_EQ(groups, want);
  // Every exploded entity lies on the groups of a part or on group 0.
  for (const auto& e : exploded.entities) {
    const TEntJwwAttr& att = std::visit([](const auto& r) -> const TEntJwwAttr& { return r.att; },
                                        e.record);
    EXPECT_LT(att.nGLayer, 15) << e.className;
  }
}

}  // namespace
}  // namespace tesmar
