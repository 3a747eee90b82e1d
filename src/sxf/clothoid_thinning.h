// Thinning a flattened clothoid without evaluating every point exactly.
//
// A clothoid is flattened into a few hundred points of which the thinning by
// turning angle keeps a few dozen on a gently curving one. Evaluating a point
// by the rule (ClothoidPoint) costs a hundred samples; an estimate from the
// Fresnel power series costs a dozen terms and comes with a proven bound on how
// far the rule's point can lie from it. The thinning's comparisons are made on
// estimates whenever the bound settles them, and on the rule's points
// otherwise; the points kept are always the rule's. So the result is the one
// of evaluating every point, bit for bit.
#pragma once

#include <vector>

#include "sxf/sxf_records.h"
#include "sxf/unit_func_curve.h"

namespace tesmar {

// The points of `rec` at the given arc lengths, placed by `place` (mirrored
// across the x axis first when rec.dir is 1), with each point equal to the one
// before dropped and the rest thinned by SimplifyByAngle(tol); that is, what
// evaluating every length and thinning gives. False, with X and Y cleared, when
// the lengths reach too far along the curve for the estimate, or an estimate is
// not finite: the caller then evaluates every point.
bool ThinClothoid(const TSXFDataClothoidField& rec, const Matrix3& place,
                  const std::vector<double>& lengths, double tol, std::vector<double>& X,
                  std::vector<double>& Y);

}  // namespace tesmar
