// Flattening of SXF curve records into point sequences that the caller joins
// with straight pieces: splines and clothoids for drawing, arcs and elliptic
// arcs for hatch boundaries. Coordinates stay in drawing millimetres.
//
// Every routine overwrites X and Y with the points (their size becomes the
// returned count) and returns 0 for a degenerate record, for a record holding
// a value that is not finite, and whenever a point would not be finite.
#pragma once

#include <vector>

#include "sxf/sxf_records.h"

namespace tesmar {

// Upper bounds that hold whatever a drawing or the settings say. A spline with
// more than 5 million segments still gets 2 pieces each, so its output stays
// proportional to its input.
inline constexpr long long kMaxSplinePoints = 10'000'000;
inline constexpr int kMaxClothoidPieces = 10'000;
inline constexpr int kMaxArcPieces = 3600;

// n pieces per cubic Bezier segment of the control polygon (points 3k .. 3k+3);
// trailing points that form no complete segment are ignored. Repeated points
// (segment joints, coincident control points) are written once. When
// segments * n would exceed kMaxSplinePoints, n is lowered, but not below 2.
int ExplodeSpline(int n, const TSXFDataSplineField& rec, std::vector<double>& X,
                  std::vector<double>& Y);

// n pieces (at most kMaxClothoidPieces) from length sln to eln, then thinned
// to the points where the curve turns by at least half a degree. Nothing when
// the parameter is too small for the lengths (ClothoidPointResolves).
int ExplodeClothoid(int n, const TSXFDataClothoidField& rec, std::vector<double>& X,
                    std::vector<double>& Y);

// At least n pieces, none spanning more than step degrees (step at least
// 0.001), at most kMaxArcPieces; m pieces give m + 1 points.
int ExplodeArc(int n, const TSXFDataArcField& rec, double step, std::vector<double>& X,
               std::vector<double>& Y);

// As ExplodeArc; the angles are parameter angles in the ellipse's own frame.
int ExplodeElliArc(int n, const TSXFDataElliArcField& rec, double step, std::vector<double>& X,
                   std::vector<double>& Y);

}  // namespace tesmar
