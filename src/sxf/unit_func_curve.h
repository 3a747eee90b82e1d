// Evaluation of cubic Bezier segments and clothoids, thinning of polylines by
// turning angle, and the 3 x 3 plane transforms that place a clothoid.
#pragma once

#include <vector>

namespace tesmar {

// Point at t of the cubic Bezier segment with control points (x0,y0) .. (x3,y3).
void BezierPoint(double t, double x0, double x1, double x2, double x3, double y0, double y1,
                 double y2, double y3, double& x, double& y);

// The Fresnel integrands at t: c = cos(pi t^2 / 2), s = sin(pi t^2 / 2).
void FresnelCS(double t, double& c, double& s);

// Point at arc length len of the clothoid of parameter a that starts at the
// origin heading along +x and turns counter-clockwise. Simpson's rule over 100
// intervals. a = 0 has no clothoid: the result is then not finite.
void ClothoidPoint(double a, double len, double& x, double& y);

// Whether ClothoidPoint(a, len) follows the curve rather than giving noise:
// |len| < sqrt(100 pi) |a|, about 17.72 |a| (the derivation is beside it).
// False for a = 0, and for any value that is not a number.
bool ClothoidPointResolves(double a, double len);

// Thins the first n points of X/Y in place: a point is kept only where the
// polyline turns by at least tol degrees; straight runs collapse to their ends.
// The first and the last point always stay. n becomes the kept count; the
// vectors keep their size. n is clamped to the vectors' sizes.
void SimplifyByAngle(int& n, std::vector<double>& X, std::vector<double>& Y, double tol);

// Affine plane transform acting on row vectors (x, y, 1): the point is
// multiplied from the left, so A * B applies A first, then B.
struct Matrix3 {
  double m[3][3];
};

Matrix3 RotationMatrix(double degrees);  // counter-clockwise about the origin
Matrix3 TranslationMatrix(double tx, double ty);
Matrix3 MatrixProduct(const Matrix3& a, const Matrix3& b);
void TransformPoint(const Matrix3& t, double x, double y, double& ox, double& oy);

}  // namespace tesmar
