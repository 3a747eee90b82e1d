// Entity features: parameters land in the right fields, and the repairs and
// drops of every feature.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "common/text_codec.h"
#include "sfc_test_support.h"
#include "sxf/sxf_record_fields.h"

namespace tesmar {
namespace {

using testing::ModelWithOpenBlock;

// "name(p1,p2,...)": a parameter already starting with \' or ' is written as
// it is, any other one between apostrophes.
std::u16string Feature(std::u16string_view name, std::initializer_list<std::u16string_view> params) {
  std::u16string s = std::u16string(name) + u"(";
  bool first = true;
  for (std::u16string_view p : params) {
    if (!first) s += u",";
    first = false;
    const bool quoted = p.starts_with(u"\\'") || p.starts_with(u"'");
    if (!quoted) s += u'\'';
    s += p;
    if (!quoted) s += u'\'';
  }
  return s + u")";
}

// Parameters 1..count with their position as value; texts and lists where given.
std::u16string Positional(std::u16string_view name, int count,
                          std::initializer_list<std::pair<int, std::u16string_view>> special) {
  std::vector<std::u16string> params;
  for (int i = 1; i <= count; ++i) params.push_back(DecodeUtf8(std::to_string(i)));
  for (const auto& [position, text] : special) params[position - 1] = std::u16string(text);
  std::u16string s = std::u16string(name) + u"(";
  for (int i = 0; i < count; ++i) {
    if (i > 0) s += u",";
    const bool raw = params[i].starts_with(u"\\'");
    if (!raw) s += u'\'';
    s += params[i];
    if (!raw) s += u'\'';
  }
  return s + u")";
}

// Value of a numeric field, looked up by its name in the record's field table.
template <class R>
double FieldValue(const R& rec, std::string_view name) {
  for (const SxfField<R>& f : SxfRecordFields<R>::kFields) {
    if (name != f.name) continue;
    if (auto m = std::get_if<int32_t R::*>(&f.member)) return rec.*(*m);
    if (auto m = std::get_if<double R::*>(&f.member)) return rec.*(*m);
  }
  ADD_FAILURE() << "no numeric field " << name;
  return 0;
}

template <class R>
void ExpectFields(const R& rec, std::initializer_list<std::pair<const char*, double>> expected) {
  for (const auto& [name, value] : expected) EXPECT_EQ(FieldValue(rec, name), value) << name;
}

// Reads one statement into a fresh model (3 layers, 2 fonts); the record of
// type Etp when one was stored.
template <int Etp>
std::optional<SxfEntityRecord<Etp>> StoreOne(std::u16string_view statement) {
  auto model = ModelWithOpenBlock();
  model->LoadSFC_SetDataSub2(1, statement);
  const TSXFDataBlockDefField& block = model->EntBlkDef[0];
  testing::ExpectConsistentOrder(block);
  const auto& list = EntityList<Etp>(block);
  if (block.eNo.size() != 1 || list.size() != 1) return std::nullopt;
  return list[0];
}

TEST(SfcFeatures, ParameterCountsPerFeature) {
  const struct {
    std::size_t fields, parameters;
  } counts[] = {
      {SxfRecordFields<TSXFDataTenField>::kFields.size(), 7},
      {SxfRecordFields<TSXFDataLineField>::kFields.size(), 8},
      {SxfRecordFields<TSXFDataPolylineField>::kFields.size(), 7},
      {SxfRecordFields<TSXFDataCircleField>::kFields.size(), 7},
      {SxfRecordFields<TSXFDataArcField>::kFields.size(), 10},
      {SxfRecordFields<TSXFDataEllipseField>::kFields.size(), 9},
      {SxfRecordFields<TSXFDataElliArcField>::kFields.size(), 12},
      {SxfRecordFields<TSXFDataTextField>::kFields.size(), 13},
      {SxfRecordFields<TSXFDataSplineField>::kFields.size(), 8},
      {SxfRecordFields<TSXFDataClothoidField>::kFields.size(), 11},
      {SxfRecordFields<TSXFDataBlockField>::kFields.size(), 7},
      {SxfRecordFields<TSXFDataSymbolField>::kFields.size(), 8},
      {SxfRecordFields<TSXFDataDimLinearField>::kFields.size(), 44},
      {SxfRecordFields<TSXFDataDimCurveField>::kFields.size(), 45},
      {SxfRecordFields<TSXFDataDimRadiusField>::kFields.size(), 25},
      {SxfRecordFields<TSXFDataDimDiameterField>::kFields.size(), 30},
      {SxfRecordFields<TSXFDataLeaderField>::kFields.size(), 21},
      {SxfRecordFields<TSXFDataBalloonField>::kFields.size(), 24},
      {SxfRecordFields<TSXFDataHatch0Field>::kFields.size(), 5},
      {SxfRecordFields<TSXFDataHatch1Field>::kFields.size(), 5},
      {SxfRecordFields<TSXFDataHatch3Field>::kFields.size(), 15},
  };
  for (std::size_t i = 0; i < std::size(counts); ++i) {
    EXPECT_EQ(counts[i].fields, counts[i].parameters) << "feature #" << i;
  }
}

TEST(SfcFeatures, ParametersFillFieldsInFileOrder) {
  auto lin = StoreOne<kEtpDimLinear>(Positional(u"linear_dim_feature", 44, {{35, u"\\'T\\'"}}));
  ASSERT_TRUE(lin);
  ExpectFields(*lin, {{"lay", 1}, {"col", 2}, {"ltp", 3}, {"wid", 4}, {"sx1", 5}, {"sy2", 8},
                      {"fl1", 1}, {"h1x0", 10}, {"h1y2", 15}, {"fl2", 1}, {"h2x0", 17},
                      {"h2y2", 22}, {"ar1c", 9}, {"ar1d", 0}, {"ar1x", 25}, {"ar1r", 27},
                      {"ar2x", 30}, {"ar2r", 32}, {"fl3", 1}, {"fon", 1}, {"tx", 36}, {"ty", 37},
                      {"txh", 38}, {"txw", 39}, {"spc", 40}, {"ang", 41}, {"sla", 42},
                      {"bpt", 1}, {"dir", 1}});
  EXPECT_EQ(lin->str, u"T");

  auto cur = StoreOne<kEtpDimCurve>(Positional(u"curve_dim_feature", 45, {{36, u"\\'T\\'"}}));
  ASSERT_TRUE(cur);
  ExpectFields(*cur, {{"sx", 5}, {"sy", 6}, {"srd", 7}, {"ssa", 8}, {"sea", 9}, {"h1x0", 11},
                      {"h2y2", 23}, {"ar1x", 26}, {"ar2r", 33}, {"tx", 37}, {"sla", 43}});
  auto ang = StoreOne<kEtpDimAngle>(Positional(u"angular_dim_feature", 45, {{36, u"\\'T\\'"}}));
  ASSERT_TRUE(ang);
  ExpectFields(*ang, {{"ssa", 8}, {"sea", 9}, {"ar2y", 32}, {"txw", 40}});

  auto rad = StoreOne<kEtpDimRadius>(Positional(u"radius_dim_feature", 25, {{16, u"\\'T\\'"}}));
  ASSERT_TRUE(rad);
  ExpectFields(*rad, {{"sx1", 5}, {"sy2", 8}, {"arc", 9}, {"ard", 0}, {"arx", 11}, {"ary", 12},
                      {"arr", 13}, {"flg", 1}, {"tx", 17}, {"ty", 18}, {"sla", 23}});

  auto dia = StoreOne<kEtpDimDiameter>(Positional(u"diameter_dim_feature", 30, {{21, u"\\'T\\'"}}));
  ASSERT_TRUE(dia);
  ExpectFields(*dia, {{"ar1c", 9}, {"ar1x", 11}, {"ar1r", 13}, {"ar2c", 9}, {"ar2x", 16},
                      {"ar2r", 18}, {"tx", 22}, {"ty", 23}, {"spc", 26}, {"sla", 28}});

  auto ldr = StoreOne<kEtpLeader>(Positional(
      u"label_feature", 21, {{5, u"2"}, {6, u"(1,2)"}, {7, u"(3,4)"}, {12, u"\\'T\\'"}}));
  ASSERT_TRUE(ldr);
  EXPECT_EQ(ldr->px, (std::vector<double>{1, 2}));
  EXPECT_EQ(ldr->py, (std::vector<double>{3, 4}));
  ExpectFields(*ldr, {{"arc", 8}, {"arr", 9}, {"flg", 1}, {"tx", 13}, {"ty", 14}, {"sla", 19}});

  auto bal = StoreOne<kEtpBalloon>(Positional(
      u"balloon_feature", 24, {{5, u"2"}, {6, u"(1,2)"}, {7, u"(3,4)"}, {15, u"\\'T\\'"}}));
  ASSERT_TRUE(bal);
  ExpectFields(*bal, {{"cx", 8}, {"cy", 9}, {"rad", 10}, {"arc", 11}, {"arr", 12}, {"tx", 16},
                      {"ty", 17}, {"sla", 22}});

  auto tile = StoreOne<kEtpHatch3>(
      Positional(u"fill_area_style_tiles_feature", 15, {{2, u"\\'P\\'"}, {14, u"1"}, {15, u"(7)"}}));
  ASSERT_TRUE(tile);
  ExpectFields(*tile, {{"col", 3}, {"px", 4}, {"py", 5}, {"v1s", 6}, {"v1a", 7}, {"v2s", 8},
                       {"v2a", 9}, {"scx", 10}, {"scy", 11}, {"ang", 12}, {"oid", 13}, {"num", 1}});
  EXPECT_EQ(tile->iid, (std::vector<int32_t>{7}));

  // Centres checked through the members themselves, not the field names.
  auto crc = StoreOne<kEtpCircle>(Positional(u"circle_feature", 7, {}));
  ASSERT_TRUE(crc);
  EXPECT_EQ(crc->px, 5);
  EXPECT_EQ(crc->py, 6);
  EXPECT_EQ(crc->rad, 7);
  auto ell = StoreOne<kEtpEllipse>(Positional(u"ellipse_feature", 9, {}));
  ASSERT_TRUE(ell);
  EXPECT_EQ(ell->px, 5);
  EXPECT_EQ(ell->py, 6);
  EXPECT_EQ(ell->xrd, 7);
  EXPECT_EQ(ell->yrd, 8);

  auto ela = StoreOne<kEtpElliArc>(Positional(u"ellipse_arc_feature", 12, {}));
  ASSERT_TRUE(ela);
  ExpectFields(*ela, {{"px", 5}, {"py", 6}, {"xrd", 7}, {"yrd", 8}, {"dir", 0}, {"ran", 10},
                      {"san", 11}, {"ean", 12}});

  auto sym = StoreOne<kEtpSymbol>(Positional(u"externally_defined_symbol_feature", 8, {{4, u"\\'S\\'"}}));
  ASSERT_TRUE(sym);
  ExpectFields(*sym, {{"lay", 1}, {"cof", 1}, {"col", 3}, {"px", 5}, {"py", 6}, {"ang", 7}, {"scl", 8}});
}

// One statement, and what must become of it.
struct RepairCase {
  const char* name;
  std::u16string statement;
  std::function<void(const TSXFDataBlockDefField&)> check;
};

void RunCases(const std::vector<RepairCase>& cases) {
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = ModelWithOpenBlock();
    model->LoadSFC_SetDataSub2(1, c.statement);
    testing::ExpectConsistentOrder(model->EntBlkDef[0]);
    c.check(model->EntBlkDef[0]);
  }
}

void Dropped(const TSXFDataBlockDefField& b) { EXPECT_TRUE(b.eNo.empty()); }

TEST(SfcFeatures, DropsOfDegenerateFeatures) {
  const auto dropped = Dropped;
  RunCases({
      {"line of one point", Feature(u"line_feature", {u"1", u"1", u"1", u"1", u"10", u"20", u"10", u"20"}), dropped},
      {"line within 1e-12", Feature(u"line_feature", {u"1", u"1", u"1", u"1", u"1", u"2", u"1.0000000000001", u"2"}), dropped},
      {"arc 0 to 360", Feature(u"arc_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"5", u"0", u"0", u"360"}), dropped},
      {"arc 350 to -10", Feature(u"arc_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"5", u"0", u"350", u"-10"}), dropped},
      {"elliptic arc 10 to 370", Feature(u"ellipse_arc_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"5", u"3", u"0", u"0", u"10", u"370"}), dropped},
      {"polyline of one vertex", Feature(u"polyline_feature", {u"1", u"1", u"1", u"1", u"1", u"(1)", u"(2)"}), dropped},
      {"polyline of negative count", Feature(u"polyline_feature", {u"1", u"1", u"1", u"1", u"-5", u"(1,2)", u"(2,3)"}), dropped},
      {"spline of one point", Feature(u"spline_feature", {u"1", u"1", u"1", u"1", u"0", u"1", u"(1)", u"(2)"}), dropped},
      {"text of ideographic spaces", Feature(u"text_string_feature", {u"1", u"1", u"1", u"\\'\u3000\u3000\\'", u"0", u"0", u"3", u"3", u"0", u"0", u"0", u"1", u"1"}), dropped},
      {"clothoid of equal lengths", Feature(u"clothoid_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"50", u"0", u"0", u"10", u"10"}), dropped},
      {"clothoid of lengths repaired equal", Feature(u"clothoid_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"50", u"0", u"0", u"0", u"-1"}), dropped},
      {"placement without name", Feature(u"sfig_locate_feature", {u"1", u"\\' \\'", u"0", u"0", u"0", u"1", u"1"}), dropped},
      {"symbol without name", Feature(u"externally_defined_symbol_feature", {u"1", u"0", u"1", u"\\'\\'", u"0", u"0", u"0", u"1"}), dropped},
      {"external hatch without name", Feature(u"externally_defined_hatch_feature", {u"1", u"\\'\\'", u"1", u"0", u"()"}), dropped},
      {"tile hatch without name", Feature(u"fill_area_style_tiles_feature", {u"1", u"\\'\\'", u"1", u"0", u"0", u"1", u"0", u"1", u"90", u"1", u"1", u"0", u"1", u"0", u"()"}), dropped},
      {"angular dimension of equal angles", Positional(u"angular_dim_feature", 45, {{8, u"30"}, {9, u"390"}, {36, u"\\'T\\'"}}), dropped},
      {"leader of one vertex", Positional(u"label_feature", 21, {{5, u"1"}, {6, u"(1)"}, {7, u"(1)"}, {12, u"\\'T\\'"}}), dropped},
      {"balloon of no vertex", Positional(u"balloon_feature", 24, {{5, u"0"}, {6, u"()"}, {7, u"()"}, {15, u"\\'T\\'"}}), dropped},
  });
}

TEST(SfcFeatures, KeptNearDegenerateFeatures) {
  RunCases({
      {"text in plain apostrophes", Feature(u"text_string_feature", {u"1", u"1", u"1", u"'abc'", u"0", u"0", u"3", u"3", u"0", u"0", u"0", u"1", u"1"}),
       [](const auto& b) {
         ASSERT_EQ(b.eTxt.size(), 1u);
         EXPECT_EQ(b.eTxt[0].str, u"abc");
         EXPECT_EQ(b.eTxt[0].txh, 3);
       }},
      {"line 1e-9 long", Feature(u"line_feature", {u"1", u"1", u"1", u"1", u"10", u"20", u"10.000000001", u"20"}),
       [](const auto& b) { EXPECT_EQ(b.eLin.size(), 1u); }},
      {"curve dimension of equal angles", Positional(u"curve_dim_feature", 45, {{8, u"30"}, {9, u"390"}, {36, u"\\'T\\'"}}),
       [](const auto& b) {
         ASSERT_EQ(b.eDcv.size(), 1u);
         EXPECT_EQ(b.eDcv[0].ssa, 30);
         EXPECT_EQ(b.eDcv[0].sea, 30);
       }},
  });
}

TEST(SfcFeatures, AttributeCodeRepairs) {
  // 3 layers, 16 colours, 16 line types, 10 widths, 2 fonts.
  RunCases({
      {"codes in range", Feature(u"line_feature", {u"3", u"16", u"16", u"10", u"0", u"0", u"1", u"1"}),
       [](const auto& b) { ExpectFields(b.eLin.at(0), {{"lay", 3}, {"col", 16}, {"ltp", 16}, {"wid", 10}}); }},
      {"codes out of range", Feature(u"line_feature", {u"4", u"17", u"17", u"11", u"0", u"0", u"1", u"1"}),
       [](const auto& b) { ExpectFields(b.eLin.at(0), {{"lay", 1}, {"col", 1}, {"ltp", 1}, {"wid", 1}}); }},
      {"codes zero", Feature(u"line_feature", {u"0", u"0", u"0", u"0", u"0", u"0", u"1", u"1"}),
       [](const auto& b) { ExpectFields(b.eLin.at(0), {{"lay", 1}, {"col", 1}, {"ltp", 1}, {"wid", 1}}); }},
      {"placement on layer 0", Feature(u"sfig_locate_feature", {u"0", u"\\'A\\'", u"0", u"0", u"0", u"1", u"1"}),
       [](const auto& b) { ExpectFields(b.eBlk.at(0), {{"lay", 0}}); }},
      {"placement on layer -1", Feature(u"sfig_locate_feature", {u"-1", u"\\'A\\'", u"0", u"0", u"0", u"1", u"1"}),
       [](const auto& b) { ExpectFields(b.eBlk.at(0), {{"lay", 0}}); }},
      {"placement on layer 4", Feature(u"sfig_locate_feature", {u"4", u"\\'A\\'", u"0", u"0", u"-30", u"0", u"2"}),
       [](const auto& b) { ExpectFields(b.eBlk.at(0), {{"lay", 0}, {"ang", 330}, {"scx", 1e-10}, {"scy", 2}}); }},
      {"integer written as real", Feature(u"line_feature", {u"2.0", u"2", u"2", u"2", u"0", u"0", u"1", u"1"}),
       [](const auto& b) { ExpectFields(b.eLin.at(0), {{"lay", 1}, {"col", 2}}); }},
  });
}

TEST(SfcFeatures, GeometryRepairs) {
  RunCases({
      {"arc direction and radius", Feature(u"arc_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"0", u"2", u"-90", u"720.5"}),
       [](const auto& b) { ExpectFields(b.eArc.at(0), {{"rad", 1e-10}, {"dir", 0}, {"san", 270}, {"ean", 0.5}}); }},
      {"arc clockwise", Feature(u"arc_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"5", u"1", u"0", u"90"}),
       [](const auto& b) { ExpectFields(b.eArc.at(0), {{"rad", 5}, {"dir", 1}}); }},
      {"huge angle", Feature(u"arc_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"5", u"1", u"999999990", u"1e300"}),
       [](const auto& b) { ASSERT_EQ(b.eArc.size(), 1u); EXPECT_LT(b.eArc[0].san, 360); EXPECT_GE(b.eArc[0].ean, 0); }},
      {"marker code 0", Feature(u"point_marker_feature", {u"1", u"1", u"0", u"0", u"0", u"0", u"0"}),
       [](const auto& b) { ExpectFields(b.eTen.at(0), {{"cod", 3}, {"scl", 1e-10}}); }},
      {"marker code 8", Feature(u"point_marker_feature", {u"1", u"1", u"0", u"0", u"8", u"0", u"2"}),
       [](const auto& b) { ExpectFields(b.eTen.at(0), {{"cod", 3}, {"scl", 2}}); }},
      {"marker code 7", Feature(u"point_marker_feature", {u"1", u"1", u"0", u"0", u"7", u"0", u"1"}),
       [](const auto& b) { ExpectFields(b.eTen.at(0), {{"cod", 7}}); }},
      {"ellipse sizes", Feature(u"ellipse_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"-1", u"0", u"-45"}),
       [](const auto& b) { ExpectFields(b.eEll.at(0), {{"xrd", 1e-10}, {"yrd", 1e-10}, {"ran", 315}}); }},
      {"spline closed flag", Feature(u"spline_feature", {u"1", u"1", u"1", u"1", u"2", u"2", u"(0,1)", u"(0,1)"}),
       [](const auto& b) { ExpectFields(b.eSpl.at(0), {{"opc", 1}, {"num", 2}}); }},
      {"clothoid direction", Feature(u"clothoid_feature", {u"1", u"1", u"1", u"1", u"0", u"0", u"0", u"5", u"0", u"0", u"10"}),
       [](const auto& b) { ExpectFields(b.eClo.at(0), {{"par", 1e-10}, {"dir", 0}, {"sln", 1e-10}, {"eln", 10}}); }},
      {"polyline declaring 3 listing 2", Feature(u"polyline_feature", {u"1", u"1", u"1", u"1", u"3", u"(1,2)", u"(5,6,7,8)"}),
       [](const auto& b) {
         ASSERT_EQ(b.ePln.size(), 1u);
         EXPECT_EQ(b.ePln[0].num, 3);
         EXPECT_EQ(b.ePln[0].px, (std::vector<double>{1, 2, 0}));
         EXPECT_EQ(b.ePln[0].py, (std::vector<double>{5, 6, 7}));
       }},
      {"polyline with a huge count", Feature(u"polyline_feature", {u"1", u"1", u"1", u"1", u"2000000000", u"(1,2)", u"(5,6)"}),
       [](const auto& b) {
         ASSERT_EQ(b.ePln.size(), 1u);
         EXPECT_LT(b.ePln[0].num, 100);
         EXPECT_EQ(b.ePln[0].px.size(), static_cast<std::size_t>(b.ePln[0].num));
         EXPECT_EQ(b.ePln[0].py.size(), static_cast<std::size_t>(b.ePln[0].num));
       }},
      {"balloon radius as read", Positional(u"balloon_feature", 24, {{5, u"2"}, {6, u"(1,2)"}, {7, u"(3,4)"}, {10, u"-5"}, {15, u"\\'T\\'"}}),
       [](const auto& b) { ExpectFields(b.eBal.at(0), {{"rad", -5}}); }},
  });
}

std::u16string TextStatement(std::u16string_view text, std::u16string_view spc, std::u16string_view sla,
                             std::u16string_view bpt, std::u16string_view dir, std::u16string_view fon = u"1") {
  return Feature(u"text_string_feature", {u"1", u"1", fon, std::u16string(u"\\'") + std::u16string(text) + u"\\'",
                                          u"0", u"0", u"0", u"-2", spc, u"370", sla, bpt, dir});
}

TEST(SfcFeatures, TextBlockRepairs) {
  RunCases({
      {"text in range", TextStatement(u"A", u"0.5", u"85", u"9", u"2", u"2"),
       [](const auto& b) {
         ExpectFields(b.eTxt.at(0), {{"fon", 2}, {"txh", 1e-10}, {"txw", 1e-10}, {"spc", 0.5},
                                     {"ang", 10}, {"sla", 85}, {"bpt", 9}, {"dir", 2}});
       }},
      {"text out of range", TextStatement(u" A ", u"0.00000000001", u"85.5", u"0", u"3", u"3"),
       [](const auto& b) {
         ExpectFields(b.eTxt.at(0), {{"fon", 1}, {"spc", 0}, {"sla", 0}, {"bpt", 1}, {"dir", 1}});
         EXPECT_EQ(b.eTxt.at(0).str, u" A ");  // kept with its blanks
       }},
      {"negative slant", TextStatement(u"A", u"0", u"-85.5", u"10", u"1"),
       [](const auto& b) { ExpectFields(b.eTxt.at(0), {{"sla", 0}, {"bpt", 1}}); }},
      {"linear dimension with blank text", Positional(u"linear_dim_feature", 44, {{33, u"1"}, {35, u"\\'\u3000\\'"}}),
       [](const auto& b) {
         ASSERT_EQ(b.eDln.size(), 1u);
         EXPECT_EQ(b.eDln[0].fl3, 0);
         EXPECT_TRUE(b.eDln[0].str.empty());
       }},
      {"radius dimension with blank text", Positional(u"radius_dim_feature", 25, {{14, u"1"}, {16, u"\\' \\'"}}),
       [](const auto& b) { ExpectFields(b.eDra.at(0), {{"flg", 0}}); }},
      {"leader with blank text", Positional(u"label_feature", 21, {{5, u"2"}, {6, u"(1,2)"}, {7, u"(3,4)"}, {8, u"0"}, {9, u"0"}, {12, u"\\'\\'"}}),
       [](const auto& b) { ExpectFields(b.eLdr.at(0), {{"flg", 0}, {"arc", 9}, {"arr", 1e-10}}); }},
      {"dimension text flag 0 kept", Positional(u"diameter_dim_feature", 30, {{19, u"0"}, {21, u"\\'X\\'"}}),
       [](const auto& b) { ExpectFields(b.eDdi.at(0), {{"flg", 0}}); }},
  });
}

std::u16string HatchingStatement(std::u16string_view count,
                                 std::initializer_list<std::u16string_view> patterns,
                                 std::u16string_view tail) {
  std::u16string s = u"fill_area_style_hatching_feature('2','" + std::u16string(count) + u"'";
  for (std::u16string_view p : patterns) s += u",'" + std::u16string(p) + u"'";
  return s + u"," + std::u16string(tail) + u")";
}

TEST(SfcFeatures, HatchRepairsAndBoundaries) {
  RunCases({
      {"hatching of two patterns", HatchingStatement(u"2", {u"(2,3,4,1.5,2.5,3,-90)", u"(5,1,1,0,0,6,45)"}, u"'3','1','(4)'"),
       [](const auto& b) {
         ASSERT_EQ(b.eHa2.size(), 1u);
         const TSXFDataHatch2Field& h = b.eHa2[0];
         EXPECT_EQ(h.hnm, 2);
         EXPECT_EQ(h.col, (std::array<int32_t, 4>{2, 5, 1, 1}));
         EXPECT_EQ(h.ltp, (std::array<int32_t, 4>{3, 1, 1, 1}));
         EXPECT_EQ(h.wid, (std::array<int32_t, 4>{4, 1, 1, 1}));
         EXPECT_EQ(h.px, (std::array<double, 4>{1.5, 0, 0, 0}));
         EXPECT_EQ(h.spc, (std::array<double, 4>{3, 6, 0, 0}));
         EXPECT_EQ(h.ang, (std::array<double, 4>{270, 45, 0, 0}));
         EXPECT_EQ(h.oid, 3);
         EXPECT_EQ(h.iid, (std::vector<int32_t>{4}));
       }},
      {"hatching announcing six patterns", HatchingStatement(u"6", {u"(1,1,1,0,0,1,0)", u"(2,1,1,0,0,1,0)", u"(3,1,1,0,0,1,0)", u"(4,1,1,0,0,1,0)", u"(5,1,1,0,0,1,0)", u"(6,1,1,0,0,1,0)"}, u"'7','2','(8,9)'"),
       [](const auto& b) {
         ASSERT_EQ(b.eHa2.size(), 1u);
         EXPECT_EQ(b.eHa2[0].hnm, 4);
         EXPECT_EQ(b.eHa2[0].col, (std::array<int32_t, 4>{1, 2, 3, 4}));
         EXPECT_EQ(b.eHa2[0].oid, 7);  // read from its own place after the surplus lists
         EXPECT_EQ(b.eHa2[0].iid, (std::vector<int32_t>{8, 9}));
       }},
      {"hatching announcing no pattern", HatchingStatement(u"0", {}, u"'0','0','()'"),
       [](const auto& b) {
         ASSERT_EQ(b.eHa2.size(), 1u);
         EXPECT_EQ(b.eHa2[0].hnm, 1);
         EXPECT_EQ(b.eHa2[0].col[0], 1);
         EXPECT_EQ(b.eHa2[0].spc[0], 0);
         EXPECT_EQ(b.eHa2[0].oid, 1);
       }},
      {"hatching announcing a billion patterns", HatchingStatement(u"1000000000", {u"(2,1,1,0,0,1,0)"}, u"'5','0','()'"),
       [](const auto& b) { ASSERT_EQ(b.eHa2.size(), 1u); EXPECT_EQ(b.eHa2[0].hnm, 4); }},
      {"solid fill of boundary 0", Feature(u"fill_area_style_colour_feature", {u"1", u"20", u"0", u"3", u"(2,x)"}),
       [](const auto& b) {
         ASSERT_EQ(b.eHa1.size(), 1u);
         EXPECT_EQ(b.eHa1[0].oid, 1);
         EXPECT_EQ(b.eHa1[0].col, 1);
         EXPECT_EQ(b.eHa1[0].iid, (std::vector<int32_t>{2, 0, 0}));
       }},
      {"external hatch keeps unknown curve numbers", Feature(u"externally_defined_hatch_feature", {u"1", u"\\'H\\'", u"99", u"-2", u"(5)"}),
       [](const auto& b) {
         ASSERT_EQ(b.eHa0.size(), 1u);
         EXPECT_EQ(b.eHa0[0].oid, 99);
         EXPECT_EQ(b.eHa0[0].num, 0);
         EXPECT_TRUE(b.eHa0[0].iid.empty());
       }},
  });
}

}  // namespace
}  // namespace tesmar
