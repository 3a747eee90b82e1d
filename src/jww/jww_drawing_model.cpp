#include "jww/jww_drawing_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>

#include "common/text_measure.h"

namespace tesmar {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFullTurn = 2.0 * kPi;
constexpr double kDegToRad = kPi / 180.0;

constexpr uint8_t kMarkerPointStyle = 100;
constexpr uint16_t kSolidOwnColor = 10;
constexpr uint16_t kVerticalTextFlag = 0x0020;
constexpr uint32_t kSlantedTextOption = 10000;
constexpr int kMaxLayerIndex = 15;
constexpr int kLayersPerGroup = 16;
constexpr int32_t kHiddenState = 0;

// Sheet sizes in millimetres by the header's sheet size code (landscape).
struct PaperSize {
  int32_t code;
  double width;
  double height;
};
constexpr std::array<PaperSize, 12> kPaperSizes = {{
    {0, 1189, 841}, {1, 841, 594}, {2, 594, 420}, {3, 420, 297}, {4, 297, 210},
    {8, 1682, 1189}, {9, 2378, 1682}, {10, 3364, 2378}, {11, 4756, 3364},
    {12, 10000, 7071}, {13, 50000, 35355}, {14, 100000, 70711},
}};
constexpr PaperSize kUnknownPaper = {3, 420, 297};

// Strokes thinner than this vanish on paper and on screen alike.
constexpr double kThinnestStrokeMm = 0.05;
constexpr double kThickestStrokeMm = 5.0;
constexpr double kDefaultStrokeMm = 0.18;
constexpr double kMaxPenWidth = 30000;  // hundredths; above it the file means "none"
constexpr double kSmallestPointRadiusMm = 0.1;
constexpr double kLargestPointRadiusMm = 10.0;
// The bit patterns of line types: a repeat of `dots` bits, each pitch/32 mm long.
constexpr double kPitchUnitsPerMm = 32.0;
constexpr int32_t kDefaultPitch = 10;

// A full-width character's em box reaches this far below the baseline, so the
// baseline sits this much above the bottom of the character cell.
constexpr double kBaselineLift = 0.12;

constexpr uint32_t kPaperRgb = 0xFFFFFF;
constexpr uint32_t kInkRgb = 0x000000;

uint32_t RgbOfColorRef(int32_t bgr) {
  const uint32_t v = static_cast<uint32_t>(bgr);
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// A stroke or text in the paper's own colour would vanish; it is inked instead.
uint32_t Ink(uint32_t rgb) { return rgb == kPaperRgb ? kInkRgb : rgb; }

double Finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// The layer index of an attribute; the writer's rule: values above 15 are 0.
int LayerIndexOf(const TEntJwwAttr& att) {
  const int g = att.nGLayer > kMaxLayerIndex ? 0 : att.nGLayer;
  const int l = att.nLayer > kMaxLayerIndex ? 0 : att.nLayer;
  return g * kLayersPerGroup + l;
}

// ---- Markers. The file carries only a marker's code, angle and scale; the
// shapes and sizes below are the picture's choice. Arrows point along +x with
// their tip at the origin, one unit long; point markers are one unit across.

struct MarkerPart {
  enum Kind { kSegment, kOutline, kFilled, kCircle, kDisc } kind;
  std::array<DrawPoint, 3> p;  // segment: p[0], p[1]; triangles: p[0..2]; circles: centre p[0], radius p[1].x
};

struct MarkerShape {
  double sizeMm;
  std::vector<MarkerPart> parts;
};

using MP = MarkerPart;
const DrawPoint kO{0, 0};

MarkerShape ArrowShape(int32_t kind) {
  const double sizeMm = 3.0;
  switch (kind) {
    case 2: return {sizeMm, {{MP::kOutline, {{kO, {-1, 0.3}, {-1, -0.3}}}}}};
    case 3:
    case 10: return {sizeMm, {{MP::kFilled, {{kO, {-1, 0.3}, {-1, -0.3}}}}}};
    case 4: return {sizeMm, {{MP::kDisc, {{kO, {0.2, 0}, kO}}}}};
    case 5: return {sizeMm, {{MP::kCircle, {{kO, {0.2, 0}, kO}}}}};
    case 6: return {sizeMm, {{MP::kSegment, {{{-0.3, -0.3}, {0.3, 0.3}, kO}}}}};
    case 7:
      return {sizeMm, {{MP::kSegment, {{kO, {-0.5, 0.5}, kO}}}, {MP::kSegment, {{kO, {-0.5, -0.5}, kO}}}}};
    case 8:
    case 11: return {sizeMm, {{MP::kFilled, {{kO, {-1, 0.5}, {-1, -0.5}}}}}};
    default:
      return {sizeMm, {{MP::kSegment, {{kO, {-1, 0.3}, kO}}}, {MP::kSegment, {{kO, {-1, -0.3}, kO}}}}};
  }
}

MarkerShape PointMarkerShape(int32_t kind) {
  const double sizeMm = 2.0;
  const DrawPoint a{-0.5, -0.5}, b{0.5, -0.5}, c{0.5, 0.5}, d{-0.5, 0.5};
  switch (kind) {
    case 1: return {sizeMm, {{MP::kDisc, {{kO, {0.25, 0}, kO}}}}};
    case 2: return {sizeMm, {{MP::kCircle, {{kO, {0.5, 0}, kO}}}}};
    case 4:
      return {sizeMm, {{MP::kSegment, {{{-0.5, 0}, {0.5, 0}, kO}}}, {MP::kSegment, {{{0, -0.5}, {0, 0.5}, kO}}}}};
    case 5:
      return {sizeMm, {{MP::kSegment, {{a, b, kO}}}, {MP::kSegment, {{b, c, kO}}}, {MP::kSegment, {{c, d, kO}}},
                       {MP::kSegment, {{d, a, kO}}}}};
    case 6: return {sizeMm, {{MP::kOutline, {{{0, 0.5}, {-0.5, -0.4}, {0.5, -0.4}}}}}};
    case 7: return {sizeMm, {{MP::kFilled, {{a, b, c}}}, {MP::kFilled, {{a, c, d}}}}};
    default:  // 3 and anything unknown: a cross
      return {sizeMm, {{MP::kSegment, {{a, c, kO}}}, {MP::kSegment, {{b, d, kO}}}}};
  }
}

// ---- Ellipses through an affine placement.

// The ellipse C + u cos t + v sin t: its radii and the direction of the first
// radius, from the singular values of the matrix [u v].
void EllipseAxes(DrawPoint u, DrawPoint v, double& rx, double& ry, double& rotation) {
  const double e = (u.x + v.y) / 2, f = (u.x - v.y) / 2;
  const double g = (u.y + v.x) / 2, h = (u.y - v.x) / 2;
  const double q = std::hypot(e, h), r = std::hypot(f, g);
  rx = q + r;
  ry = std::abs(q - r);
  rotation = (std::atan2(h, e) + std::atan2(g, f)) / 2;
}

DrawEllipse EllipseThrough(const DrawAffine& m, DrawPoint centre, double radius, double flatness,
                           double tilt, double start, double sweep, bool full) {
  const double ct = std::cos(tilt), st = std::sin(tilt);
  const DrawPoint u = m.ApplyLinear({radius * ct, radius * st});
  const DrawPoint v = m.ApplyLinear({-radius * flatness * st, radius * flatness * ct});
  DrawEllipse el;
  el.centre = m.Apply(centre);
  EllipseAxes(u, v, el.rx, el.ry, el.rotation);
  el.full = full;
  if (full) return el;
  const auto at = [&](double t) {
    return DrawPoint{el.centre.x + u.x * std::cos(t) + v.x * std::sin(t),
                     el.centre.y + u.y * std::cos(t) + v.y * std::sin(t)};
  };
  el.from = at(start);
  el.to = at(start + sweep);
  el.largeArc = std::abs(sweep) > kPi;
  const bool mirrored = u.x * v.y - u.y * v.x < 0;
  el.counterClockwise = (sweep > 0) != mirrored;
  return el;
}

// ---- Line types.

// Runs of set and clear bits of a repeat of `dots` bits (most significant
// first), turned so that the pattern starts with a dash; empty when solid.
std::vector<double> DashesFromBits(int32_t pattern, int32_t dots, int32_t pitch) {
  const int n = std::clamp<int32_t>(dots, 1, 32);
  const double dotMm = (pitch > 0 ? pitch : kDefaultPitch) / kPitchUnitsPerMm;
  const uint32_t bits = static_cast<uint32_t>(pattern);
  std::vector<bool> on(n);
  for (int i = 0; i < n; ++i) on[i] = (bits >> (n - 1 - i)) & 1u;
  const int set = static_cast<int>(std::count(on.begin(), on.end(), true));
  if (set == 0 || set == n) return {};
  int first = 0;
  while (!(on[first] && !on[(first + n - 1) % n])) ++first;
  std::vector<double> dashes;
  for (int i = 0; i < n;) {
    const bool state = on[(first + i) % n];
    int run = 0;
    while (i < n && on[(first + i) % n] == state) ++run, ++i;
    dashes.push_back(run * dotMm);
  }
  return dashes;
}

std::vector<double> DashesFromPitches(const TEntJwwLineTypeExNo& type) {
  const int n = std::clamp<int32_t>(type.anUDLTypeSegment, 0, 10) & ~1;
  std::vector<double> dashes;
  double total = 0;
  for (int i = 0; i < n; ++i) {
    const double v = std::max(0.0, Finite(type.aadUDLTypePitch[i], 0.0));
    dashes.push_back(v);
    total += v;
  }
  if (total <= 0) return {};
  return dashes;
}

// Dash lengths in millimetres on paper for a pen style.
std::vector<double> DashesMm(const JwwFileContents& c, uint8_t style) {
  if (style >= 2 && style <= 9 && size_t(style - 2) < c.EntLtp1.size()) {
    const TEntJwwLineTypeNo& t = c.EntLtp1[style - 2];
    return DashesFromBits(t.alLType, t.anTokushuSenUintDot, t.anPrtTokushuSenPich);
  }
  if (style >= 16 && style <= 19 && size_t(style - 16) < c.EntLtp3.size()) {
    const TEntJwwLineTypeNo& t = c.EntLtp3[style - 16];
    return DashesFromBits(t.alLType, t.anTokushuSenUintDot, t.anPrtTokushuSenPich);
  }
  if (style >= 31 && style <= 62 && size_t(style - 30) < c.EntLtpS.size()) {
    const TEntJwwLineTypeExNo& t = c.EntLtpS[style - 30];
    if (t.anUDLTypeSegment > 0) return DashesFromPitches(t);
    return DashesFromBits(t.alLType, t.anTokushuSenUintDot, t.anPrtTokushuSenPich);
  }
  return {};  // solid, and the random lines 11..15 drawn plain
}

// ---- Pens.

struct Pen {
  uint32_t rgb = kInkRgb;
  double widthMm = kDefaultStrokeMm;
  double pointRadiusMm = kSmallestPointRadiusMm;
};

Pen PenOf(const JwwFileContents& c, uint16_t color) {
  if (color >= 1 && color <= 9 && color < c.EntCol.size()) {
    const TEntJwwColorNo& p = c.EntCol[color];
    return {RgbOfColorRef(p.aPrtPenColor), p.anPrtPenWidth / 100.0, p.adPrtTenHankei};
  }
  if (color >= 101 && color <= 356 && size_t(color - 100) < c.EntColS.size()) {
    const TEntJwwColorExNo& p = c.EntColS[color - 100];
    return {RgbOfColorRef(p.aPrtPenColor), p.anPrtPenWidth / 100.0, p.adPrtTenHankei};
  }
  if (color != 1) return PenOf(c, 1);  // the writer's fallback pen
  return {};
}

// One character (a surrogate pair counting once) at a time.
std::vector<std::u16string> Characters(std::u16string_view s) {
  std::vector<std::u16string> out;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool pair = SurrogatePart(s, static_cast<std::ptrdiff_t>(i)) == 1 && i + 1 < s.size();
    out.emplace_back(s.substr(i, pair ? 2 : 1));
    if (pair) ++i;
  }
  return out;
}

bool IsBlank(const std::u16string& ch) { return ch == u" " || ch == u"\u3000"; }

class DrawingBuilder {
 public:
  explicit DrawingBuilder(const JwwFileContents& c) : c_(c) {
    for (size_t i = 0; i < c.blocks.size(); ++i) defByNumber_.emplace(c.blocks[i].nNumber, i);
  }

  JwwDrawing Build() {
    Sheet();
    Entities(c_.entities, DrawAffine{}, /*block=*/nullptr, /*depth=*/0);
    Layers();
    return std::move(out_);
  }

 private:
  // Where shapes go: the layer of each entity at the top, or a block's list.
  struct Sink {
    DrawAffine place;
    std::vector<DrawItem>* block;
    int depth;
  };

  void Sheet() {
    const int32_t code = c_.header.nZumen;
    const auto it = std::find_if(kPaperSizes.begin(), kPaperSizes.end(),
                                 [code](const PaperSize& p) { return p.code == code; });
    const PaperSize paper = it == kPaperSizes.end() ? kUnknownPaper : *it;
    out_.paperWidth = paper.width;
    out_.paperHeight = paper.height;
    const int32_t g = c_.header.nWriteGLay;
    if (g >= 0 && size_t(g) < c_.EntLgrp.size()) {
      const double s = c_.EntLgrp[g].adScale;
      if (std::isfinite(s) && s > 0) out_.scale = s;
    }
    out_.title = c_.header.strMemo;
  }

  void Layers() {
    for (int index = 0; index < kJwwLayerCount; ++index) {
      if (layerItems_[index].empty()) continue;
      DrawLayer layer;
      layer.group = index / kLayersPerGroup;
      layer.layer = index % kLayersPerGroup;
      if (size_t(layer.group) < c_.EntLgrp.size())
        layer.groupName = c_.EntLgrp[layer.group].aStrGLayName;
      if (size_t(index) < c_.EntLay.size()) layer.layerName = c_.EntLay[index].aStrLayName;
      layer.items = std::move(layerItems_[index]);
      out_.layers.push_back(std::move(layer));
    }
  }

  bool Visible(const TEntJwwAttr& att) const {
    const int index = LayerIndexOf(att);
    const size_t group = index / kLayersPerGroup;
    if (group < c_.EntLgrp.size() && c_.EntLgrp[group].anGLay == kHiddenState) return false;
    return !(size_t(index) < c_.EntLay.size() && c_.EntLay[index].aanLay == kHiddenState);
  }

  bool Spend(size_t cost) {
    if (out_.budgetExhausted || out_.shapes + cost > kDrawShapeBudget) {
      out_.budgetExhausted = true;
      return false;
    }
    out_.shapes += cost;
    return true;
  }

  void Put(const Sink& s, const TEntJwwAttr& att, DrawStroke stroke, DrawShape shape,
           size_t cost = 1) {
    if (!Spend(cost)) return;
    std::vector<DrawItem>& items = s.block ? *s.block : layerItems_[LayerIndexOf(att)];
    items.push_back({std::move(stroke), std::move(shape)});
  }

  double Mm(double mm) const { return mm * out_.scale; }

  DrawStroke LineStroke(const TEntJwwAttr& att) const {
    const Pen pen = PenOf(c_, att.nPenColor);
    double widthMm = att.nPenWidth > 0 && att.nPenWidth <= kMaxPenWidth ? att.nPenWidth / 100.0
                                                                          : pen.widthMm;
    widthMm = std::clamp(Finite(widthMm, kDefaultStrokeMm), kThinnestStrokeMm, kThickestStrokeMm);
    DrawStroke stroke{Ink(pen.rgb), Mm(widthMm), DashesMm(c_, att.nPenStyle)};
    for (double& d : stroke.dashes) d = Mm(d);
    return stroke;
  }

  DrawStroke FillOf(const TEntJwwAttr& att) const { return {Ink(PenOf(c_, att.nPenColor).rgb), 0, {}}; }

  void Entities(const std::vector<JwwReadEntity>& entities, const DrawAffine& place,
                std::vector<DrawItem>* block, int depth) {
    const Sink sink{place, block, depth};
    for (const JwwReadEntity& entity : entities) {
      if (out_.budgetExhausted) return;
      std::visit([&](const auto& record) {
        if (Visible(record.att)) Draw(record, sink);
      }, entity.record);
    }
  }

  void Draw(const TEntJwwLine& e, const Sink& s) {
    Put(s, e.att, LineStroke(e.att),
        DrawSegment{s.place.Apply({e.start_x, e.start_y}), s.place.Apply({e.end_x, e.end_y})});
  }

  void Draw(const TEntJwwEnko& e, const Sink& s) {
    if (!(std::abs(e.dHankei) > 0)) return;
    const bool full = e.bZenEnFlg != 0 || !(std::abs(e.radEnkoKaku) < kFullTurn - 1e-9);
    Put(s, e.att, LineStroke(e.att),
        EllipseThrough(s.place, {e.start_x, e.start_y}, e.dHankei, e.dHenpeiRitsu,
                       e.radKatamukiKaku, e.radKaishiKaku, e.radEnkoKaku, full));
  }

  void Draw(const TEntJwwTen& e, const Sink& s) {
    if (e.bKariten != 0) return;  // construction points are not printed
    const int32_t code = static_cast<int32_t>(e.nCode);
    if (e.att.nPenStyle != kMarkerPointStyle || code == 0) {
      const Pen pen = PenOf(c_, e.att.nPenColor);
      const double r = Mm(std::clamp(Finite(pen.pointRadiusMm, 0.0), kSmallestPointRadiusMm,
                                     kLargestPointRadiusMm));
      DrawEllipse dot;
      dot.centre = s.place.Apply({e.start_x, e.start_y});
      dot.rx = dot.ry = r;
      dot.filled = true;
      Put(s, e.att, FillOf(e.att), dot);
      return;
    }
    const MarkerShape shape = code > 0 ? ArrowShape(code) : PointMarkerShape(-code);
    const double size = Mm(shape.sizeMm) * std::clamp(Finite(e.dBairitsu, 1.0), 1e-3, 1e3);
    const DrawAffine frame =
        Compose(s.place, Placement(e.start_x, e.start_y, e.radKaitenKaku, size, size));
    for (const MarkerPart& part : shape.parts) MarkerPiece(part, frame, e.att, s);
  }

  void MarkerPiece(const MarkerPart& part, const DrawAffine& frame, const TEntJwwAttr& att,
                   const Sink& s) {
    DrawStroke stroke = LineStroke(att);
    stroke.dashes.clear();
    const auto p = [&](int i) { return frame.Apply(part.p[i]); };
    switch (part.kind) {
      case MP::kSegment: Put(s, att, stroke, DrawSegment{p(0), p(1)}); break;
      case MP::kOutline:
        for (int i = 0; i < 3; ++i) Put(s, att, stroke, DrawSegment{p(i), p((i + 1) % 3)});
        break;
      case MP::kFilled: Put(s, att, FillOf(att), DrawPolygon{{p(0), p(1), p(2)}}); break;
      case MP::kCircle:
      case MP::kDisc: {
        DrawEllipse el = EllipseThrough(frame, part.p[0], part.p[1].x, 1, 0, 0, kFullTurn, true);
        el.filled = part.kind == MP::kDisc;
        Put(s, att, el.filled ? FillOf(att) : stroke, el);
      }
    }
  }

  // An image reference "^@BM<file>,<width>,<height>,...,<angle>": the image
  // is not in the file, so its frame is drawn with a cross in its place.
  bool ImageFrame(const TEntJwwMoji& e, const Sink& s) {
    if (!e.str.starts_with(u"^@BM")) return false;
    std::vector<double> fields;
    std::string field;
    for (char16_t ch : e.str.substr(e.str.find(u',') == std::u16string::npos ? e.str.size()
                                                                             : e.str.find(u',') + 1)) {
      if (ch == u',') {
        fields.push_back(std::strtod(field.c_str(), nullptr));
        field.clear();
      } else {
        field.push_back(ch < 0x80 ? static_cast<char>(ch) : ' ');
      }
    }
    fields.push_back(std::strtod(field.c_str(), nullptr));
    if (fields.size() < 2) return true;
    const double w = Finite(fields[0], 0.0), h = Finite(fields[1], 0.0);
    const double angle = fields.size() >= 6 ? Finite(fields[5], 0.0) : Finite(e.degKakudo, 0.0);
    const DrawAffine frame =
        Compose(s.place, Placement(e.start_x, e.start_y, angle * kDegToRad, 1, 1));
    const DrawPoint p[4] = {frame.Apply({0, 0}), frame.Apply({w, 0}), frame.Apply({w, h}),
                            frame.Apply({0, h})};
    DrawStroke stroke = LineStroke(e.att);
    stroke.dashes.clear();
    for (int i = 0; i < 4; ++i) Put(s, e.att, stroke, DrawSegment{p[i], p[(i + 1) % 4]});
    Put(s, e.att, stroke, DrawSegment{p[0], p[2]});
    Put(s, e.att, stroke, DrawSegment{p[1], p[3]});
    return true;
  }

  void Draw(const TEntJwwMoji& e, const Sink& s) {
    if (ImageFrame(e, s)) return;
    const double h = std::abs(Finite(e.dSizeY, 0.0));
    const double w = std::abs(Finite(e.dSizeX, 0.0));
    if (!(h > 0) || !(w > 0)) return;
    const bool vertical = (e.att.sFlg & kVerticalTextFlag) != 0;
    const double k = w / h;
    const double spacing = Finite(e.dKankaku, 0.0);
    const double angle = Finite(e.degKakudo, 0.0) + (vertical ? 90.0 : 0.0);
    DrawText text;
    text.frame = Compose(s.place, Placement(e.start_x, e.start_y, angle * kDegToRad, k, 1.0));
    text.size = h;
    text.font = e.strFontName;
    text.italic = (e.nMojiShu / kSlantedTextOption) % 2 == 1;
    text.str = e.str;
    double along = 0;  // drawing units from the start point
    int index = 0;
    for (std::u16string& ch : Characters(e.str)) {
      const bool half = ch.size() == 1 && IsHalfWidthChar(ch[0]);
      DrawGlyph glyph;
      if (vertical) {
        glyph.x = w / 2 / k;
        glyph.y = -(index * (h + spacing) + h) + kBaselineLift * h;
      } else {
        const double cell = half ? w / 2 : w;
        glyph.x = (along + cell / 2) / k;
        glyph.y = kBaselineLift * h;
        along += cell + (half ? spacing / 2 : spacing);
      }
      ++index;
      if (IsBlank(ch)) continue;
      glyph.text = std::move(ch);
      text.glyphs.push_back(std::move(glyph));
    }
    if (text.glyphs.empty()) return;
    const size_t cost = text.glyphs.size();
    Put(s, e.att, FillOf(e.att), std::move(text), cost);
  }

  void Draw(const TEntJwwSunpo& e, const Sink& s) {
    Draw(e.Sen, s);
    Draw(e.Moji, s);
    if (e.bSxfMode == 0) return;
    for (const TEntJwwLine* line : {&e.Ho1, &e.Ho2}) Draw(*line, s);
    for (const TEntJwwTen* point : {&e.Te1, &e.Te2, &e.Kt1, &e.Kt2}) Draw(*point, s);
  }

  void Draw(const TEntJwwSolid& e, const Sink& s) {
    DrawStroke fill = FillOf(e.att);
    if (e.att.nPenColor == kSolidOwnColor) fill.rgb = RgbOfColorRef(static_cast<int32_t>(e.Color));
    DrawPolygon polygon;
    for (DrawPoint p : {DrawPoint{e.start_x, e.start_y}, DrawPoint{e.end_x, e.end_y},
                        DrawPoint{e.DPoint2_x, e.DPoint2_y}, DrawPoint{e.DPoint3_x, e.DPoint3_y}})
      polygon.points.push_back(s.place.Apply(p));
    Put(s, e.att, fill, std::move(polygon));
  }

  void Draw(const TEntJwwBlock& e, const Sink& s) {
    const auto it = defByNumber_.find(e.nNumber);
    const bool cycle = it != defByNumber_.end() &&
                       std::find(expanding_.begin(), expanding_.end(), it->second) != expanding_.end();
    // Each insertion drawn costs one shape, so that nesting empty definitions
    // many times over ends too.
    if (it == defByNumber_.end() || cycle || s.depth >= kDrawMaxNesting || !Spend(1)) {
      ++out_.insertionsSkipped;
      return;
    }
    const JwwReadBlockDef& def = c_.blocks[it->second];
    DrawBlock block{def.strName, {}};
    const DrawAffine frame = Compose(
        s.place, Placement(e.DPKijunTen_x, e.DPKijunTen_y, e.radKaitenKaku, e.dBairitsuX, e.dBairitsuY));
    expanding_.push_back(it->second);
    Entities(def.entities, frame, &block.items, s.depth + 1);
    expanding_.pop_back();
    if (out_.budgetExhausted) ++out_.insertionsSkipped;
    if (block.items.empty()) return;
    std::vector<DrawItem>& items = s.block ? *s.block : layerItems_[LayerIndexOf(e.att)];
    items.push_back({DrawStroke{}, std::move(block)});
  }

  const JwwFileContents& c_;
  std::map<uint32_t, size_t> defByNumber_;  // the first definition of each number
  std::vector<size_t> expanding_;  // definitions being drawn, outermost first
  std::array<std::vector<DrawItem>, kJwwLayerCount> layerItems_;
  JwwDrawing out_;
};

}  // namespace

DrawAffine Compose(const DrawAffine& o, const DrawAffine& i) {
  return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b, o.a * i.c + o.c * i.d,
          o.b * i.c + o.d * i.d, o.a * i.e + o.c * i.f + o.e, o.b * i.e + o.d * i.f + o.f};
}

DrawAffine Placement(double x, double y, double angle, double sx, double sy) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

JwwDrawing BuildJwwDrawing(const JwwFileContents& contents) {
  return DrawingBuilder(contents).Build();
}

}  // namespace tesmar
