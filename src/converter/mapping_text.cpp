// Texts: the shared text builder, the character size rule and the text
// feature. An SXF text gives the box of the whole string; JWW wants the size
// of one character and the two ends of the text line.
#include <algorithm>

#include "common/geometry.h"
#include "common/strings.h"
#include "common/text_measure.h"
#include "converter/mapping.h"
#include "converter/mapping_numbers.h"

namespace tesmar {

namespace {

constexpr int32_t kTopLevel = -1;
constexpr int32_t kHorizontal = 1;
constexpr int32_t kVertical = 2;
constexpr int32_t kVerticalTextFlags = 4;
constexpr int32_t kSlantedTextType = 10000;
constexpr double kSlantedFrom = 4.9999999999;  // degrees
constexpr double kQuarterTurn = 90.0;

// Box codes of TextBoxPoint: reference point 1..9 is code 0..8.
constexpr int kBoxBottomLeft = 0;
constexpr int kBoxBottomRight = 2;
constexpr int kBoxTopLeft = 6;

// Less room than this is never given to the characters of a text.
constexpr double kMinTextRoom = 1.0;

}  // namespace

void TMapping::GetMojiSize(int32_t dir, const std::u16string& str, double w, double h, double spc,
                           double& cw, double& ch) {
  if (dir == kHorizontal) {
    const double room = std::max(w - TextLenH(str, spc, 0.0), kMinTextRoom);
    const int units = StrWidthUnits(str);  // a full-width character counts 2
    cw = units > 0 ? room / units * 2 : room;
    ch = h;
    return;
  }
  const double room = std::max(h - TextLenV(str, spc, 0.0), kMinTextRoom);
  cw = w;
  ch = str.empty() ? room : room / static_cast<double>(str.size());
}

TPlacedText TMapping::PlaceText(int32_t fon, int32_t dir, int32_t bpt, double x, double y,
                               double h, double w, double spc, double ang,
                               const std::u16string& str) const {
  TPlacedText t;
  const auto& fonts = sxf_.DataTable.Font;
  const bool knownFont = fon >= 1 && fon <= static_cast<int32_t>(fonts.size());
  t.font = knownFont ? fonts[fon - 1] : fonts.empty() ? u"" : fonts.front();
  GetMojiSize(dir, str, w, h, spc, t.cw, t.ch);
  t.spc = spc;
  t.angle = dir == kVertical ? NormalizeAngle360(ang - kQuarterTurn) : ang;
  // Horizontal text runs along the bottom edge, vertical text down the left edge.
  const int from = bpt - 1;
  const int startCode = dir == kHorizontal ? kBoxBottomLeft : kBoxTopLeft;
  const int endCode = dir == kHorizontal ? kBoxBottomRight : kBoxBottomLeft;
  TextBoxPoint(from, startCode, x, y, w, h, ang, t.x1, t.y1);
  TextBoxPoint(from, endCode, x, y, w, h, ang, t.x2, t.y2);
  return t;
}

void TMapping::TransformTopLevelText(TPlacedText& t) const {
  if (PartialTransformActive(kTopLevel)) {
    PartialTransformPoint(t.x1, t.y1);
    PartialTransformPoint(t.x2, t.y2);
    t.cw *= PartialScale();
    t.ch *= PartialScale();
    t.spc *= PartialScale();
    t.angle = PartialAngle(t.angle);
  }
  SheetShift(t.x1, t.y1);
  SheetShift(t.x2, t.y2);
}

bool TPlacedText::IsFinite() const { return AllFinite({x1, y1, x2, y2, cw, ch, spc, angle}); }

void TMapping::proc1_AddDataSubText(int32_t jb, int32_t cn, int32_t lg, int32_t ly,
                                    int32_t color, int32_t bpt, int32_t width, int32_t flags,
                                    int32_t fon, int32_t dir, int32_t mojishu, double x, double y,
                                    double h, double w, double spc, double ang,
                                    const std::u16string& str) {
  if (StrNoBlank(str).empty()) return;
  TPlacedText t = PlaceText(fon, dir, bpt, x, y, h, w, spc, ang, str);
  if (jb != kTopLevel) {
    if (!Finite(t)) return;
    jww_.AddBlkMoji(jb, cn, lg, ly, color, bpt, width, flags, mojishu, t.x1, t.y1, t.x2, t.y2,
                    t.cw, t.ch, t.spc, t.angle, t.font, str);
    return;
  }
  TransformTopLevelText(t);
  if (!Finite(t)) return;
  // The base-point code travels in the place of the pen style.
  jww_.AddEntMoji(cn, lg, ly, color, bpt, width, flags, mojishu, t.x1, t.y1, t.x2, t.y2, t.cw,
                  t.ch, t.spc, t.angle, t.font, str);
}

void TMapping::proc1_AddDataText(int32_t jb, const TSXFDataTextField& rec) {
  if (StrNoBlank(rec.str).empty()) return;
  int32_t lg = 0;
  int32_t ly = 0;
  GetLayNo(rec.lay, lg, ly);
  const int32_t flags = rec.dir == kVertical ? kVerticalTextFlags : 0;
  const int32_t mojishu = rec.sla >= kSlantedFrom ? kSlantedTextType : 0;
  proc1_AddDataSubText(jb, /*cn=*/0, lg, ly, GetPenColor(rec.col), rec.bpt, /*width=*/0, flags,
                       rec.fon, rec.dir, mojishu, rec.px, rec.py, rec.txh, rec.txw, rec.spc,
                       rec.ang, rec.str);
}

}  // namespace tesmar
