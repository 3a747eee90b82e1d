// Annotation groups: the text-flag and arrow-direction rules as tables, the
// group's pieces, and the shared builder of JWW dimension entities.
#include "converter/mapping_annotation_group.h"

#include <array>
#include <cmath>
#include <limits>

#include "common/geometry.h"
#include "common/strings.h"
#include "converter/mapping_numbers.h"

namespace tesmar {

namespace {

constexpr int32_t kTopLevel = -1;
constexpr int32_t kVertical = 2;
constexpr int32_t kVerticalTextFlag = 4;
constexpr double kQuarterTurn = 90.0;
constexpr int32_t kFullCircleFlags = 8 + AnnotationGroup::kPieceFlags;
constexpr int32_t kCounterClockwise = 0;
constexpr int32_t kSlantedTextType = 10000;
constexpr double kSlantedFrom = 4.9999999999;  // degrees

// By AnnotationKind: linear, curve, angular, radius, diameter, leader, balloon.
constexpr std::array<int32_t, 7> kTextFlags = {2, 2, 130, 34, 66, 2, 2};

// Which way an arrow on a straight dimension line points.
enum class Towards { kFirstEnd, kSecondEnd };

// By end, then by presence value: 1, or 2 and more.
constexpr Towards kLineArrows[2][2] = {
    /*first end*/ {Towards::kFirstEnd, Towards::kSecondEnd},
    /*second end*/ {Towards::kSecondEnd, Towards::kFirstEnd},
};

// Turn from the radius direction, by end, then by presence value 1 or 2+.
constexpr double kArcArrowTurns[2][2] = {
    /*first arrow*/ {-kQuarterTurn, kQuarterTurn},
    /*second arrow*/ {kQuarterTurn, -kQuarterTurn},
};

int PresenceColumn(int32_t presence) { return presence == 1 ? 0 : 1; }

}  // namespace

int32_t AnnotationTextFlags(AnnotationKind kind, int32_t dir) {
  const int32_t flags = kTextFlags[static_cast<size_t>(kind)];
  return dir == kVertical ? flags + kVerticalTextFlag : flags;
}

double DirectionDeg(double px, double py, double qx, double qy) {
  return VectorAngle(qx - px, qy - py) * 180.0 / kPi;
}

double LineArrowDirection(DimEnd end, int32_t presence, double x1, double y1, double x2,
                          double y2) {
  const Towards to = kLineArrows[static_cast<int>(end)][PresenceColumn(presence)];
  return to == Towards::kFirstEnd ? DirectionDeg(x2, y2, x1, y1) : DirectionDeg(x1, y1, x2, y2);
}

double ArcArrowDirection(DimEnd end, int32_t presence, double cx, double cy, double ax,
                         double ay) {
  const double turn = kArcArrowTurns[static_cast<int>(end)][PresenceColumn(presence)];
  return NormalizeAngle360(DirectionDeg(cx, cy, ax, ay) + turn);
}

bool DimensionEntityChosen(bool setting, int32_t textPresent, const std::u16string& str) {
  return setting && textPresent != 0 && !StrNoBlank(str).empty() && IsNumericText(str);
}

int32_t AnnotationTextType(double sla) { return sla >= kSlantedFrom ? kSlantedTextType : 0; }

AnnotationGroup::AnnotationGroup(TMapping& mapping, int32_t jb, int32_t lay, int32_t col,
                                 int32_t ltp, int32_t wid)
    : mapping_(mapping), jb_(jb), cn_(mapping.CrvNo2), pen_(mapping.GetPen(lay, col, ltp, wid)) {
  // Held at the lowest number rather than wrapping round to positive ones.
  if (mapping.CrvNo2 > std::numeric_limits<int32_t>::min()) --mapping.CrvNo2;
}

void AnnotationGroup::Line(double x1, double y1, double x2, double y2) {
  mapping_.proc1_AddDataSubLine(jb_, cn_, pen_.lg, pen_.ly, pen_.color, pen_.style, pen_.width,
                                kPieceFlags, x1, y1, x2, y2);
}

void AnnotationGroup::Arc(double cx, double cy, double r, double sa, double ea,
                          bool fullCircle) {
  mapping_.proc1_AddDataSubArc(jb_, cn_, pen_.lg, pen_.ly, pen_.color, pen_.style, pen_.width,
                               fullCircle ? kFullCircleFlags : kPieceFlags, kCounterClockwise,
                               cx, cy, r, r, sa, ea, /*tilt=*/0);
}

void AnnotationGroup::Arrow(int32_t kind, double x, double y, double direction, double scale) {
  mapping_.proc1_AddDataSubTen(jb_, cn_, pen_.lg, pen_.ly, pen_.color, kind, pen_.width,
                               kPieceFlags, x, y, direction, scale);
}

void AnnotationGroup::ProlongToArrow(int32_t presence, double ax, double ay, double& ex,
                                     double& ey) {
  if (presence <= 0 || IsEqualPoint(ax, ay, ex, ey)) return;
  Line(ax, ay, ex, ey);
  ex = ax;
  ey = ay;
}

void TMapping::proc1_AddDataSubSunpo(int32_t jb, const TSubSunpoArgs& a) {
  double x1 = a.x1, y1 = a.y1, x2 = a.x2, y2 = a.y2;
  if (IsEqualPoint(x1, y1, x2, y2) || StrNoBlank(a.str).empty()) return;
  if (jb == kTopLevel) {
    if (PartialTransformActive(jb)) {
      PartialTransformPoint(x1, y1);
      PartialTransformPoint(x2, y2);
    }
    SheetShift(x1, y1);
    SheetShift(x2, y2);
  }

  // The text as a plain text of the same values would be placed.
  TPlacedText t = PlaceText(a.fon, a.dir, a.bpt, a.tx, a.ty, a.txh, a.txw, a.spc, a.ang, a.str);
  // The text keeps the line's colour and takes the reference point as its pen style.
  const auto dimension = [&] {
    return TJwwSunpoArgs{.cn = a.cn,
                         .lg = JwwGroup{a.pen.lg},
                         .ly = JwwLayer{a.pen.ly},
                         .co = a.pen.color,
                         .tp = a.pen.style,
                         .wd = a.pen.width,
                         .fl = a.lineflags,
                         .px1 = x1,
                         .py1 = y1,
                         .px2 = x2,
                         .py2 = y2,
                         .co2 = a.pen.color,
                         .tp2 = a.bpt,
                         .wd2 = 0,
                         .fl2 = a.textflags,
                         .ms = a.mojishu,
                         .px3 = t.x1,
                         .py3 = t.y1,
                         .px4 = t.x2,
                         .py4 = t.y2,
                         .pw = t.cw,
                         .ph = t.ch,
                         .pd = t.spc,
                         .pa = t.angle,
                         .pf = t.font,
                         .ps = a.str};
  };
  if (jb != kTopLevel) {
    if (!Finite({x1, y1, x2, y2}) || !Finite(t)) return;
    jww_.AddBlkSunpo(jb, dimension());
    return;
  }
  TransformTopLevelText(t);
  if (!Finite({x1, y1, x2, y2}) || !Finite(t)) return;
  jww_.AddEntSunpo(dimension());
}

}  // namespace tesmar
