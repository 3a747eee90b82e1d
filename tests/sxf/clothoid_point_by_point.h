// The flattening of a clothoid as its rule reads, point by point: the lengths
// from sln to eln in n steps (by repeated addition), each evaluated by `point`,
// placed, mirrored when dir is 1, repeats dropped, then thinned by turning
// angle. The tests hold the flattening against it.
#pragma once

#include <utility>
#include <vector>

#include "common/geometry.h"
#include "sxf/sxf_records.h"
#include "sxf/unit_func_curve.h"

namespace tesmar::testing {

using PointList = std::vector<std::pair<double, double>>;

template <class Point>
PointList ClothoidPointByPoint(int n, const TSXFDataClothoidField& rec, double tol, Point&& point) {
  const Matrix3 place = MatrixProduct(RotationMatrix(rec.ang), TranslationMatrix(rec.px, rec.py));
  const double step = (rec.eln - rec.sln) / n;
  std::vector<double> X, Y;
  double len = rec.sln;
  for (int i = 0; i <= n; ++i, len += step) {
    double lx = 0, ly = 0, x = 0, y = 0;
    point(rec.par, len, lx, ly);
    if (rec.dir == 1) ly = -ly;
    TransformPoint(place, lx, ly, x, y);
    if (i > 0 && IsEqualPoint(x, y, X.back(), Y.back())) continue;
    X.push_back(x);
    Y.push_back(y);
  }
  int count = static_cast<int>(X.size());
  SimplifyByAngle(count, X, Y, tol);
  PointList points;
  for (int i = 0; i < count; ++i) points.emplace_back(X[i], Y[i]);
  return points;
}

}  // namespace tesmar::testing
