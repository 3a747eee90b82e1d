#include "jww/jww_svg_bounds.h"

#include <algorithm>
#include <cmath>

namespace tesmar {

namespace {

class BoundsBuilder {
 public:
  explicit BoundsBuilder(const DrawBounds& start) : b_(start) {}

  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    b_.left = std::min(b_.left, x);
    b_.right = std::max(b_.right, x);
    b_.bottom = std::min(b_.bottom, y);
    b_.top = std::max(b_.top, y);
  }
  void Add(DrawPoint p, double margin = 0.0) {
    Add(p.x - margin, p.y - margin);
    Add(p.x + margin, p.y + margin);
  }

  void Items(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) std::visit([&](const auto& s) { Shape(s); }, item.shape);
  }
  const DrawBounds& Bounds() const { return b_; }

 private:
  void Shape(const DrawSegment& s) {
    Add(s.from);
    Add(s.to);
  }
  // The whole ellipse, also of an arc: a little more than needed, never less.
  void Shape(const DrawEllipse& e) { Add(e.centre, std::max(std::fabs(e.rx), std::fabs(e.ry))); }
  void Shape(const DrawPolygon& p) {
    for (const DrawPoint& q : p.points) Add(q);
  }
  // Each character cell around its baseline middle, a character size each way.
  void Shape(const DrawText& t) {
    const double reach = std::fabs(t.size) * std::sqrt(std::fabs(t.frame.Determinant()));
    for (const DrawGlyph& g : t.glyphs) Add(t.frame.Apply({g.x, g.y}), reach);
    if (t.glyphs.empty()) Add(t.frame.Apply({0.0, 0.0}), reach);
  }
  void Shape(const DrawBlock& b) { Items(b.items); }

  DrawBounds b_;
};

}  // namespace

DrawBounds PictureBounds(const JwwDrawing& d) {
  const double halfWidth = d.paperWidth * d.scale / 2, halfHeight = d.paperHeight * d.scale / 2;
  BoundsBuilder builder({-halfWidth, -halfHeight, halfWidth, halfHeight});
  for (const DrawLayer& layer : d.layers) builder.Items(layer.items);
  return builder.Bounds();
}

}  // namespace tesmar
