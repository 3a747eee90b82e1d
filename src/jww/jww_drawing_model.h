// A JWW drawing as a picture: what the file asks to be seen on paper, walked
// once from what the reader found. Block insertions are expanded through their
// definitions, hidden layers and groups are left out, pens, line types and
// markers are resolved into plain strokes, fills and shapes. Coordinates are
// the drawing's own (y upwards); lengths of strokes and dashes are already in
// drawing units (paper millimetres times the drawing's scale).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "jww/jww_reader.h"

namespace tesmar {

struct DrawPoint {
  double x = 0.0;
  double y = 0.0;
};

// Maps (u, v) to (a u + c v + e, b u + d v + f).
struct DrawAffine {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;
  DrawPoint Apply(DrawPoint p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  DrawPoint ApplyLinear(DrawPoint p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  double Determinant() const { return a * d - b * c; }
};

// outer after inner.
DrawAffine Compose(const DrawAffine& outer, const DrawAffine& inner);
// Translation, then rotation (radians, counter-clockwise), then scales.
DrawAffine Placement(double x, double y, double angle, double sx, double sy);

struct DrawStroke {
  uint32_t rgb = 0;            // 0xRRGGBB
  double width = 0.0;          // drawing units
  std::vector<double> dashes;  // dash, gap, dash, ... in drawing units; empty: solid
};

struct DrawSegment {
  DrawPoint from, to;
};

// An ellipse with radii rx, ry, the rx axis turned by `rotation` (radians);
// when not full, the arc from `from` to `to`.
struct DrawEllipse {
  DrawPoint centre;
  double rx = 0.0, ry = 0.0, rotation = 0.0;
  bool full = true;
  bool filled = false;  // a disc in the stroke's colour, no outline
  DrawPoint from, to;
  bool largeArc = false;
  bool counterClockwise = true;
};

// Filled in the stroke's colour, no outline.
struct DrawPolygon {
  std::vector<DrawPoint> points;
};

// One character cell's text; (x, y) is the middle of its baseline in the
// text's frame, where a character of the text's size is `size` high.
struct DrawGlyph {
  std::u16string text;
  double x = 0.0, y = 0.0;
};

// Filled in the stroke's colour. The frame maps the text's own coordinates
// (x along the writing, y upwards, a full-width character `size` wide) into
// the drawing.
struct DrawText {
  DrawAffine frame;
  double size = 0.0;
  std::u16string font;
  bool italic = false;
  std::u16string str;
  std::vector<DrawGlyph> glyphs;
};

struct DrawItem;

// A block insertion: the definition's contents, placed.
struct DrawBlock {
  std::u16string name;
  std::vector<DrawItem> items;
};

using DrawShape = std::variant<DrawSegment, DrawEllipse, DrawPolygon, DrawText, DrawBlock>;

struct DrawItem {
  DrawStroke stroke;
  DrawShape shape;
};

struct DrawLayer {
  int group = 0;
  int layer = 0;
  std::u16string groupName;
  std::u16string layerName;
  std::vector<DrawItem> items;
};

struct JwwDrawing {
  double paperWidth = 0.0;   // millimetres
  double paperHeight = 0.0;
  double scale = 1.0;        // drawing units per paper millimetre
  std::u16string title;      // the memo
  std::vector<DrawLayer> layers;  // the visible layers that hold something, group by group
  size_t shapes = 0;  // shapes and insertions drawn, nested ones included
  // Insertions not drawn: no definition with their number, a cycle, nesting
  // too deep, or the shape budget used up.
  size_t insertionsSkipped = 0;
  bool budgetExhausted = false;
};

// At most this many shapes (a text counting one per character, an insertion
// one) are drawn, so that blocks inserting each other many times over cannot
// eat memory or time.
inline constexpr size_t kDrawShapeBudget = 500000;
// Insertions nested deeper than this are not drawn.
inline constexpr int kDrawMaxNesting = 32;

JwwDrawing BuildJwwDrawing(const JwwFileContents& contents);

}  // namespace tesmar
