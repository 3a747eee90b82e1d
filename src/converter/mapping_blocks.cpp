// Block placements and image references. A placement becomes an insertion of
// the JWW block definition made for the same SXF definition; a placement of
// an image definition becomes the text that JWW reads as an image reference.
#include <algorithm>
#include <unordered_map>

#include "common/conversions.h"
#include "common/geometry.h"
#include "common/strings.h"
#include "common/text_measure.h"
#include "converter/image_names.h"
#include "converter/mapping.h"
#include "converter/mapping_numbers.h"

namespace tesmar {

namespace {

constexpr int32_t kTopLevel = -1;
constexpr int32_t kNoLayer = 0;                // layer code of a placement without a layer
constexpr int32_t kNoLayerFlags = 16;          // marks the insertion's pen style
constexpr int32_t kLastGroupLayer = 15;        // group/layer F/F
constexpr int32_t kInsertionColor = 2;
constexpr int32_t kInsertionStyle = 1;
constexpr int32_t kImageTextColor = 1;
constexpr int32_t kImageTextBase = 1;          // bottom left
constexpr int32_t kImageTextFont = 1;
constexpr int32_t kHorizontal = 1;
constexpr double kImageTextHeight = 2.0;
constexpr double kImageTextCharWidth = 2.0;    // one unit per half-width character
constexpr int kImageNumberDecimals = 4;
constexpr size_t kFrameCorners = 4;
constexpr std::u16string_view kImageReferencePrefix = u"^@BM";

// The first frame polyline of an image definition with at least four corners.
const TSXFDataPolylineField* ImageFrame(const TSXFDataBlockDefField& def) {
  if (def.ePln.empty()) return nullptr;
  const TSXFDataPolylineField& frame = def.ePln.front();
  const bool corners = frame.num >= static_cast<int32_t>(kFrameCorners) &&
                       frame.px.size() >= kFrameCorners && frame.py.size() >= kFrameCorners;
  return corners ? &frame : nullptr;
}

}  // namespace

// Image definitions by upper-cased name: the first one in stored order whose
// frame qualifies. Built once, so that each image placement costs one look-up.
class ImageFrameIndex {
 public:
  explicit ImageFrameIndex(const std::vector<TSXFDataBlockDefField>& defs) {
    for (const TSXFDataBlockDefField& def : defs) {
      const TSXFDataPolylineField* frame = ImageFrame(def);
      if (frame == nullptr) continue;
      std::u16string upper = StrUpper(def.nam);
      if (IsImageBlockName(upper)) byName_.try_emplace(std::move(upper), frame);
    }
  }

  const TSXFDataPolylineField* Find(const std::u16string& upperName) const {
    const auto found = byName_.find(upperName);
    return found == byName_.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<std::u16string, const TSXFDataPolylineField*> byName_;
};

const ImageFrameIndex& TMapping::ImageFrames() const {
  if (!imageFrames_) imageFrames_ = std::make_shared<const ImageFrameIndex>(sxf_.EntBlkDef);
  return *imageFrames_;
}

TPlacementLayer TMapping::GetPlacementLayer(int32_t lay) const {
  if (lay == kNoLayer) {
    const int32_t n = SheetOnLastLayer() ? kLastGroupLayer : 0;
    return {n, n, kNoLayerFlags};
  }
  TPlacementLayer layer;
  GetLayNo(lay, layer.lg, layer.ly);
  return layer;
}

void TMapping::proc1_AddDataBlock(int32_t jb, const TSXFDataBlockField& rec) {
  if (IsImageBlockName(rec.nam)) {
    proc1_AddDataImage(jb, rec);
    return;
  }
  const TPlacementLayer layer = GetPlacementLayer(rec.lay);
  const int32_t bn = jww_.GetBlkNumber(jww_.GetBlkNo(rec.nam));
  if (bn < 0) {  // missing, empty, special or exploded definitions have no JWW block
    CountPlacementLeftOut(rec.nam);
    return;
  }

  double x = rec.px, y = rec.py, scx = rec.scx, scy = rec.scy, ang = rec.ang;
  if (jb != kTopLevel) {
    if (!Finite({x, y, scx, scy, ang})) return;
    jww_.AddBlkBlock(jb, /*cn=*/0, layer.lg, layer.ly, kInsertionColor, kInsertionStyle,
                     /*wd=*/0, layer.flags, bn, x, y, scx, scy, ang);
    return;
  }
  if (PartialTransformActive(jb)) {
    PartialTransformPoint(x, y);
    scx *= PartialScale();
    scy *= PartialScale();
    ang = PartialAngle(ang);
  }
  SheetShift(x, y);
  if (!Finite({x, y, scx, scy, ang})) return;
  jww_.AddEntBlock(/*cn=*/0, layer.lg, layer.ly, kInsertionColor, kInsertionStyle, /*wd=*/0,
                   layer.flags, bn, x, y, scx, scy, ang);
}

void TMapping::CountPlacementLeftOut(const std::u16string& name) {
  const int32_t used = std::min(ExpBlkNum, static_cast<int32_t>(ExpBlk.size()));
  const std::u16string upper = StrUpper(name);
  for (int32_t e = 1; set_.ch4 && e < used; ++e) {
    if (StrUpper(ExpBlk[e].nam) != upper) continue;
    // Drawn in place at one of them (BuildDocument2 counts the others).
    explodedPlacements_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  leftOut.Add(LeftOutKind::kMissingDefinition);
}

bool TMapping::GetImagePoint(const std::u16string& name, int32_t& lay, double& x0, double& y0,
                             double& x1, double& y1, double& x2, double& y2, double& x3,
                             double& y3) const {
  const TSXFDataPolylineField* frame = ImageFrames().Find(StrUpper(name));
  if (frame == nullptr) return false;
  lay = frame->lay;
  x0 = frame->px[0], y0 = frame->py[0];
  x1 = frame->px[1], y1 = frame->py[1];
  x2 = frame->px[2], y2 = frame->py[2];
  x3 = frame->px[3], y3 = frame->py[3];
  return true;
}

std::u16string TMapping::ImageReferenceText(const std::u16string& file, double width,
                                            double height, double angle) {
  auto number = [](double v) { return FloatToFixed(kImageNumberDecimals, v); };
  return std::u16string(kImageReferencePrefix) + file + u"," + number(width) + u"," +
         number(height) + u",0,0,1," + number(angle);
}

void TMapping::proc1_AddDataImage(int32_t jb, const TSXFDataBlockField& rec) {
  if (jb != kTopLevel) return;
  const TPlacementLayer layer = GetPlacementLayer(rec.lay);
  int32_t frameLay = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  if (!GetImagePoint(rec.nam, frameLay, x0, y0, x1, y1, x2, y2, x3, y3)) return;
  // The frame runs from its bottom-left corner up, across and down again.
  const double width = PointDistance(x0, y0, x3, y3);
  const double height = PointDistance(x0, y0, x1, y1);
  const double angle = NormalizeAngle360(VectorAngle(x3 - x0, y3 - y0) * 180.0 / kPi);
  const std::u16string text =
      ImageReferenceText(ImageReferenceName(rec.nam), width, height, angle);
  proc1_AddDataSubText(jb, /*cn=*/0, layer.lg, layer.ly, kImageTextColor, kImageTextBase,
                       /*width=*/0, /*flags=*/0, kImageTextFont, kHorizontal, /*mojishu=*/0, x0,
                       y0, kImageTextHeight, TextLenH(text, 0.0, kImageTextCharWidth),
                       /*spc=*/0.0, angle, text);
}

}  // namespace tesmar
