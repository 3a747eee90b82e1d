// Whole conversions of drawings with block definitions, placements and
// images: what the written file holds, read back strictly.
#include <sys/stat.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "common/geometry.h"
#include "common/strings.h"
#include "conversion_fixture.h"

namespace tesmar {
namespace {

constexpr double kRad = kPi / 180.0;
constexpr uint8_t kNoLayerStyle = 1 | 0x40;

// Definition statements: the features, then the closing sfig_org_feature.
std::vector<std::u16string> Definition(const std::u16string& name,
                                       std::vector<std::u16string> features) {
  features.push_back(u"sfig_org_feature(\\'" + name + u"\\','3')");
  return features;
}

std::vector<std::u16string> Join(std::initializer_list<std::vector<std::u16string>> parts) {
  std::vector<std::u16string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::u16string Locate(const std::u16string& lay, const std::u16string& name,
                      const std::u16string& rest) {
  return u"sfig_locate_feature('" + lay + u"',\\'" + name + u"\\'," + rest + u")";
}

template <typename Record>
std::vector<Record> Members(const JwwReadBlockDef& def) {
  std::vector<Record> out;
  for (const auto& e : def.entities)
    if (const auto* r = std::get_if<Record>(&e.record)) out.push_back(*r);
  return out;
}

TEST_F(Conversion, ADefinitionPlacedTwiceIsWrittenOnceAndInsertedTwice) {
  const auto file = Convert(Drawing(Join({
      Definition(u"DOOR", {u"line_feature('1','1','1','1','0','0','10','0')",
                           u"arc_feature('1','1','1','1','0','0','10','0','0','90')"}),
      {Locate(u"2", u"DOOR", u"'100','50','0','1','1'"),
       Locate(u"1", u"DOOR", u"'200','100','45','2','0.5'")},
  })));
  ASSERT_EQ(file.blocks.size(), 1u);
  const JwwReadBlockDef& door = file.blocks[0];
  EXPECT_EQ(door.strName, u"DOOR@@SfigorgFlag@@3");
  EXPECT_EQ(door.nNumber, 0u);
  const auto lines = Members<TEntJwwLine>(door);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].end_x, 10);  // definitions keep their own coordinates
  EXPECT_EQ(Members<TEntJwwEnko>(door).size(), 1u);

  const auto inserts = All<TEntJwwBlock>(file);
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_DOUBLE_EQ(inserts[0].DPKijunTen_x, 100 - kHalfA3X);
  EXPECT_DOUBLE_EQ(inserts[0].DPKijunTen_y, 50 - kHalfA3Y);
  EXPECT_EQ(inserts[0].att.nLayer, 2);
  EXPECT_DOUBLE_EQ(inserts[1].DPKijunTen_x, 200 - kHalfA3X);
  EXPECT_DOUBLE_EQ(inserts[1].dBairitsuX, 2);
  EXPECT_DOUBLE_EQ(inserts[1].dBairitsuY, 0.5);
  EXPECT_NEAR(inserts[1].radKaitenKaku, 45 * kRad, 1e-12);
  for (const auto& insert : inserts) {
    EXPECT_EQ(insert.nNumber, 0u);
    EXPECT_EQ(insert.att.nPenColor, 2);
    EXPECT_EQ(insert.att.nPenStyle, 1);
  }
}

// C is placed in B, B in A, A and C in the drawing; D is placed nowhere and
// EMPTY has no features.
TEST_F(Conversion, NestedDefinitionsAreNumberedByTheBlockTree) {
  const auto file = Convert(Drawing(Join({
      Definition(u"C", {u"line_feature('1','1','1','1','0','0','1','0')"}),
      Definition(u"D", {u"line_feature('1','1','1','1','0','0','2','0')"}),
      Definition(u"B", {u"line_feature('1','1','1','1','0','0','3','0')",
                        Locate(u"1", u"C", u"'5','5','90','2','2'")}),
      Definition(u"EMPTY", {}),
      Definition(u"A", {Locate(u"1", u"B", u"'1','2','0','1','1'"),
                        Locate(u"1", u"EMPTY", u"'0','0','0','1','1'")}),
      {Locate(u"1", u"A", u"'10','0','0','1','1'"), Locate(u"1", u"C", u"'0','0','0','1','1'"),
       Locate(u"1", u"EMPTY", u"'0','0','0','1','1'")},
  })));
  // Written: the reached definitions in definition order, numbered from 0.
  ASSERT_EQ(file.blocks.size(), 3u);
  std::map<std::u16string, uint32_t> number;
  for (const auto& def : file.blocks) number[def.strName] = def.nNumber;
  EXPECT_EQ(number, (std::map<std::u16string, uint32_t>{{u"C@@SfigorgFlag@@3", 0},
                                                        {u"B@@SfigorgFlag@@3", 1},
                                                        {u"A@@SfigorgFlag@@3", 2}}));
  const auto inserts = All<TEntJwwBlock>(file);
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(inserts[0].nNumber, 2u);
  EXPECT_EQ(inserts[1].nNumber, 0u);
  const auto inA = Members<TEntJwwBlock>(file.blocks[2]);
  ASSERT_EQ(inA.size(), 1u);  // the empty definition's placement is dropped
  EXPECT_EQ(inA[0].nNumber, 1u);
  EXPECT_DOUBLE_EQ(inA[0].DPKijunTen_y, 2);
  const auto inB = Members<TEntJwwBlock>(file.blocks[1]);
  ASSERT_EQ(inB.size(), 1u);
  EXPECT_EQ(inB[0].nNumber, 0u);
  EXPECT_DOUBLE_EQ(inB[0].dBairitsuX, 2);
  EXPECT_NEAR(inB[0].radKaitenKaku, 90 * kRad, 1e-12);
}

TEST_F(Conversion, PlacementsWithoutALayerGoToTheSheetLayer) {
  const auto features = Join({
      Definition(u"P", {u"line_feature('1','1','1','1','0','0','1','0')"}),
      {Locate(u"0", u"P", u"'0','0','0','1','1'")},
  });
  struct Case {
    int cb3;
    uint16_t group, layer;
  } cases[] = {{0, 0, 0}, {1, 15, 15}};
  for (const auto& c : cases) {
    SettingsFields settings;
    settings.cb3 = c.cb3;
    const auto inserts = All<TEntJwwBlock>(Convert(Drawing(features), settings));
    ASSERT_EQ(inserts.size(), 1u) << c.cb3;
    EXPECT_EQ(inserts[0].att.nGLayer, c.group) << c.cb3;
    EXPECT_EQ(inserts[0].att.nLayer, c.layer) << c.cb3;
    EXPECT_EQ(inserts[0].att.nPenStyle, kNoLayerStyle) << c.cb3;
  }
}

TEST_F(Conversion, DefinitionsThatPlaceEachOtherAreWrittenWithoutTheCycle) {
  const auto file = Convert(Drawing(Join({
      Definition(u"X", {u"line_feature('1','1','1','1','0','0','1','0')",
                        Locate(u"1", u"Y", u"'0','0','0','1','1'")}),
      Definition(u"Y", {u"line_feature('1','1','1','1','0','0','2','0')",
                        Locate(u"1", u"X", u"'0','0','0','1','1'")}),
      {Locate(u"1", u"Y", u"'0','0','0','1','1'")},
  })));
  // Seen from the drawing, Y shows X, and X placing Y again closes the cycle.
  ASSERT_EQ(file.blocks.size(), 2u);
  EXPECT_EQ(Members<TEntJwwBlock>(file.blocks[0]).size(), 0u);  // X placing Y is dropped
  EXPECT_EQ(Members<TEntJwwLine>(file.blocks[0]).size(), 1u);
  ASSERT_EQ(Members<TEntJwwBlock>(file.blocks[1]).size(), 1u);  // Y places X
  EXPECT_EQ(Members<TEntJwwBlock>(file.blocks[1])[0].nNumber, file.blocks[0].nNumber);
  EXPECT_EQ(All<TEntJwwBlock>(file).size(), 1u);
}

TEST_F(Conversion, ImagePlacementBecomesAReferenceToTheCopiedFile) {
  const std::u16string name = u"$$ATRU$$$$画像$$1$$写真.jpg";
  Write(dir_ / "in" / PathFromText(u"写真.jpg"), "JPEG");
  const auto file = Convert(Drawing(Join({
      Definition(name, {u"polyline_feature('1','1','1','1','5','(10,10,40,40,10)',"
                        u"'(10,30,30,10,10)')"}),
      {Locate(u"2", name, u"'0','0','0','1','1'")},
  })));
  EXPECT_TRUE(file.blocks.empty());
  EXPECT_TRUE(All<TEntJwwBlock>(file).empty());
  EXPECT_TRUE(All<TEntJwwLine>(file).empty());  // the frame is not drawn
  const auto texts = All<TEntJwwMoji>(file);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].str, u"^@BM写真.jpg,30.0000,20.0000,0,0,1,0.0000");
  EXPECT_DOUBLE_EQ(texts[0].start_x, 10 - kHalfA3X);
  EXPECT_DOUBLE_EQ(texts[0].start_y, 10 - kHalfA3Y);
  EXPECT_EQ(texts[0].att.nLayer, 2);
  EXPECT_EQ(Read(dir_ / "out" / PathFromText(u"写真.jpg")), "JPEG");
  EXPECT_FALSE(fs::exists(dir_ / "out" / PathFromText(u"1$$写真.jpg")));
}

// --- The real drawing, when the shared samples are at hand ---

// The lines of the one hatching of the real drawing, which hatch_conversion_test
// checks piece by piece against its boundary.
constexpr size_t kSampleHatchLines = 103;

// What a group of features holds, counted from the statements themselves.
struct FeatureCounts {
  size_t lines = 0;  // line features and polyline pieces of non-zero length
  size_t arcs = 0;   // arcs, circles, ellipses and elliptic arcs
  size_t texts = 0;
  size_t points = 0;      // arrows of dimensions and leaders
  size_t dimensions = 0;  // JWW dimension entities
  size_t hatchings = 0;   // line hatchings (their lines are counted apart)
  std::vector<std::string> placed;  // names of the placements, as bytes
  bool operator==(const FeatureCounts&) const = default;
};

struct DefinitionCounts {
  std::string name;
  FeatureCounts counts;
};

size_t PolylinePieces(const std::string& statement) {
  static const std::regex lists(R"('\(([^)]*)\)','\(([^)]*)\)')");
  std::smatch m;
  if (!std::regex_search(statement, m, lists)) return 0;
  auto numbers = [](const std::string& s) {
    std::vector<double> v;
    std::stringstream in(s);
    for (std::string item; std::getline(in, item, ',');) v.push_back(std::stod(item));
    return v;
  };
  const auto xs = numbers(m[1]), ys = numbers(m[2]);
  size_t pieces = 0;
  for (size_t i = 1; i < xs.size() && i < ys.size(); ++i)
    pieces += IsEqualPoint(xs[i - 1], ys[i - 1], xs[i], ys[i]) ? 0 : 1;
  return pieces;
}

// The parameters of a statement after its "(": split at the commas outside
// parentheses and \'...\' texts, without the apostrophes around them.
std::vector<std::string> Parameters(const std::string& rest) {
  std::vector<std::string> out;
  std::string item;
  int depth = 0;
  bool inText = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '\\' && i + 1 < rest.size() && rest[i + 1] == '\'') {
      inText = !inText;
      ++i;
      continue;
    }
    if (!inText && c == '\'') continue;
    if (!inText && c == '(') ++depth;
    if (!inText && c == ')' && --depth < 0) break;  // the statement's own ")"
    if (!inText && depth == 0 && c == ',') {
      out.push_back(item);
      item.clear();
      continue;
    }
    item += c;
  }
  out.push_back(item);
  return out;
}

double Number(const std::string& s) { return std::stod(s); }

bool Present(const std::string& flag) { return flag != "0"; }  // the reader makes others 1
bool IsArrow(const std::string& presence) { return presence == "1" || presence == "2"; }

// A linear dimension: its dimension line (a line, or a JWW dimension entity
// with the lines that join it to arrows or extension lines), text,
// extension lines and arrows.
void CountLinearDimension(const std::vector<std::string>& p, bool dimensionEntities,
                          FeatureCounts& open) {
  ASSERT_GE(p.size(), 35u);
  const std::u16string str = DecodeShiftJis(p[34]);
  const bool textShown = Present(p[32]) && !StrNoBlank(str).empty();
  double ax = Number(p[4]), ay = Number(p[5]), bx = Number(p[6]), by = Number(p[7]);
  if (dimensionEntities && textShown && IsNumericText(str)) {
    // End k moves to its arrow, or without one to its extension line.
    auto prolong = [&](double& ex, double& ey, size_t fl, size_t ar) {
      double px = Number(p[ar + 1]), py = Number(p[ar + 2]);  // the arrow
      const bool arrow = IsArrow(p[ar]);
      if (!arrow && !Present(p[fl])) return;
      if (!arrow && LineIntersection(ax, ay, bx, by, Number(p[fl + 3]), Number(p[fl + 4]),
                                     Number(p[fl + 5]), Number(p[fl + 6]), px, py) <= 0)
        return;
      if (IsEqualPoint(px, py, ex, ey)) return;
      ++open.lines;
      ex = px;
      ey = py;
    };
    prolong(ax, ay, 8, 23);
    prolong(bx, by, 15, 28);
    open.dimensions += IsEqualPoint(ax, ay, bx, by) ? 0 : 1;
  } else {
    open.lines += IsEqualPoint(ax, ay, bx, by) ? 0 : 1;
    open.texts += textShown ? 1 : 0;
  }
  for (size_t fl : {8, 15})
    if (Present(p[fl]) && !IsEqualPoint(Number(p[fl + 3]), Number(p[fl + 4]), Number(p[fl + 5]),
                                        Number(p[fl + 6])))
      ++open.lines;
  open.points += IsArrow(p[23]) + IsArrow(p[28]);
}

// A leader: an arrow, the lines from vertex to vertex and the text.
void CountLeader(const std::string& statement, const std::vector<std::string>& p,
                 FeatureCounts& open) {
  ASSERT_GE(p.size(), 12u);
  if (std::stoi(p[4]) < 2) return;
  open.lines += PolylinePieces(statement);
  ++open.points;
  open.texts += Present(p[9]) && !StrNoBlank(DecodeShiftJis(p[11])).empty() ? 1 : 0;
}

// Splits the statements into groups as the file closes them: block
// definitions, composite curves (their members are boundaries, not figures)
// and the sheet, which is the last entry. Linear dimensions with a plain
// number become JWW dimension entities when dimensionEntities is true.
std::vector<DefinitionCounts> CountStatements(const std::string& bytes,
                                              bool dimensionEntities = false) {
  static const std::regex feature(R"(^#\d+ = ([a-z_]+)\((.*)$)");
  static const std::regex quoted(R"(\\'([^\\]*)\\')");
  std::vector<DefinitionCounts> groups;
  FeatureCounts open;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    if (!std::regex_search(line, m, feature)) continue;
    const std::string kind = m[1], rest = m[2];
    std::smatch name;
    std::regex_search(rest, name, quoted);
    if (kind == "line_feature") ++open.lines;
    if (kind == "polyline_feature") open.lines += PolylinePieces(rest);
    if (kind == "arc_feature" || kind == "circle_feature" || kind == "ellipse_feature" ||
        kind == "ellipse_arc_feature")
      ++open.arcs;
    if (kind == "text_string_feature") ++open.texts;
    if (kind == "fill_area_style_hatching_feature") ++open.hatchings;
    if (kind == "linear_dim_feature")
      CountLinearDimension(Parameters(rest), dimensionEntities, open);
    if (kind == "label_feature") CountLeader(rest, Parameters(rest), open);
    if (kind == "sfig_locate_feature") open.placed.push_back(name[1]);
    if (kind == "composite_curve_org_feature") open = {};
    if (kind == "sfig_org_feature" || kind == "drawing_sheet_feature") {
      groups.push_back({name[1], open});
      open = {};
    }
  }
  return groups;
}

FeatureCounts CountRead(const std::vector<JwwReadEntity>& entities) {
  FeatureCounts c;
  for (const auto& e : entities) {
    c.lines += e.className == "CDataSen";
    c.arcs += e.className == "CDataEnko";
    c.texts += e.className == "CDataMoji";
    c.points += e.className == "CDataTen";
    c.dimensions += e.className == "CDataSunpou";
  }
  return c;
}

// Every line, arc, circle and text of the drawing and of its definitions
// arrives, and each partial drawing is inserted as the file places it.
TEST_F(Conversion, RealSampleDrawing) {
  const fs::path sample = fs::path(TESMAR_SAMPLES) / "D0LS004Z.SFC";
  if (!fs::exists(sample)) GTEST_SKIP() << "no sample drawing at " << sample;
  const std::string bytes = Read(sample);
  std::vector<DefinitionCounts> groups = CountStatements(bytes);
  ASSERT_GE(groups.size(), 2u);
  const DefinitionCounts sheet = groups.back();
  groups.pop_back();
  std::vector<DefinitionCounts> figures;  // definitions that are figures, not attributes
  for (const auto& g : groups)
    if (g.name.find("$$ATRU$$") == std::string::npos) figures.push_back(g);
  ASSERT_EQ(figures.size(), 2u);

  const fs::path input = dir_ / "in" / "D0LS004Z.SFC";
  Write(input, bytes);
  const RunResult r = Run({input.string(), (dir_ / "out" / "d.jww").string()});
  ASSERT_EQ(r.status, 0);
  const JwwReadResult read = ReadJwwFile(Read(dir_ / "out" / "d.jww"));
  ASSERT_TRUE(read.ok) << read.error << " at " << read.errorOffset;
  const JwwFileContents& file = read.contents;

  FeatureCounts top = CountRead(file.entities);
  ASSERT_EQ(sheet.counts.hatchings, 1u);
  EXPECT_EQ(top.lines, sheet.counts.lines + kSampleHatchLines);
  EXPECT_EQ(top.arcs, sheet.counts.arcs);
  EXPECT_EQ(top.texts, sheet.counts.texts);
  EXPECT_EQ(top.points, sheet.counts.points);
  EXPECT_EQ(top.dimensions, 0u);
  ASSERT_EQ(file.blocks.size(), figures.size());
  std::map<std::u16string, uint32_t> numberOf;
  for (size_t i = 0; i < figures.size(); ++i) {
    const std::u16string name = DecodeShiftJis(figures[i].name);
    EXPECT_EQ(file.blocks[i].strName, name + u"@@SfigorgFlag@@1");
    numberOf[name] = file.blocks[i].nNumber;
    FeatureCounts members = CountRead(file.blocks[i].entities);
    EXPECT_GT(members.lines + members.texts, 100u);
    EXPECT_EQ(members.lines, figures[i].counts.lines);
    EXPECT_EQ(members.arcs, figures[i].counts.arcs);
    EXPECT_EQ(members.texts, figures[i].counts.texts);
    EXPECT_EQ(members.points, figures[i].counts.points);
    EXPECT_EQ(members.dimensions, 0u);
  }
  // One insertion per placement of a figure, naming its definition.
  const auto inserts = All<TEntJwwBlock>(file);
  std::vector<uint32_t> inserted, expected;
  for (const auto& insert : inserts) inserted.push_back(insert.nNumber);
  for (const std::string& placed : sheet.counts.placed) {
    const auto found = numberOf.find(DecodeShiftJis(placed));
    if (found != numberOf.end()) expected.push_back(found->second);
  }
  EXPECT_EQ(inserted.size(), 2u);
  EXPECT_EQ(inserted, expected);
  EXPECT_EQ(read.contents.header.strMemo, u"図面-1\r\n");
}

// With dimension entities on, the linear dimensions whose text is a plain
// number become JWW dimension entities; the others stay lines and texts.
TEST_F(Conversion, RealSampleDrawingWithDimensionEntities) {
  const fs::path sample = fs::path(TESMAR_SAMPLES) / "D0LS004Z.SFC";
  if (!fs::exists(sample)) GTEST_SKIP() << "no sample drawing at " << sample;
  const std::string bytes = Read(sample);
  const std::vector<DefinitionCounts> groups = CountStatements(bytes, /*dimensionEntities=*/true);
  const std::vector<DefinitionCounts> plain = CountStatements(bytes);
  ASSERT_EQ(groups.size(), plain.size());
  ASSERT_GE(groups.size(), 2u);
  std::vector<FeatureCounts> expected = {groups.back().counts};  // the sheet, then the figures
  ASSERT_EQ(expected[0].hatchings, 1u);
  expected[0].lines += kSampleHatchLines;
  size_t dimensions = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    dimensions += groups[i].counts.dimensions;
    // Every numeric dimension text moves into a dimension entity.
    EXPECT_EQ(groups[i].counts.texts + groups[i].counts.dimensions, plain[i].counts.texts);
    const bool figure = groups[i].name.find("$$ATRU$$") == std::string::npos;
    if (figure && i + 1 < groups.size()) expected.push_back(groups[i].counts);
  }
  EXPECT_GT(dimensions, 50u);  // most of the 126 dimensions give a plain number

  SettingsFields settings;
  settings.ch5 = true;
  WriteSettings(settings);
  const fs::path input = dir_ / "in" / "D0LS004Z.SFC";
  Write(input, bytes);
  ASSERT_EQ(Run({input.string(), (dir_ / "out" / "d.jww").string()}).status, 0);
  const JwwReadResult read = ReadJwwFile(Read(dir_ / "out" / "d.jww"));
  ASSERT_TRUE(read.ok) << read.error << " at " << read.errorOffset;
  ASSERT_EQ(read.contents.blocks.size() + 1, expected.size());
  auto check = [](const FeatureCounts& got, const FeatureCounts& want) {
    EXPECT_EQ(got.lines, want.lines);
    EXPECT_EQ(got.texts, want.texts);
    EXPECT_EQ(got.points, want.points);
    EXPECT_EQ(got.dimensions, want.dimensions);
  };
  check(CountRead(read.contents.entities), expected[0]);
  for (size_t i = 0; i < read.contents.blocks.size(); ++i) {
    SCOPED_TRACE(i);
    check(CountRead(read.contents.blocks[i].entities), expected[i + 1]);
  }
}

}  // namespace
}  // namespace tesmar
