#include "jww/jww_svg.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/svg_writer.h"
#include "common/text_codec.h"
#include "jww/jww_svg_bounds.h"

namespace tesmar {

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr char kFontFallbacks[] =
    "'MS Gothic', 'IPAGothic', 'IPAexGothic', 'Noto Sans CJK JP', 'Noto Sans JP', sans-serif";

std::string Utf8(const std::u16string& s) { return EncodeUtf8(s); }

std::string HexColor(uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFFu);
  return buf;
}

// Appends an item to a list separated by spaces.
void Append(std::string& list, const std::string& item) {
  if (!list.empty()) list.push_back(' ');
  list.append(item);
}

char HexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }

// The picture's y runs downwards.
std::string X(double x) { return SvgNumber(x); }
std::string Y(double y) { return SvgNumber(-y); }

// The file's font first, then fonts that carry Japanese; quotes are taken out
// of the name so that the list stays one CSS value.
std::string FontFamily(const std::u16string& font) {
  std::string name;
  for (char c : Utf8(font))
    if (c != '\'' && c != '"' && c != ';') name.push_back(c);
  if (name.find_first_not_of(' ') == std::string::npos) return kFontFallbacks;
  return "'" + name + "', " + kFontFallbacks;
}

// The picture: the sheet and everything drawn, at the sheet's scale (its
// size in millimetres is the paper's, or more where the drawing reaches past it).
SvgWriter PictureOf(const JwwDrawing& d) {
  const DrawBounds b = PictureBounds(d);
  const double scale = d.scale > 0 && std::isfinite(d.scale) ? d.scale : 1.0;
  const double width = b.right - b.left, height = b.top - b.bottom;
  return SvgWriter(width / scale, height / scale, b.left, -b.top, width, height);
}

class SvgPainter {
 public:
  explicit SvgPainter(const JwwDrawing& d) : d_(d), svg_(PictureOf(d)) {}

  std::string Paint() {
    svg_.Title(Utf8(d_.title));
    Notes();
    svg_.Element("rect", SvgAttributes()
                             .Add("class", "paper")
                             .Add("x", -d_.paperWidth * d_.scale / 2)
                             .Add("y", -d_.paperHeight * d_.scale / 2)
                             .Add("width", d_.paperWidth * d_.scale)
                             .Add("height", d_.paperHeight * d_.scale)
                             .Add("fill", "#ffffff"));
    svg_.BeginGroup(SvgAttributes().Add("fill", "none").Add("stroke-linejoin", "round"));
    int group = -1;
    for (const DrawLayer& layer : d_.layers) {
      if (layer.group != group) {
        if (group >= 0) svg_.EndGroup();
        group = layer.group;
        svg_.BeginGroup(SvgAttributes()
                            .Add("id", std::string("group-") + HexDigit(group))
                            .Add("class", "layer-group")
                            .Add("data-name", Utf8(layer.groupName)));
      }
      svg_.BeginGroup(SvgAttributes()
                          .Add("id", std::string("layer-") + HexDigit(group) + "-" +
                                         HexDigit(layer.layer))
                          .Add("class", "layer")
                          .Add("data-name", Utf8(layer.layerName)));
      Items(layer.items);
      svg_.EndGroup();
    }
    return svg_.Finish();
  }

 private:
  void Notes() {
    if (d_.insertionsSkipped > 0)
      svg_.Comment(std::to_string(d_.insertionsSkipped) +
                   " block insertions not drawn: no definition, a cycle, nesting deeper than " +
                   std::to_string(kDrawMaxNesting) + " or too many shapes");
    if (d_.budgetExhausted)
      svg_.Comment("drawing cut short after " + std::to_string(kDrawShapeBudget) + " shapes");
  }

  void Items(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items)
      std::visit([&](const auto& shape) { Paint(shape, item.stroke); }, item.shape);
  }

  static SvgAttributes& Stroke(SvgAttributes& a, const DrawStroke& s) {
    a.Add("stroke", HexColor(s.rgb)).Add("stroke-width", s.width);
    if (s.dashes.empty()) return a;
    std::string dashes;
    for (double d : s.dashes) Append(dashes, SvgNumber(d));
    return a.Add("stroke-dasharray", dashes);
  }

  void Paint(const DrawSegment& s, const DrawStroke& stroke) {
    SvgAttributes a;
    a.Add("x1", X(s.from.x)).Add("y1", Y(s.from.y)).Add("x2", X(s.to.x)).Add("y2", Y(s.to.y));
    svg_.Element("line", Stroke(a, stroke));
  }

  void Paint(const DrawEllipse& e, const DrawStroke& stroke) {
    SvgAttributes a;
    const double degrees = -e.rotation * kRadToDeg;
    if (!e.full) {
      const std::string d = "M " + X(e.from.x) + " " + Y(e.from.y) + " A " + SvgNumber(e.rx) + " " +
                            SvgNumber(e.ry) + " " + SvgNumber(degrees) + " " +
                            (e.largeArc ? "1" : "0") + " " + (e.counterClockwise ? "0" : "1") +
                            " " + X(e.to.x) + " " + Y(e.to.y);
      svg_.Element("path", Stroke(a.Add("d", d), stroke));
      return;
    }
    const bool circle = std::abs(e.rx - e.ry) <= 1e-9 * std::max(e.rx, e.ry);
    a.Add("cx", X(e.centre.x)).Add("cy", Y(e.centre.y));
    if (circle) {
      a.Add("r", e.rx);
    } else {
      a.Add("rx", e.rx).Add("ry", e.ry);
      a.Add("transform", "rotate(" + SvgNumber(degrees) + " " + X(e.centre.x) + " " +
                             Y(e.centre.y) + ")");
    }
    if (e.filled)
      a.Add("fill", HexColor(stroke.rgb));
    else
      Stroke(a, stroke);
    svg_.Element(circle ? "circle" : "ellipse", a);
  }

  void Paint(const DrawPolygon& p, const DrawStroke& stroke) {
    std::string points;
    for (const DrawPoint& q : p.points) Append(points, X(q.x) + "," + Y(q.y));
    svg_.Element("polygon", SvgAttributes().Add("points", points).Add("fill", HexColor(stroke.rgb)));
  }

  // The text's own y runs upwards like the drawing's, so the frame is turned
  // into the picture's coordinates on both sides: flip, frame, flip.
  void Paint(const DrawText& t, const DrawStroke& stroke) {
    const DrawAffine& f = t.frame;
    const std::string matrix = "matrix(" + SvgNumber(f.a) + " " + SvgNumber(-f.b) + " " +
                               SvgNumber(-f.c) + " " + SvgNumber(f.d) + " " + SvgNumber(f.e) +
                               " " + SvgNumber(-f.f) + ")";
    SvgAttributes a;
    a.Add("transform", matrix)
        .Add("font-size", t.size)
        .Add("font-family", FontFamily(t.font))
        .Add("fill", HexColor(stroke.rgb))
        .Add("text-anchor", "middle");
    if (t.italic) a.Add("font-style", "italic");
    svg_.Begin("text", a, /*inlineContent=*/true);
    for (const DrawGlyph& g : t.glyphs) {
      svg_.Begin("tspan", SvgAttributes().Add("x", g.x).Add("y", -g.y), /*inlineContent=*/true);
      svg_.Text(Utf8(g.text));
      svg_.End();
    }
    svg_.End();
  }

  void Paint(const DrawBlock& b, const DrawStroke&) {
    svg_.BeginGroup(SvgAttributes().Add("class", "block").Add("data-name", Utf8(b.name)));
    Items(b.items);
    svg_.EndGroup();
  }

  const JwwDrawing& d_;
  SvgWriter svg_;
};

}  // namespace

std::string JwwDrawingToSvg(const JwwDrawing& drawing) { return SvgPainter(drawing).Paint(); }

}  // namespace tesmar
