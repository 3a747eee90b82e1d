// Entity builders of the drawing (AddEnt...) and of block definitions (AddBlk...).
// Each makes one record under the document's value rules and appends it to its
// list and to the order of the drawing or the definition.
#include <new>
#include <string_view>
#include <utility>

#include "jww/jww_builder_rules.h"
#include "jww/jww_data.h"
#include "jww/jww_flags.h"
#include "jww/pen_attributes.h"

namespace tesmar {

namespace {

// Marker codes run from -7 to 11; MakePoint turns any code outside this range into 0, which gives
// a plain point.
constexpr int32_t kMinMarkerCode = -7;
constexpr int32_t kMaxMarkerCode = 11;
// A point with code 0 gets pen style 1, and any other code gets style 100, so a point's pen style
// comes from its code and never from the caller's tp.
constexpr uint8_t kPlainPointStyle = 1;
constexpr uint8_t kMarkerPointStyle = 100;
// A point scale below this value, which includes 0 and every negative number, becomes 1. An
// insertion scale whose absolute value is below it also becomes 1.
constexpr double kMinScale = 1e-10;
// The text type is the low four decimal digits of ms, and the digits above them are kept apart.
// For example, ms 20003 gives type 3.
constexpr int32_t kTextTypeModulus = 10000;
constexpr int32_t kMaxTextType = 10;

// A text pen style outside 1..9 becomes 1.
bool IsTextStyle(int32_t style) { return style >= 1 && style <= 9; }

// The lists a builder appends to: the drawing's or one definition's.
struct EntityLists {
  // These fields are references into a TJwwData or a TEntJwwBlockDef. A set of lists is valid only
  // while that owner's vectors are not moved or reallocated.
  std::vector<TEntJwwNo>& order;
  std::vector<TEntJwwLine>& lines;
  std::vector<TEntJwwEnko>& arcs;
  std::vector<TEntJwwTen>& points;
  std::vector<TEntJwwMoji>& texts;
  std::vector<TEntJwwSunpo>& dimensions;
  std::vector<TEntJwwBlock>& blocks;

  // The overloads are chosen by the type of the record, so Append finds the right list from the
  // record its callback returns, without a switch on the kind.
  std::vector<TEntJwwLine>& ListOf(const TEntJwwLine&) { return lines; }
  std::vector<TEntJwwEnko>& ListOf(const TEntJwwEnko&) { return arcs; }
  std::vector<TEntJwwTen>& ListOf(const TEntJwwTen&) { return points; }
  std::vector<TEntJwwMoji>& ListOf(const TEntJwwMoji&) { return texts; }
  std::vector<TEntJwwSunpo>& ListOf(const TEntJwwSunpo&) { return dimensions; }
  std::vector<TEntJwwBlock>& ListOf(const TEntJwwBlock&) { return blocks; }
};

EntityLists DrawingLists(TJwwData& d) {
  // Aggregate initialisation is positional, so these arguments must follow the order of
  // EntityLists' fields.
  return {d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntBlock};
}

EntityLists MemberLists(TEntJwwBlockDef& def) {
  return {def.mNo, def.mLine, def.mEnko, def.mTen, def.mMoji, def.mSunpo, def.mBlock};
}

// Makes the record and appends it with its order entry. When memory runs out
// on the way, nothing is added and std::bad_alloc goes on to the caller: a
// document with an entity missing must not be written as if it were whole.
template <class MakeRecord>
bool Append(EntityLists lists, JwwKind kind, MakeRecord make) {
  // The record is made before any list changes. If making it throws, the document is left as it
  // was.
  auto record = make();
  auto& list = lists.ListOf(record);
  list.push_back(std::move(record));
  try {
    // The order entry points to the record by its index in its own list. For example, the third
    // line added gives {kJwwLine, 2}.
    lists.order.push_back({kind, static_cast<int32_t>(list.size() - 1)});
  } catch (const std::bad_alloc&) {
    // This removes the record that was just pushed, so no record exists without its order entry.
    list.pop_back();
    throw;
  }
  // The result is always true because failures throw. A false result from the public builders
  // comes only from their index checks.
  return true;
}

TEntJwwAttr StyledAttr(const JwwCommonArgs& a, JwwFlagColumn column) {
  // CheckPenColorStyle works on local copies. The checked values, not a.co and a.tp, go into the
  // attribute.
  int32_t color = a.co;
  int32_t style = a.tp;
  CheckPenColorStyle(color, style);
  return MakeJwwAttr(a, color, style, JwwFlags(column, a.fl));
}

TEntJwwLine MakeLine(const JwwCommonArgs& a, double px1, double py1, double px2, double py2) {
  TEntJwwLine line;
  line.att = StyledAttr(a, JwwFlagColumn::kLine);
  line.start_x = FiniteOrZero(px1);
  line.start_y = FiniteOrZero(py1);
  line.end_x = FiniteOrZero(px2);
  line.end_y = FiniteOrZero(py2);
  return line;
}

TEntJwwEnko MakeArc(const JwwCommonArgs& a, double px, double py, double pr, double ph, double psa,
                    double pda, double pka) {
  // The full-circle flag overrides the given angles: the start becomes 0 and the sweep becomes 360
  // degrees (2π radians).
  const bool full = (a.fl & kFlagFullCircle) != 0;
  TEntJwwEnko arc;
  arc.att = StyledAttr(a, JwwFlagColumn::kArcPoint);
  arc.start_x = FiniteOrZero(px);
  arc.start_y = FiniteOrZero(py);
  // The radius and the ratio are only cleared of NaN and infinity; their range is not checked.
  arc.dHankei = FiniteOrZero(pr);
  arc.dHenpeiRitsu = FiniteOrZero(ph);
  // For example, psa 90 is stored as π/2.
  arc.radKaishiKaku = DegreesToRadians(full ? 0.0 : psa);
  arc.radEnkoKaku = DegreesToRadians(full ? 360.0 : pda);
  arc.radKatamukiKaku = DegreesToRadians(pka);
  arc.bZenEnFlg = full ? 1 : 0;
  return arc;
}

TEntJwwTen MakePoint(const JwwCommonArgs& a, double px, double py, double pa, double pb) {
  const bool temporary = (a.fl & kFlagTemporaryPoint) != 0;
  // A temporary point always has code 0, so it gets the plain style 1 whatever tp is.
  int32_t code = temporary ? 0 : a.tp;
  // For example, tp 12 becomes code 0 and style 1, while tp -3 stays -3 and gets style 100.
  if (code < kMinMarkerCode || code > kMaxMarkerCode) code = 0;
  int32_t color = a.co;
  CheckPenColor(color);
  const uint8_t style = code != 0 ? kMarkerPointStyle : kPlainPointStyle;
  TEntJwwTen point;
  point.att = MakeJwwAttr(a, color, style, JwwFlags(JwwFlagColumn::kArcPoint, a.fl));
  point.start_x = FiniteOrZero(px);
  point.start_y = FiniteOrZero(py);
  point.bKariten = temporary ? 1 : 0;
  // A negative code wraps when it is stored unsigned. For example, -3 is stored as 4294967293,
  // which reads back as -3 when taken as int32_t.
  point.nCode = static_cast<uint32_t>(code);
  point.radKaitenKaku = DegreesToRadians(pa);
  const double scale = FiniteOrZero(pb);
  // A scale of NaN becomes 0 and then 1. So do 0 and -2.
  point.dBairitsu = scale < kMinScale ? 1.0 : scale;
  return point;
}

// Size, spacing, colour and type of a text after its text type: types 1..10
// take the document's text-type table, anything else keeps the given values
// and drops the type from nMojiShu.
struct TextLook {
  double width;
  double height;
  double spacing;
  int32_t color;
  // The value that goes into nMojiShu.
  uint32_t type;
};

TextLook ApplyTextType(const std::vector<TEntJwwMojiType>& types, int32_t ms, double pw, double ph,
                       double pd, int32_t co) {
  // C++ % truncates toward zero, so a negative ms gives a t of 0 or below and never uses the
  // table. For example, ms 10003 gives t 3.
  const int32_t t = ms % kTextTypeModulus;
  // The table must also hold at least t entries. If it is shorter, the given values are kept.
  if (t >= 1 && t <= kMaxTextType && static_cast<size_t>(t) <= types.size()) {
    const TEntJwwMojiType& type = types[t - 1];
    // A table entry replaces the given width, height, spacing and colour, and ms is kept whole.
    // For example, 10003 uses entry 2, which is type 3.
    return {type.adMojiX, type.adMojiY, type.adMojiD, type.anMojiCol, static_cast<uint32_t>(ms)};
  }
  // For example, ms 10015 gives t 15, so the given values are kept and nMojiShu becomes 10000. An
  // ms of -5 gives 0.
  return {FiniteOrZero(pw), FiniteOrZero(ph), FiniteOrZero(pd), co,
          static_cast<uint32_t>(ms / kTextTypeModulus * kTextTypeModulus)};
}

// Text fields after the attribute, shared by texts and dimension texts.
void FillText(TEntJwwMoji& text, const TextLook& look, double px1, double py1, double px2,
              double py2, double pa, std::u16string_view pf, std::u16string_view ps) {
  text.start_x = FiniteOrZero(px1);
  text.start_y = FiniteOrZero(py1);
  text.end_x = FiniteOrZero(px2);
  text.end_y = FiniteOrZero(py2);
  // The attribute is left untouched, so callers set att before or after this call.
  text.nMojiShu = look.type;
  text.dSizeX = look.width;
  text.dSizeY = look.height;
  text.dKankaku = look.spacing;
  // The text angle stays in degrees, while the angles of arcs, points and insertions are stored in
  // radians.
  text.degKakudo = FiniteOrZero(pa);
  // assign copies the characters, so the record owns its strings after the views are gone.
  text.strFontName.assign(pf);
  text.str.assign(ps);
}

TEntJwwMoji MakeText(const JwwCommonArgs& a, const std::vector<TEntJwwMojiType>& types, int32_t ms,
                     double px1, double py1, double px2, double py2, double pw, double ph,
                     double pd, double pa, const std::u16string& pf, const std::u16string& ps) {
  // When a text type applies, the colour comes from the table. It is checked either way.
  const TextLook look = ApplyTextType(types, ms, pw, ph, pd, a.co);
  int32_t color = look.color;
  CheckPenColor(color);
  // Only the colour is checked. The style is only limited to the text styles 1..9.
  const int32_t style = IsTextStyle(a.tp) ? a.tp : 1;
  TEntJwwMoji text;
  text.att = MakeJwwAttr(a, color, style, JwwFlags(JwwFlagColumn::kText, a.fl));
  FillText(text, look, px1, py1, px2, py2, pa, pf, ps);
  return text;
}

TEntJwwSunpo MakeDimension(const TJwwSunpoArgs& p, const std::vector<TEntJwwMojiType>& types) {
  // Group and layer are unwrapped here so that ClampLayer in MakeJwwAttr applies to them as it
  // does for other entities.
  const JwwCommonArgs a{p.cn, p.lg.value(), p.ly.value(), p.co, p.tp, p.wd, p.fl};
  TEntJwwSunpo dim;
  int32_t color = a.co;
  int32_t style = a.tp;
  CheckPenColorStyle(color, style);
  // The dimension's own attribute carries only kDimensionFlags. The caller's fl goes to the
  // dimension line below.
  dim.att = MakeJwwAttr(a, color, style, kDimensionFlags);

  // The line starts as a copy of the dimension attribute, so it shares the curve number, group,
  // layer, colour, style and width. Only its flags are replaced.
  dim.Sen.att = dim.att;
  // fl goes through JwwFlags with the kDimensionLineBits argument and is combined with
  // kDimensionFlags.
  dim.Sen.att.sFlg = kDimensionFlags | JwwFlags(JwwFlagColumn::kLine, a.fl, kDimensionLineBits);
  dim.Sen.start_x = FiniteOrZero(p.px1);
  dim.Sen.start_y = FiniteOrZero(p.py1);
  dim.Sen.end_x = FiniteOrZero(p.px2);
  dim.Sen.end_y = FiniteOrZero(p.py2);

  const TextLook look = ApplyTextType(types, p.ms, p.pw, p.ph, p.pd, p.co2);
  int32_t textColor = look.color;
  // Unlike a plain text, a dimension text's style goes through CheckPenColorStyle after it is
  // limited to 1..9.
  int32_t textStyle = IsTextStyle(p.tp2) ? p.tp2 : 1;
  CheckPenColorStyle(textColor, textStyle);
  // The text shares the curve number, group and layer of the line and takes its width from wd2.
  // MakeJwwAttr takes the checked colour and style, not co2 and tp2.
  const JwwCommonArgs textArgs{a.cn, a.lg, a.ly, p.co2, p.tp2, p.wd2, p.fl2};
  dim.Moji.att =
      MakeJwwAttr(textArgs, textColor, textStyle,
                  kDimensionTextFlags | JwwFlags(JwwFlagColumn::kText, p.fl2, kDimensionTextBits));
  FillText(dim.Moji, look, p.px3, p.py3, p.px4, p.py4, p.pa, p.pf, p.ps);

  dim.bSxfMode = 0;
  // The two lines Ho1 and Ho2 take the dimension attribute. Their coordinates keep the record's
  // defaults.
  for (TEntJwwLine* part : {&dim.Ho1, &dim.Ho2}) part->att = dim.att;
  // The four points Te1, Te2, Kt1 and Kt2 take the dimension attribute, with pen style 0.
  for (TEntJwwTen* part : {&dim.Te1, &dim.Te2, &dim.Kt1, &dim.Kt2}) {
    part->att = dim.att;
    part->att.nPenStyle = 0;
  }
  return dim;
}

TEntJwwBlock MakeInsertion(const JwwCommonArgs& a, int32_t bn, double px, double py, double pbx,
                           double pby, double pa) {
  auto scale = [](double s) {
    s = FiniteOrZero(s);
    // For example, NaN becomes 0 and then 1, and 1e-12 becomes 1. A negative scale of at least
    // kMinScale in size, such as -0.5, is kept.
    return std::abs(s) < kMinScale ? 1.0 : s;
  };
  TEntJwwBlock block;
  block.att = StyledAttr(a, JwwFlagColumn::kBlockInsert);
  // The insert-style flag adds kInsertStyleBit to the pen style after the style has been checked,
  // so the check cannot clear it.
  if (a.fl & kFlagInsertStyle) block.att.nPenStyle |= kInsertStyleBit;
  block.DPKijunTen_x = FiniteOrZero(px);
  block.DPKijunTen_y = FiniteOrZero(py);
  block.dBairitsuX = scale(pbx);
  block.dBairitsuY = scale(pby);
  block.radKaitenKaku = DegreesToRadians(pa);
  block.nNumber = static_cast<uint32_t>(bn);
  return block;
}

bool IsDefinitionIndex(const TJwwData& d, int32_t index) {
  // A valid index runs from 0 to EntBlockDefN() - 1, so it is never valid while there are no
  // definitions.
  return index >= 0 && index < d.EntBlockDefN();
}

}  // namespace

bool TJwwData::AddEntLine(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                          int32_t fl, double px1, double py1, double px2, double py2) {
  const bool added = Append(DrawingLists(*this), kJwwLine, [&] {
    return MakeLine({cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2);
  });
  // This line runs only when Append returns. If Append throws, both EntNo and n1 are as before, so
  // n1 still equals EntNo.size().
  Enthd.n1 = static_cast<int32_t>(EntNo.size());
  return added;
}

bool TJwwData::AddEntArc(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                         int32_t fl, double px, double py, double pr, double ph, double psa,
                         double pda, double pka) {
  const bool added = Append(DrawingLists(*this), kJwwArc, [&] {
    return MakeArc({cn, lg, ly, co, tp, wd, fl}, px, py, pr, ph, psa, pda, pka);
  });
  Enthd.n1 = static_cast<int32_t>(EntNo.size());
  return added;
}

bool TJwwData::AddEntTen(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                         int32_t fl, double px, double py, double pa, double pb) {
  const bool added = Append(DrawingLists(*this), kJwwPoint, [&] {
    return MakePoint({cn, lg, ly, co, tp, wd, fl}, px, py, pa, pb);
  });
  Enthd.n1 = static_cast<int32_t>(EntNo.size());
  return added;
}

bool TJwwData::AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                          int32_t fl, int32_t ms, double px1, double py1, double px2, double py2,
                          double pw, double ph, double pd, double pa, const std::u16string& pf,
                          const std::u16string& ps) {
  const bool added = Append(DrawingLists(*this), kJwwText, [&] {
    return MakeText({cn, lg, ly, co, tp, wd, fl}, EntMoj, ms, px1, py1, px2, py2, pw, ph, pd, pa,
                    pf, ps);
  });
  Enthd.n1 = static_cast<int32_t>(EntNo.size());
  return added;
}

bool TJwwData::AddEntSunpo(const TJwwSunpoArgs& a) {
  const bool added =
      Append(DrawingLists(*this), kJwwDimension, [&] { return MakeDimension(a, EntMoj); });
  Enthd.n1 = static_cast<int32_t>(EntNo.size());
  return added;
}

bool TJwwData::AddEntBlock(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                           int32_t fl, int32_t bn, double px, double py, double pbx, double pby,
                           double pa) {
  // An insertion of a definition that does not exist is refused before anything is made, and n1 is
  // left as it was.
  if (!IsDefinitionIndex(*this, bn)) return false;
  const bool added = Append(DrawingLists(*this), kJwwBlockInsert, [&] {
    return MakeInsertion({cn, lg, ly, co, tp, wd, fl}, bn, px, py, pbx, pby, pa);
  });
  Enthd.n1 = static_cast<int32_t>(EntNo.size());
  return added;
}

bool TJwwData::AddBlkLine(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                          int32_t wd, int32_t fl, double px1, double py1, double px2, double py2) {
  if (!IsDefinitionIndex(*this, bdn)) return false;
  // Member builders write to the definition's own order list mNo and leave Enthd.n1 alone. The
  // lists are references into EntBlockDef[bdn], which this call does not resize.
  return Append(MemberLists(EntBlockDef[bdn]), kJwwLine, [&] {
    return MakeLine({cn, lg, ly, co, tp, wd, fl}, px1, py1, px2, py2);
  });
}

bool TJwwData::AddBlkArc(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                         int32_t wd, int32_t fl, double px, double py, double pr, double ph,
                         double psa, double pda, double pka) {
  if (!IsDefinitionIndex(*this, bdn)) return false;
  return Append(MemberLists(EntBlockDef[bdn]), kJwwArc, [&] {
    return MakeArc({cn, lg, ly, co, tp, wd, fl}, px, py, pr, ph, psa, pda, pka);
  });
}

bool TJwwData::AddBlkTen(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                         int32_t wd, int32_t fl, double px, double py, double pa, double pb) {
  if (!IsDefinitionIndex(*this, bdn)) return false;
  return Append(MemberLists(EntBlockDef[bdn]), kJwwPoint, [&] {
    return MakePoint({cn, lg, ly, co, tp, wd, fl}, px, py, pa, pb);
  });
}

bool TJwwData::AddBlkMoji(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                          int32_t wd, int32_t fl, int32_t ms, double px1, double py1, double px2,
                          double py2, double pw, double ph, double pd, double pa,
                          const std::u16string& pf, const std::u16string& ps) {
  if (!IsDefinitionIndex(*this, bdn)) return false;
  return Append(MemberLists(EntBlockDef[bdn]), kJwwText, [&] {
    return MakeText({cn, lg, ly, co, tp, wd, fl}, EntMoj, ms, px1, py1, px2, py2, pw, ph, pd, pa,
                    pf, ps);
  });
}

bool TJwwData::AddBlkSunpo(int32_t bdn, const TJwwSunpoArgs& a) {
  if (!IsDefinitionIndex(*this, bdn)) return false;
  // A dimension inside a definition takes its text types from the drawing's table EntMoj, as
  // member texts do.
  return Append(MemberLists(EntBlockDef[bdn]), kJwwDimension,
                [&] { return MakeDimension(a, EntMoj); });
}

bool TJwwData::AddBlkBlock(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                           int32_t wd, int32_t fl, int32_t bn, double px, double py, double pbx,
                           double pby, double pa) {
  // Nothing here stops bn from equalling bdn or from closing a longer chain. BreakBlockCycles
  // removes such insertions.
  if (!IsDefinitionIndex(*this, bdn) || !IsDefinitionIndex(*this, bn)) return false;
  return Append(MemberLists(EntBlockDef[bdn]), kJwwBlockInsert, [&] {
    return MakeInsertion({cn, lg, ly, co, tp, wd, fl}, bn, px, py, pbx, pby, pa);
  });
}

}  // namespace tesmar
