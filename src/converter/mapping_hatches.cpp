// Solid fills and line hatchings: both become plain lines clipped to their
// boundaries by the hatch explosion in this mapping's workspace, with the visible boundary
// curves drawn as well.
#include <algorithm>
#include <array>
#include <cmath>

#include "converter/mapping.h"

namespace tesmar {

namespace {

constexpr int32_t kFillsOff = 0;
constexpr int32_t kFillsByDivision = 1;
constexpr int32_t kFillsOnPaper = 2;
constexpr double kMinPaperSpacing = 0.01;  // mm
constexpr int32_t kFillPenStyle = 1;
constexpr int32_t kFillPenWidth = 0;
constexpr int32_t kHatchLineFlags = 1;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Divisors of a fill's own spacing, from the finest up.
constexpr std::array<double, 9> kSpacingLadder = {100, 75, 50, 25, 10, 7.5, 5, 2.5, 1};

// Inner boundary numbers in use: as many as num says, never more than held.
std::size_t InnerCount(int32_t num, const std::vector<int32_t>& iid) {
  // For example, num 3 with two ids gives 2, and a negative num gives 0.
  return std::min(static_cast<std::size_t>(std::max(num, 0)), iid.size());
}

}  // namespace

// The vertical extent of the current border is divided by the division count, e.g. a border from y
// 10 to y 110 with HatSepNum 20 gives 5.
double TMapping::FillHeightDivision() const {
  return std::fabs(hatchWork_.wBrdy2 - hatchWork_.wBrdy1) / set_.HatSepNum;
}

void TMapping::DrawHatchBoundaries(int32_t jb, int32_t lay, int32_t oid,
                                   const std::vector<int32_t>& iid, std::size_t inner) {
  // Boundary numbers are one-based, hence the minus one. An out-of-range number or an undisplayed
  // curve draws nothing.
  proc1_AddDataCurve(oid - 1, jb, lay);
  for (std::size_t k = 0; k < inner; ++k) proc1_AddDataCurve(iid[k] - 1, jb, lay);
}

// Flattened curve points are cached in recentCurves_, which is used as a ring. A hit reuses the
// stored points; a miss overwrites the slot at nextRecentCurve_ and moves the slot on, so the
// oldest entry is replaced first. A bad curve or border index adds nothing.
void TMapping::MakeHatchBorder(int idx, int32_t sc) {
  if (sc < 0 || sc >= static_cast<int32_t>(sxf_.EntCrvDef.size())) return;
  if (idx < 0 || idx >= static_cast<int>(hatchWork_.wBrd.size())) return;
  auto known = std::find_if(recentCurves_.begin(), recentCurves_.end(),
                            [&](const CurvePoints& c) { return c.sc == sc; });
  if (known == recentCurves_.end()) {
    known = recentCurves_.begin() + static_cast<std::ptrdiff_t>(nextRecentCurve_);
    nextRecentCurve_ = (nextRecentCurve_ + 1) % recentCurves_.size();
    known->sc = sc;
    known->points = sxf_.ExplodeHatchCurvePoints(sc, set_.SplSepNum, set_.CloSepNum);
  }
  hatchWork_.ExplodeHatchAddBorder(idx, known->points);
}

void TMapping::MakeHatchPolygons(int32_t oid, const std::vector<int32_t>& iid,
                                 std::size_t inner) {
  hatchWork_.ExplodeHatchSub0();
  // The outer border goes into slot 0 and inner border k into slot k, with ExplodeHatchSub0 run
  // before the borders and ExplodeHatchSub2 after them.
  hatchWork_.wBrd.resize(inner + 1);
  MakeHatchBorder(0, oid - 1);
  for (std::size_t k = 1; k <= inner; ++k) MakeHatchBorder(static_cast<int>(k), iid[k - 1] - 1);
  hatchWork_.ExplodeHatchSub2();
}

void TMapping::AddHatchSegments(int32_t jb, const TMappedPen& pen) {
  for (const TSXFHatchLineField& s : hatchWork_.wHal)
    proc1_AddDataSubLine(jb, /*cn=*/0, pen.lg, pen.ly, pen.color, pen.style, pen.width,
                         kHatchLineFlags, s.p1.x, s.p1.y, s.p2.x, s.p2.y);
}

// Only in division mode: Hatch1ds becomes the smallest FillHeightDivision among the definition's
// solid fills, measured from each fill's outer border alone. With no solid fills it stays
// unchanged.
void TMapping::proc1_GetHatch1distance(int32_t sb) {
  if (set_.cb4 != kFillsByDivision) return;
  if (sb < 0 || sb >= static_cast<int32_t>(sxf_.EntBlkDef.size())) return;
  const TSXFDataBlockDefField& def = sxf_.EntBlkDef[sb];
  bool first = true;
  for (const TSXFDataEntField& ent : def.eNo) {
    if (ent.etp != kEtpHatch1 || ent.eno < 0 || ent.eno >= static_cast<int32_t>(def.eHa1.size()))
      continue;
    const TSXFDataHatch1Field& rec = def.eHa1[ent.eno];
    hatchWork_.ExplodeHatchSub0();
    hatchWork_.wBrd.resize(InnerCount(rec.num, rec.iid) + 1);
    MakeHatchBorder(0, rec.oid - 1);
    const double d = FillHeightDivision();
    hatchWork_.ExplodeHatchSub0();
    Hatch1ds = first ? d : std::min(Hatch1ds, d);
    first = false;
  }
}

void TMapping::proc1_AddDataHatch1(int32_t jb, int32_t, const TSXFDataHatch1Field& rec,
                                   double scale) {
  if (set_.cb4 == kFillsOff) return;
  // In division mode, the block minimum is restored at the end so that every fill of the block
  // starts from it again.
  const double blockSpacing = Hatch1ds;
  // On paper the spacing is Hat1Space divided by the figure scale, e.g. 1 mm at scale 0.5 gives 2
  // drawing units.
  if (set_.cb4 == kFillsOnPaper) Hatch1ds = set_.Hat1Space / scale;
  const std::size_t inner = InnerCount(rec.num, rec.iid);
  TMappedPen pen;
  GetLayNo(rec.lay, pen.lg, pen.ly);
  pen.color = GetPenColor(rec.col);
  pen.style = kFillPenStyle;
  pen.width = kFillPenWidth;
  DrawHatchBoundaries(jb, rec.lay, rec.oid, rec.iid, inner);
  MakeHatchPolygons(rec.oid, rec.iid, inner);
  if (set_.cb4 == kFillsByDivision) {
    const double b = FillHeightDivision();
    const double c = Hatch1ds;
    // This picks the first divisor whose step b / divisor is strictly above the block minimum c.
    // With b 5 and c 0.1, the steps for 100, 75 and 50 (0.05, 0.067, 0.1) fail, and 25 gives 0.2.
    // If no divisor qualifies, c is kept.
    const auto step = std::find_if(kSpacingLadder.begin(), kSpacingLadder.end(),
                                   [&](double divisor) { return b / divisor > c; });
    Hatch1ds = step != kSpacingLadder.end() ? b / *step : c;
    // The chosen step is raised to at least 0.01 mm on paper.
    if (scale * Hatch1ds < kMinPaperSpacing) Hatch1ds = kMinPaperSpacing / scale;
  }
  double x = 0.0, y = 0.0;
  THatchWork::ExplodeHatchPoint(0.0, 0.0, hatchWork_.wBrdcx, hatchWork_.wBrdcy, 0.0, Hatch1ds, x,
                                y);
  // A sweep that did not run is counted in leftOut by its reason, and AddHatchSegments runs
  // whatever the outcome.
  CountSweep(hatchWork_.ExplodeHatch(x, y, 0.0, Hatch1ds));
  AddHatchSegments(jb, pen);
  hatchWork_.ExplodeHatchSub4();
  hatchWork_.ExplodeHatchSub0();
  if (set_.cb4 == kFillsByDivision) Hatch1ds = blockSpacing;
}

void TMapping::CountSweep(HatchSweepOutcome outcome) {
  switch (outcome) {
    case HatchSweepOutcome::kZeroSpacing: leftOut.Add(LeftOutKind::kHatchZeroSpacing); break;
    case HatchSweepOutcome::kOverLimit: leftOut.Add(LeftOutKind::kHatchOverLimit); break;
    case HatchSweepOutcome::kNotFinite: leftOut.Add(LeftOutKind::kNonFiniteGeometry); break;
    case HatchSweepOutcome::kSwept: break;
  }
}

void TMapping::proc1_AddDataHatch2(int32_t jb, const TSXFDataHatch2Field& rec) {
  const std::size_t inner = InnerCount(rec.num, rec.iid);
  DrawHatchBoundaries(jb, rec.lay, rec.oid, rec.iid, inner);
  MakeHatchPolygons(rec.oid, rec.iid, inner);
  // Every pattern, up to kHatchPatternSlots, sweeps the same polygons with its own pen, base point
  // and spacing, and its angle is turned from degrees into radians.
  const int32_t patterns = std::clamp(rec.hnm, 0, kHatchPatternSlots);
  for (int32_t k = 0; k < patterns; ++k) {
    const TMappedPen pen = GetPen(rec.lay, rec.col[k], rec.ltp[k], rec.wid[k]);
    const double ang = rec.ang[k] * kDegToRad;
    double x = 0.0, y = 0.0;
    THatchWork::ExplodeHatchPoint(rec.px[k], rec.py[k], hatchWork_.wBrdcx, hatchWork_.wBrdcy, ang,
                                  rec.spc[k], x, y);
    CountSweep(hatchWork_.ExplodeHatch(x, y, ang, rec.spc[k]));  // a spacing of 0 skips it
    AddHatchSegments(jb, pen);
  }
  // These run once after all patterns, because the patterns share the polygons built above.
  hatchWork_.ExplodeHatchSub4();
  hatchWork_.ExplodeHatchSub0();
}

}  // namespace tesmar
