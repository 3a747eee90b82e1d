// Field tables of the entity records: name, member and repair rule of every
// field in declaration order, which is also the order of the parameters in
// the file. One table drives reading, repairing and dumping a record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "sxf/sxf_records.h"

namespace tesmar {

// How a field is repaired after reading (rules shared by all features).
enum class SxfRepair : uint8_t {
  // The field is stored as read.
  kNone,
  // Layer 0 and out-of-range codes become 1; kBlockLayer differs only in keeping 0.
  kLayer,          // below 1 or above LayerN: 1
  kBlockLayer,     // below 0 or above LayerN: 0
  kColor,          // below 1 or above ColorN: 1
  kLtype,          // below 1 or above LtypeN: 1
  kWidth,          // below 1 or above WidthN: 1
  kFont,           // below 1 or above FontN: 1
  // Whole turns are added or taken away: -90 becomes 270, 360 becomes 0 and 725 becomes 5.
  kAngle,          // normalised into [0, 360)
  // Zero and negative values also become 1e-10, so a radius of -3 is stored as 1e-10.
  kMinSize,        // below 1e-10: 1e-10
  // Only an exact 1 survives: 2 and -1 both become 0.
  kDirection,      // 1 stays 1, anything else 0
  // -1 and 2 both become 1, so after repair a flag is always 0 or 1.
  kFlag,           // anything but 0: 1
  kMarker,         // outside 1..7: 3
  kArrowKind,      // outside 1..11: 9
  kArrowPresence,  // outside 0..2: 0
  kOuterBoundary,  // below 1: 1
  // The lists after the count are sized by the repaired value, so num -3 leaves px and py empty.
  kCount,          // count of the lists after it; below 0: 0 (applied while reading)
  // Unlike kMinSize, the fallback is 0 rather than 1e-10: a spacing of 1e-12 or -2 is stored as 0.
  kTextSpacing,    // below 1e-10: 0
  // Out-of-range slants are reset, not clamped: 90 becomes 0, not 85.
  kSlant,          // outside -85..85: 0
  kBasePoint,      // outside 1..9: 1
  // 0 and 3 both become 1, horizontal writing; only 2, vertical, is kept.
  kWriting,        // anything but 2: 1
};

// Pointer to one member of R. Each alternative is a distinct member type, so the alternative the
// variant holds tells a consumer how to parse, repair or dump the field. The two array
// alternatives serve the four pattern slots of TSXFDataHatch2Field.
template <class R>
using SxfMember = std::variant<int32_t R::*, double R::*, std::u16string R::*,
                               std::vector<double> R::*, std::vector<int32_t> R::*,
                               std::array<int32_t, kHatchPatternSlots> R::*,
                               std::array<double, kHatchPatternSlots> R::*>;

// One parameter of a record. repair defaults to kNone, so a two-part entry such as {"px", &R::px}
// is stored as read.
template <class R>
struct SxfField {
  // Parameter name. Every table here uses the member's own name, and TESMAR_SXF_TEXT_BLOCK builds
  // the point's names by stringising X and Y.
  const char* name;
  SxfMember<R> member;
  SxfRepair repair = SxfRepair::kNone;
};

// Left undefined: naming kFields for a record that has no TESMAR_SXF_FIELDS specialisation is a
// compile error.
template <class R>
struct SxfRecordFields;  // specialised below: static constexpr array kFields

// The alias using R = Record is what lets the shorthand macros write &R::lay. std::to_array takes
// its length from the entries, so each table has exactly as many fields as are listed, in that
// order. The entries are passed as __VA_ARGS__ because their braces contain commas.
#define TESMAR_SXF_FIELDS(Record, ...)                   \
  template <>                                            \
  struct SxfRecordFields<Record> {                       \
    using R = Record;                                    \
    static constexpr auto kFields = std::to_array<SxfField<Record>>({__VA_ARGS__}); \
  }

// Attribute codes that open most records.
#define TESMAR_SXF_LCLW                                                              \
  {"lay", &R::lay, SxfRepair::kLayer}, {"col", &R::col, SxfRepair::kColor},          \
      {"ltp", &R::ltp, SxfRepair::kLtype}, {"wid", &R::wid, SxfRepair::kWidth}

// The text block that closes texts, dimensions, leaders and balloons; px/py
// or tx/ty name its reference point.
#define TESMAR_SXF_TEXT_BLOCK(X, Y)                                                      \
  {"fon", &R::fon, SxfRepair::kFont}, {"str", &R::str}, {#X, &R::X}, {#Y, &R::Y},       \
      {"txh", &R::txh, SxfRepair::kMinSize}, {"txw", &R::txw, SxfRepair::kMinSize},      \
      {"spc", &R::spc, SxfRepair::kTextSpacing}, {"ang", &R::ang, SxfRepair::kAngle},    \
      {"sla", &R::sla, SxfRepair::kSlant}, {"bpt", &R::bpt, SxfRepair::kBasePoint},      \
      {"dir", &R::dir, SxfRepair::kWriting}

// Extension lines, arrows and text flag shared by linear, curve and angular dimensions.
#define TESMAR_SXF_DIM_MIDDLE                                                               \
  {"fl1", &R::fl1, SxfRepair::kFlag}, {"h1x0", &R::h1x0}, {"h1y0", &R::h1y0},               \
      {"h1x1", &R::h1x1}, {"h1y1", &R::h1y1}, {"h1x2", &R::h1x2}, {"h1y2", &R::h1y2},       \
      {"fl2", &R::fl2, SxfRepair::kFlag}, {"h2x0", &R::h2x0}, {"h2y0", &R::h2y0},           \
      {"h2x1", &R::h2x1}, {"h2y1", &R::h2y1}, {"h2x2", &R::h2x2}, {"h2y2", &R::h2y2},       \
      {"ar1c", &R::ar1c, SxfRepair::kArrowKind}, {"ar1d", &R::ar1d, SxfRepair::kArrowPresence}, \
      {"ar1x", &R::ar1x}, {"ar1y", &R::ar1y}, {"ar1r", &R::ar1r, SxfRepair::kMinSize},      \
      {"ar2c", &R::ar2c, SxfRepair::kArrowKind}, {"ar2d", &R::ar2d, SxfRepair::kArrowPresence}, \
      {"ar2x", &R::ar2x}, {"ar2y", &R::ar2y}, {"ar2r", &R::ar2r, SxfRepair::kMinSize},      \
      {"fl3", &R::fl3, SxfRepair::kFlag}

// Closes every hatch record with the outer boundary, the count and the inner boundaries. An oid of
// 0 or below becomes curve 1, that is EntCrvDef[0]; iid entries are kept as read.
#define TESMAR_SXF_BOUNDARIES                                                      \
  {"oid", &R::oid, SxfRepair::kOuterBoundary}, {"num", &R::num, SxfRepair::kCount}, \
      {"iid", &R::iid}

// A marker has no line type or width, so the attribute pair is written out instead of using
// TESMAR_SXF_LCLW. A marker code of 0 becomes 3.
TESMAR_SXF_FIELDS(TSXFDataTenField, {"lay", &R::lay, SxfRepair::kLayer},
                  {"col", &R::col, SxfRepair::kColor}, {"px", &R::px}, {"py", &R::py},
                  {"cod", &R::cod, SxfRepair::kMarker}, {"ang", &R::ang, SxfRepair::kAngle},
                  {"scl", &R::scl, SxfRepair::kMinSize});

// Eight fields: the four attribute codes, then the two end points.
TESMAR_SXF_FIELDS(TSXFDataLineField, TESMAR_SXF_LCLW, {"px1", &R::px1}, {"py1", &R::py1},
                  {"px2", &R::px2}, {"py2", &R::py2});

// num comes before the lists it counts, so with num 3, px and py are each read as three values.
TESMAR_SXF_FIELDS(TSXFDataPolylineField, TESMAR_SXF_LCLW, {"num", &R::num, SxfRepair::kCount},
                  {"px", &R::px}, {"py", &R::py});

// A radius of 0 is stored as 1e-10, so the circle is kept.
TESMAR_SXF_FIELDS(TSXFDataCircleField, TESMAR_SXF_LCLW, {"px", &R::px}, {"py", &R::py},
                  {"rad", &R::rad, SxfRepair::kMinSize});

// dir is forced to 0 or 1 and both angles are normalised, so a san of -45 is stored as 315.
TESMAR_SXF_FIELDS(TSXFDataArcField, TESMAR_SXF_LCLW, {"px", &R::px}, {"py", &R::py},
                  {"rad", &R::rad, SxfRepair::kMinSize}, {"dir", &R::dir, SxfRepair::kDirection},
                  {"san", &R::san, SxfRepair::kAngle}, {"ean", &R::ean, SxfRepair::kAngle});

// ran is normalised like any angle; the two radii get the 1e-10 floor.
TESMAR_SXF_FIELDS(TSXFDataEllipseField, TESMAR_SXF_LCLW, {"px", &R::px}, {"py", &R::py},
                  {"xrd", &R::xrd, SxfRepair::kMinSize}, {"yrd", &R::yrd, SxfRepair::kMinSize},
                  {"ran", &R::ran, SxfRepair::kAngle});

// The field order differs from the arc's: dir comes before the rotation ran, and both end angles
// come last.
TESMAR_SXF_FIELDS(TSXFDataElliArcField, TESMAR_SXF_LCLW, {"px", &R::px}, {"py", &R::py},
                  {"xrd", &R::xrd, SxfRepair::kMinSize}, {"yrd", &R::yrd, SxfRepair::kMinSize},
                  {"dir", &R::dir, SxfRepair::kDirection}, {"ran", &R::ran, SxfRepair::kAngle},
                  {"san", &R::san, SxfRepair::kAngle}, {"ean", &R::ean, SxfRepair::kAngle});

// Texts carry no line type or width; the text block's reference point is px, py.
TESMAR_SXF_FIELDS(TSXFDataTextField, {"lay", &R::lay, SxfRepair::kLayer},
                  {"col", &R::col, SxfRepair::kColor}, TESMAR_SXF_TEXT_BLOCK(px, py));

// opc goes through kFlag, so any non-zero value, 2 for instance, marks the spline closed.
TESMAR_SXF_FIELDS(TSXFDataSplineField, TESMAR_SXF_LCLW, {"opc", &R::opc, SxfRepair::kFlag},
                  {"num", &R::num, SxfRepair::kCount}, {"px", &R::px}, {"py", &R::py});

// par, sln and eln all have the 1e-10 floor, so a start length of 0 is stored as 1e-10.
TESMAR_SXF_FIELDS(TSXFDataClothoidField, TESMAR_SXF_LCLW, {"px", &R::px}, {"py", &R::py},
                  {"par", &R::par, SxfRepair::kMinSize}, {"dir", &R::dir, SxfRepair::kDirection},
                  {"ang", &R::ang, SxfRepair::kAngle}, {"sln", &R::sln, SxfRepair::kMinSize},
                  {"eln", &R::eln, SxfRepair::kMinSize});

// kBlockLayer keeps layer 0 here. Zero scales become 1e-10, and nam is kept as read.
TESMAR_SXF_FIELDS(TSXFDataBlockField, {"lay", &R::lay, SxfRepair::kBlockLayer}, {"nam", &R::nam},
                  {"px", &R::px}, {"py", &R::py}, {"ang", &R::ang, SxfRepair::kAngle},
                  {"scx", &R::scx, SxfRepair::kMinSize}, {"scy", &R::scy, SxfRepair::kMinSize});

// cof sits between lay and col; col is repaired whatever value cof holds.
TESMAR_SXF_FIELDS(TSXFDataSymbolField, {"lay", &R::lay, SxfRepair::kLayer},
                  {"cof", &R::cof, SxfRepair::kFlag}, {"col", &R::col, SxfRepair::kColor},
                  {"nam", &R::nam}, {"px", &R::px}, {"py", &R::py},
                  {"ang", &R::ang, SxfRepair::kAngle}, {"scl", &R::scl, SxfRepair::kMinSize});

// Forty-four fields: the four attribute codes, the two measured points, the 25 shared dimension
// fields and the 11 fields of the text block.
TESMAR_SXF_FIELDS(TSXFDataDimLinearField, TESMAR_SXF_LCLW, {"sx1", &R::sx1}, {"sy1", &R::sy1},
                  {"sx2", &R::sx2}, {"sy2", &R::sy2}, TESMAR_SXF_DIM_MIDDLE,
                  TESMAR_SXF_TEXT_BLOCK(tx, ty));

// This one table serves both curve and angular dimensions, since both are kept as
// TSXFDataDimCurveField in eDcv and eDan. ssa and sea are normalised like any angle.
TESMAR_SXF_FIELDS(TSXFDataDimCurveField, TESMAR_SXF_LCLW, {"sx", &R::sx}, {"sy", &R::sy},
                  {"srd", &R::srd, SxfRepair::kMinSize}, {"ssa", &R::ssa, SxfRepair::kAngle},
                  {"sea", &R::sea, SxfRepair::kAngle}, TESMAR_SXF_DIM_MIDDLE,
                  TESMAR_SXF_TEXT_BLOCK(tx, ty));

// One arrow and no extension lines: the arrow's kind, presence, position and size, then flg, then
// the text block.
TESMAR_SXF_FIELDS(TSXFDataDimRadiusField, TESMAR_SXF_LCLW, {"sx1", &R::sx1}, {"sy1", &R::sy1},
                  {"sx2", &R::sx2}, {"sy2", &R::sy2}, {"arc", &R::arc, SxfRepair::kArrowKind},
                  {"ard", &R::ard, SxfRepair::kArrowPresence}, {"arx", &R::arx},
                  {"ary", &R::ary}, {"arr", &R::arr, SxfRepair::kMinSize},
                  {"flg", &R::flg, SxfRepair::kFlag}, TESMAR_SXF_TEXT_BLOCK(tx, ty));

// Two arrows but no extension lines and no fl3; flg follows the second arrow.
TESMAR_SXF_FIELDS(TSXFDataDimDiameterField, TESMAR_SXF_LCLW, {"sx1", &R::sx1},
                  {"sy1", &R::sy1}, {"sx2", &R::sx2}, {"sy2", &R::sy2},
                  {"ar1c", &R::ar1c, SxfRepair::kArrowKind},
                  {"ar1d", &R::ar1d, SxfRepair::kArrowPresence}, {"ar1x", &R::ar1x},
                  {"ar1y", &R::ar1y}, {"ar1r", &R::ar1r, SxfRepair::kMinSize},
                  {"ar2c", &R::ar2c, SxfRepair::kArrowKind},
                  {"ar2d", &R::ar2d, SxfRepair::kArrowPresence}, {"ar2x", &R::ar2x},
                  {"ar2y", &R::ar2y}, {"ar2r", &R::ar2r, SxfRepair::kMinSize},
                  {"flg", &R::flg, SxfRepair::kFlag}, TESMAR_SXF_TEXT_BLOCK(tx, ty));

// The leader's single arrow has a kind and a size but no presence code, so only arc and arr are
// repaired; an arc of 0 becomes 9.
TESMAR_SXF_FIELDS(TSXFDataLeaderField, TESMAR_SXF_LCLW, {"num", &R::num, SxfRepair::kCount},
                  {"px", &R::px}, {"py", &R::py}, {"arc", &R::arc, SxfRepair::kArrowKind},
                  {"arr", &R::arr, SxfRepair::kMinSize}, {"flg", &R::flg, SxfRepair::kFlag},
                  TESMAR_SXF_TEXT_BLOCK(tx, ty));

// The balloon's radius is stored as read.
TESMAR_SXF_FIELDS(TSXFDataBalloonField, TESMAR_SXF_LCLW, {"num", &R::num, SxfRepair::kCount},
                  {"px", &R::px}, {"py", &R::py}, {"cx", &R::cx}, {"cy", &R::cy},
                  {"rad", &R::rad}, {"arc", &R::arc, SxfRepair::kArrowKind},
                  {"arr", &R::arr, SxfRepair::kMinSize}, {"flg", &R::flg, SxfRepair::kFlag},
                  TESMAR_SXF_TEXT_BLOCK(tx, ty));

// nam is stored as read; only the layer and the outer boundary are repaired.
TESMAR_SXF_FIELDS(TSXFDataHatch0Field, {"lay", &R::lay, SxfRepair::kLayer}, {"nam", &R::nam},
                  TESMAR_SXF_BOUNDARIES);

// Same as hatch 0, but with a colour code in place of the name.
TESMAR_SXF_FIELDS(TSXFDataHatch1Field, {"lay", &R::lay, SxfRepair::kLayer},
                  {"col", &R::col, SxfRepair::kColor}, TESMAR_SXF_BOUNDARIES);

// Read by hand (pattern lists); the table serves repairs of lay/oid and the dump.
TESMAR_SXF_FIELDS(TSXFDataHatch2Field, {"lay", &R::lay, SxfRepair::kLayer}, {"hnm", &R::hnm},
                  {"col", &R::col}, {"ltp", &R::ltp}, {"wid", &R::wid}, {"px", &R::px},
                  {"py", &R::py}, {"spc", &R::spc}, {"ang", &R::ang}, TESMAR_SXF_BOUNDARIES);

// The pattern vector angles v1a, v2a are stored as read.
TESMAR_SXF_FIELDS(TSXFDataHatch3Field, {"lay", &R::lay, SxfRepair::kLayer}, {"nam", &R::nam},
                  {"col", &R::col, SxfRepair::kColor}, {"px", &R::px}, {"py", &R::py},
                  {"v1s", &R::v1s, SxfRepair::kMinSize}, {"v1a", &R::v1a},
                  {"v2s", &R::v2s, SxfRepair::kMinSize}, {"v2a", &R::v2a},
                  {"scx", &R::scx, SxfRepair::kMinSize}, {"scy", &R::scy, SxfRepair::kMinSize},
                  {"ang", &R::ang, SxfRepair::kAngle}, TESMAR_SXF_BOUNDARIES);

#undef TESMAR_SXF_BOUNDARIES
#undef TESMAR_SXF_DIM_MIDDLE
#undef TESMAR_SXF_TEXT_BLOCK
#undef TESMAR_SXF_LCLW
#undef TESMAR_SXF_FIELDS

// The list of entity type etp in a block definition or composite curve.
template <int Etp, class Container>
auto& EntityList(Container& c) {
  // The branches are if constexpr, so only the chosen member has to exist. The function therefore
  // accepts a composite curve for types 3, 5, 7, 9 and 10, and naming any other type on one fails
  // to compile. The result is a reference, so callers append to the list in place.
  if constexpr (Etp == kEtpTen) return c.eTen;
  else if constexpr (Etp == kEtpLine) return c.eLin;
  else if constexpr (Etp == kEtpPolyline) return c.ePln;
  else if constexpr (Etp == kEtpCircle) return c.eCrc;
  else if constexpr (Etp == kEtpArc) return c.eArc;
  else if constexpr (Etp == kEtpEllipse) return c.eEll;
  else if constexpr (Etp == kEtpElliArc) return c.eEla;
  else if constexpr (Etp == kEtpText) return c.eTxt;
  else if constexpr (Etp == kEtpSpline) return c.eSpl;
  else if constexpr (Etp == kEtpClothoid) return c.eClo;
  else if constexpr (Etp == kEtpBlock) return c.eBlk;
  else if constexpr (Etp == kEtpSymbol) return c.eSym;
  else if constexpr (Etp == kEtpDimLinear) return c.eDln;
  else if constexpr (Etp == kEtpDimCurve) return c.eDcv;
  else if constexpr (Etp == kEtpDimAngle) return c.eDan;
  else if constexpr (Etp == kEtpDimRadius) return c.eDra;
  else if constexpr (Etp == kEtpDimDiameter) return c.eDdi;
  else if constexpr (Etp == kEtpLeader) return c.eLdr;
  else if constexpr (Etp == kEtpBalloon) return c.eBal;
  else if constexpr (Etp == kEtpHatch0) return c.eHa0;
  else if constexpr (Etp == kEtpHatch1) return c.eHa1;
  else if constexpr (Etp == kEtpHatch2) return c.eHa2;
  else {
    // Every Etp not matched above ends here: 23 passes, while 0 or 24 fails to compile.
    static_assert(Etp == kEtpHatch3, "entity type code out of range");
    return c.eHa3;
  }
}

// Calls fn(list) for each of the 23 entity lists of a block definition, in
// the order of the type codes.
template <class Block, class Fn, int... Etp>
void ForEachEntityListOf(Block& block, Fn&& fn, std::integer_sequence<int, Etp...>) {
  (fn(EntityList<Etp + 1>(block)), ...);
}
// make_integer_sequence gives 0..22, shifted to the codes 1..23, so fn is called once per list,
// eTen first and eHa3 last. fn must accept every list type, for example a generic lambda taking
// auto&. Only a block definition has all 23 lists; passing a composite curve fails to compile.
template <class Block, class Fn>
void ForEachEntityList(Block& block, Fn&& fn) {
  // fn is passed on as an lvalue and the same object is called 23 times, so a lambda with state
  // keeps that state across the lists.
  ForEachEntityListOf(block, fn, std::make_integer_sequence<int, kSxfEntityTypeCount>{});
}

// Record type of entity type etp.
template <int Etp>
using SxfEntityRecord =
    typename std::remove_reference_t<decltype(EntityList<Etp>(std::declval<TSXFDataBlockDefField&>()))>::value_type;

}  // namespace tesmar
