// Segment frames (a segment's length and turn taken once) against the tests
// written out in full for every call: the same bits, since the hatch sweep must
// give the same segments as before.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/geometry.h"

namespace tesmar {
namespace {

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The test as written before frames: a fresh length, direction and turn per call.
bool PointOnSegmentInFull(double px, double py, double x1, double y1, double x2, double y2,
                          double& dist) {
  const double len = PointDistance(x1, y1, x2, y2);
  const double t = VectorAngle(x2 - x1, y2 - y1);
  const double lx = RotateX(px - x1, py - y1, 0.0, 0.0, -t);
  dist = RotateY(px - x1, py - y1, 0.0, 0.0, -t);
  return lx >= -kEqualTolerance && lx <= len + kEqualTolerance;
}

struct Segment {
  double x1, y1, x2, y2;
};

// Random segments of every direction and scale, with axis-parallel, vertical
// within the tolerance, zero-length and mirrored ones among them.
std::vector<Segment> Segments() {
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> coordinate(-1e4, 1e4), unit(-1, 1);
  std::vector<Segment> out = {{0, 0, 10, 0},       {0, 0, -10, 0},  {0, 0, 0, 10},
                              {0, 0, 0, -10},      {5, 5, 5, 5},    {1, 1, 1 + 1e-11, 50},
                              {-0.0, 0, 0.0, 0},   {0, -0.0, -3, -0.0}};
  for (int i = 0; i < 2000; ++i) {
    const double scale = std::pow(10.0, static_cast<int>(i % 9) - 4);
    const double x = coordinate(random), y = coordinate(random);
    out.push_back({x, y, x + scale * unit(random), y + scale * unit(random)});
  }
  return out;
}

TEST(SegmentFrame, PointOnSegmentGivesTheSameBitsAsTheFullTest) {
  std::mt19937_64 random(41);
  std::uniform_real_distribution<double> along(-0.2, 1.2), across(-1e-9, 1e-9);
  int tested = 0, onSegment = 0;
  for (const Segment& s : Segments()) {
    const SegmentFrame frame = MakeSegmentFrame(s.x1, s.y1, s.x2, s.y2);
    for (int k = 0; k < 8; ++k) {
      const double t = along(random);
      const double px = s.x1 + t * (s.x2 - s.x1) + across(random);
      const double py = s.y1 + t * (s.y2 - s.y1) + across(random);
      double dist = 0, fullDist = 0;
      const bool on = PointOnSegment(frame, px, py, dist);
      ASSERT_EQ(on, PointOnSegmentInFull(px, py, s.x1, s.y1, s.x2, s.y2, fullDist));
      ASSERT_TRUE(SameBits(dist, fullDist)) << px << " " << py;
      tested += 1;
      onSegment += on ? 1 : 0;
    }
  }
  EXPECT_GT(onSegment, tested / 2);  // both answers were exercised
  EXPECT_LT(onSegment, tested);
}

// LineIntersection of two frames against the same intersection with the full
// tests written out here.
TEST(SegmentFrame, LineIntersectionGivesTheSameBitsAsTheFullTests) {
  const std::vector<Segment> segments = Segments();
  int results[3] = {0, 0, 0};
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    const Segment& a = segments[i];
    // A partner that crosses a near its middle, and the next random segment.
    const double mx = (a.x1 + a.x2) / 2, my = (a.y1 + a.y2) / 2;
    const Segment crossing{mx - (a.y2 - a.y1), my + (a.x2 - a.x1), mx + (a.y2 - a.y1),
                           my - (a.x2 - a.x1)};
    for (const Segment& b : {crossing, segments[i + 1], a}) {
      double x = 0, y = 0;
      const int kind = LineIntersection(MakeSegmentFrame(a.x1, a.y1, a.x2, a.y2),
                                        MakeSegmentFrame(b.x1, b.y1, b.x2, b.y2), x, y);
      double px = 0, py = 0;
      const int plain = LineIntersection(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, px, py);
      ASSERT_EQ(kind, plain);
      if (kind == 0) {
        ++results[0];
        continue;
      }
      ASSERT_TRUE(SameBits(x, px) && SameBits(y, py));
      double d1 = 0, d2 = 0;
      const bool full = PointOnSegmentInFull(x, y, a.x1, a.y1, a.x2, a.y2, d1) &&
                        PointOnSegmentInFull(x, y, b.x1, b.y1, b.x2, b.y2, d2);
      EXPECT_EQ(kind, full ? 1 : 2);
      ++results[kind];
    }
  }
  EXPECT_GT(results[0], 0);  // parallel pairs (a segment with itself)
  EXPECT_GT(results[1], 0);
  EXPECT_GT(results[2], 0);
}

TEST(SegmentFrame, RotationByCosineAndSineIsTheRotationByTheAngle) {
  for (double t : {0.0, -0.0, 1e-17, 0.5, kPi / 2, kPi, -kPi / 3, 7.0, 1e6}) {
    for (double x : {0.0, -3.5, 1e-300, 123456.789}) {
      double ox = 0, oy = 0;
      RotatePointRad(x, 2.25, 1.0, -1.0, t, ox, oy);
      EXPECT_TRUE(SameBits(ox, RotateX(x, 2.25, 1.0, -1.0, t))) << t << " " << x;
      EXPECT_TRUE(SameBits(oy, RotateY(x, 2.25, 1.0, -1.0, t))) << t << " " << x;
      EXPECT_TRUE(SameBits(ox, RotateXBy(x, 2.25, 1.0, -1.0, std::cos(t), std::sin(t))));
    }
  }
}

}  // namespace
}  // namespace tesmar
