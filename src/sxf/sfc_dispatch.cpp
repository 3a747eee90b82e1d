// Dispatch of a statement to its handler by the feature keyword it contains.
// The search is for a substring of the blank-free lower-case statement, so
// the order of each table decides: longer names that contain shorter ones
// ("polyline_feature(" contains "line_feature(") come first.
#include <array>

#include "sxf/sfc_dispatch.h"

#include "sxf/sfc_line_keys.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

using Handler = void (TSXFmodel::*)(int id, int k, std::u16string_view s);

// Pairs a keyword with the member it dispatches to. The handler gets the statement's id, the
// position of the first "(" in the whole statement (-1 when there is none) and the statement
// itself.
struct FeatureKeyword {
  std::u16string_view keyword;
  Handler handler;
};

// A keyword's position in this array is the key that FindFeatureKeys returns and ReadTableFeature
// takes. The keys found in the first pass are used again in the second, so both passes must index
// this same order.
constexpr std::array<FeatureKeyword, 7> kTableFeatures = {{
    {u"layer_feature(", &TSXFmodel::LoadSFC_SetDataSubLayer},
    {u"pre_defined_colour_feature(", &TSXFmodel::LoadSFC_SetDataSubColor1},
    {u"user_defined_colour_feature(", &TSXFmodel::LoadSFC_SetDataSubColor2},
    {u"pre_defined_font_feature(", &TSXFmodel::LoadSFC_SetDataSubLtype1},
    {u"user_defined_font_feature(", &TSXFmodel::LoadSFC_SetDataSubLtype2},
    {u"width_feature(", &TSXFmodel::LoadSFC_SetDataSubWidth},
    {u"text_font_feature(", &TSXFmodel::LoadSFC_SetDataSubFont},
}};

// "spline_feature(" and "ellipse_arc_feature(" also contain shorter names, "line_feature(" and
// "arc_feature(", and stand above them. A new keyword that contains an existing one must likewise
// go above it.
constexpr std::array<FeatureKeyword, 26> kEntityFeatures = {{
    {u"point_marker_feature(", &TSXFmodel::LoadSFC_SetDataTen},
    {u"polyline_feature(", &TSXFmodel::LoadSFC_SetDataPolyline},
    {u"spline_feature(", &TSXFmodel::LoadSFC_SetDataSpline},
    {u"line_feature(", &TSXFmodel::LoadSFC_SetDataLine},
    {u"ellipse_arc_feature(", &TSXFmodel::LoadSFC_SetDataElliArc},
    {u"circle_feature(", &TSXFmodel::LoadSFC_SetDataCircle},
    {u"arc_feature(", &TSXFmodel::LoadSFC_SetDataArc},
    {u"ellipse_feature(", &TSXFmodel::LoadSFC_SetDataEllipse},
    {u"text_string_feature(", &TSXFmodel::LoadSFC_SetDataText},
    {u"clothoid_feature(", &TSXFmodel::LoadSFC_SetDataClothoid},
    {u"sfig_locate_feature(", &TSXFmodel::LoadSFC_SetDataBlock},
    {u"externally_defined_symbol_feature(", &TSXFmodel::LoadSFC_SetDataSymbol},
    {u"linear_dim_feature(", &TSXFmodel::LoadSFC_SetDataDimLinear},
    {u"curve_dim_feature(", &TSXFmodel::LoadSFC_SetDataDimCurve},
    {u"angular_dim_feature(", &TSXFmodel::LoadSFC_SetDataDimAngle},
    {u"radius_dim_feature(", &TSXFmodel::LoadSFC_SetDataDimRadius},
    {u"diameter_dim_feature(", &TSXFmodel::LoadSFC_SetDataDimDiameter},
    {u"label_feature(", &TSXFmodel::LoadSFC_SetDataLeader},
    {u"balloon_feature(", &TSXFmodel::LoadSFC_SetDataBalloon},
    {u"externally_defined_hatch_feature(", &TSXFmodel::LoadSFC_SetDataHatch0},
    {u"fill_area_style_colour_feature(", &TSXFmodel::LoadSFC_SetDataHatch1},
    {u"fill_area_style_hatching_feature(", &TSXFmodel::LoadSFC_SetDataHatch2},
    {u"fill_area_style_tiles_feature(", &TSXFmodel::LoadSFC_SetDataHatch3},
    {u"composite_curve_org_feature(", &TSXFmodel::LoadSFC_SetDataCurveDef},
    {u"sfig_org_feature(", &TSXFmodel::LoadSFC_SetDataBlockDef},
    {u"drawing_sheet_feature(", &TSXFmodel::LoadSFC_SetDataSheet},
}};

// Runs at compile time. The result holds views of the same string literals as the table, so no
// text is copied.
template <std::size_t N>
constexpr std::array<std::u16string_view, N> KeywordsOf(const std::array<FeatureKeyword, N>& table) {
  std::array<std::u16string_view, N> keywords{};
  for (std::size_t i = 0; i < N; ++i) keywords[i] = table[i].keyword;
  return keywords;
}

// These tie the arrays to the header's counts, which callers compare keys against to tell whether
// a key names a feature.
static_assert(kTableFeatures.size() == kSfcTableFeatureCount);
static_assert(kEntityFeatures.size() == kSfcEntityFeatureCount);
constexpr auto kTableKeywords = KeywordsOf(kTableFeatures);
constexpr auto kEntityKeywords = KeywordsOf(kEntityFeatures);

// Checked at compile time against the form of the searched text: blank-free and lower case. A
// keyword holding a capital, a non-ASCII unit, a blank or a control character could never match.
// For example, "Layer_feature(" fails at 'L'.
template <std::size_t N>
constexpr bool LowerCaseEndingInParenthesis(const std::array<std::u16string_view, N>& keywords) {
  for (std::u16string_view k : keywords) {
    if (k.empty() || k.back() != u'(') return false;
    for (char16_t c : k) {
      if (c >= 0x80 || (c >= u'A' && c <= u'Z') || c <= u' ') return false;
    }
  }
  return true;
}
static_assert(LowerCaseEndingInParenthesis(kTableKeywords) &&
              LowerCaseEndingInParenthesis(kEntityKeywords));

// Built once during static initialisation. The single sets serve the one-statement entry points;
// the combined one lets FindFeatureKeys find both keys in a single search.
const SfcKeywordSet kTableKeywordSet({kTableKeywords});
const SfcKeywordSet kEntityKeywordSet({kEntityKeywords});
const SfcKeywordSet kBothKeywordSets({kTableKeywords, kEntityKeywords});

std::size_t FindFirstIn(const SfcKeywordSet& set, std::u16string_view s) {
  std::size_t found = 0;
  // A one-slot span asks for the key of this one set only.
  set.FindFirst(s, std::span(&found, 1));
  return found;
}

// The handler is called only for a key below N.
template <std::size_t N>
void Dispatch(TSXFmodel& model, int id, std::u16string_view s,
              const std::array<FeatureKeyword, N>& table, std::size_t found) {
  if (found >= N) return;
  const std::size_t open = s.find(u'(');
  // For s = "layer_feature('a')" the first "(" is at 13, so k = 13. With no "(" at all, k is -1,
  // and ParamsAfter turns that into empty parameters for the entity handlers.
  const int k = open == std::u16string_view::npos ? -1 : static_cast<int>(open);
  (model.*table[found].handler)(id, k, s);
}

}  // namespace

SfcFeatureKeys FindFeatureKeys(std::u16string_view statement) {
  std::array<std::size_t, 2> found{};
  // Slot 0 gets the table key and slot 1 the entity key, following the order of the arrays given
  // to kBothKeywordSets.
  kBothKeywordSets.FindFirst(statement, found);
  return {found[0], found[1]};
}

void ReadTableFeature(TSXFmodel& model, int id, std::u16string_view statement, std::size_t table) {
  Dispatch(model, id, statement, kTableFeatures, table);
}

void ReadEntityFeature(TSXFmodel& model, int id, std::u16string_view statement,
                       std::size_t entity) {
  // Once PaperFlag is set, no entity statement is dispatched, including a further
  // "drawing_sheet_feature(". Only statements that name an entity feature are counted as left out.
  if (model.PaperFlag) {
    if (entity < kSfcEntityFeatureCount) model.leftOut.Add(LeftOutKind::kAfterDrawingSheet);
    return;
  }
  Dispatch(model, id, statement, kEntityFeatures, entity);
}

// Searches per statement, for reading without keys kept from a first pass.
void TSXFmodel::LoadSFC_SetDataSub1(int id, std::u16string_view s) {
  ReadTableFeature(*this, id, s, FindFirstIn(kTableKeywordSet, s));
}

void TSXFmodel::LoadSFC_SetDataSub2(int id, std::u16string_view s) {
  // Returns before the search, so unlike ReadEntityFeature it adds no left-out entry.
  if (PaperFlag) return;
  ReadEntityFeature(*this, id, s, FindFirstIn(kEntityKeywordSet, s));
}

}  // namespace tesmar
