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

void TMapping::proc1_AddDataSubText(int32_t jb, int32_t cn, int32_t lg, int32_t ly,
                                    int32_t color, int32_t bpt, int32_t width, int32_t flags,
                                    int32_t fon, int32_t dir, int32_t mojishu, double x, double y,
                                    double h, double w, double spc, double ang,
                                    const std::u16string& str) {
  if (StrNoBlank(str).empty()) return;
  const auto& fonts = sxf_.DataTable.Font;
  const bool knownFont = fon >= 1 && fon <= static_cast<int32_t>(fonts.size());
  const std::u16string font = knownFont ? fonts[fon - 1] : fonts.empty() ? u"" : fonts.front();

  double cw = 0.0;
  double ch = 0.0;
  GetMojiSize(dir, str, w, h, spc, cw, ch);
  double angle = dir == kVertical ? NormalizeAngle360(ang - kQuarterTurn) : ang;

  // Horizontal text runs along the bottom edge, vertical text down the left edge.
  const int from = bpt - 1;
  const int startCode = dir == kHorizontal ? kBoxBottomLeft : kBoxTopLeft;
  const int endCode = dir == kHorizontal ? kBoxBottomRight : kBoxBottomLeft;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  TextBoxPoint(from, startCode, x, y, w, h, ang, x1, y1);
  TextBoxPoint(from, endCode, x, y, w, h, ang, x2, y2);

  if (jb != kTopLevel) {
    if (!AllFinite({x1, y1, x2, y2, cw, ch, spc, angle})) return;
    jww_.AddBlkMoji(jb, cn, lg, ly, color, bpt, width, flags, mojishu, x1, y1, x2, y2, cw, ch, spc,
                    angle, font, str);
    return;
  }
  if (PartialTransformActive(jb)) {
    PartialTransformPoint(x1, y1);
    PartialTransformPoint(x2, y2);
    cw *= PartialScale();
    ch *= PartialScale();
    spc *= PartialScale();
    angle = PartialAngle(angle);
  }
  SheetShift(x1, y1);
  SheetShift(x2, y2);
  if (!AllFinite({x1, y1, x2, y2, cw, ch, spc, angle})) return;
  // The base-point code travels in the place of the pen style.
  jww_.AddEntMoji(cn, lg, ly, color, bpt, width, flags, mojishu, x1, y1, x2, y2, cw, ch, spc,
                  angle, font, str);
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
