#include "jww/jww_write_rules.h"

#include <array>
#include <cmath>
#include <span>

#include "common/strings.h"
#include "jww/pen_attributes.h"

namespace tesmar {

namespace {

struct CodeRange {
  int32_t low;
  int32_t high;
};

constexpr CodeRange kLineStyles[] = {{1, 9}, {11, 19}, {31, 62}};
constexpr CodeRange kPointStyles[] = {{1, 1}, {100, 100}};
constexpr CodeRange kTextStyles[] = {{1, 9}};
constexpr CodeRange kPenColors[] = {{1, 9}, {101, 356}};
constexpr CodeRange kSolidColors[] = {{1, 10}, {101, 356}};

// Kept values per kind; an empty list keeps every value.
struct KindValidation {
  std::span<const CodeRange> styles;
  std::span<const CodeRange> colors;
};

constexpr std::array<KindValidation, 9> kValidationByKind = {{
    {{}, {}},                    // 0: unused
    {kLineStyles, kPenColors},   // 1 line
    {kLineStyles, kPenColors},   // 2 arc
    {kPointStyles, kPenColors},  // 3 point
    {kTextStyles, kPenColors},   // 4 text
    {{}, kPenColors},            // 5 dimension
    {{}, kSolidColors},          // 6 solid
    {{}, {}},                    // 7 block insertion
    {{}, {}},                    // 8 block definition
}};

// Versions before SXF support: SXF line types 31..62 as the nearest built-in style.
constexpr std::array<uint8_t, 32> kOldStyleForSxfStyle = {
    1, 4, 3, 6, 8, 8, 2, 5, 7, 6, 6, 8, 8, 17, 17,        // 31..45
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  1,  1, 1,  // 46..62
};
constexpr int32_t kFirstSxfStyle = 31;
// ... and SXF colours 101..116 as the nearest pen; 117..356 become pen 1.
constexpr std::array<uint16_t, 16> kOldColorForSxfColor = {2, 8, 3, 6, 4, 5, 1, 2,
                                                           5, 8, 4, 3, 6, 5, 2, 2};
constexpr int32_t kFirstSxfColor = 101;
constexpr int32_t kLastSxfColor = 356;

constexpr uint16_t kMaxWrittenPenWidth = 30000;
constexpr uint16_t kMaxWrittenLayer = 15;
constexpr double kMinTextSize = 1e-10;
constexpr double kMaxTextSize = 1e10;

bool Kept(std::span<const CodeRange> ranges, int32_t v) {
  if (ranges.empty()) return true;
  for (const CodeRange& r : ranges)
    if (v >= r.low && v <= r.high) return true;
  return false;
}

void TranslateForOldVersion(TEntJwwAttr& att, int32_t kind) {
  const int32_t style = att.nPenStyle;
  if ((kind == kJwwLine || kind == kJwwArc) && style >= kFirstSxfStyle &&
      style < kFirstSxfStyle + static_cast<int32_t>(kOldStyleForSxfStyle.size()))
    att.nPenStyle = kOldStyleForSxfStyle[style - kFirstSxfStyle];
  const int32_t color = att.nPenColor;
  if (kind >= kJwwLine && kind <= kJwwSolid && color >= kFirstSxfColor && color <= kLastSxfColor) {
    const size_t i = static_cast<size_t>(color - kFirstSxfColor);
    att.nPenColor = i < kOldColorForSxfColor.size() ? kOldColorForSxfColor[i] : 1;
  }
}

constexpr std::u16string_view kImageMarker = u"^@BM";
constexpr std::u16string_view kTempFolder = u"%temp%";

// The file-name part of a path written by Windows or here.
std::u16string BareFileName(std::u16string_view path) {
  if (StrNoBlank(path).empty()) return {};
  const size_t cut = path.find_last_of(u"\\/:");
  return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

TEntJwwAttr ValidatedAttr(const TEntJwwAttr& att, int32_t kind, int32_t version) {
  TEntJwwAttr out = att;
  if (version < kJwwVersionSxf) TranslateForOldVersion(out, kind);
  const KindValidation& rule =
      kValidationByKind[kind >= 0 && kind < static_cast<int32_t>(kValidationByKind.size()) ? kind
                                                                                           : 0];
  if (!Kept(rule.styles, out.nPenStyle)) out.nPenStyle = static_cast<uint8_t>(FallbackPenStyle());
  if (!Kept(rule.colors, out.nPenColor)) out.nPenColor = static_cast<uint16_t>(FallbackPenColor());
  if (out.nPenWidth > kMaxWrittenPenWidth) out.nPenWidth = 0;
  if (out.nLayer > kMaxWrittenLayer) out.nLayer = 0;
  if (out.nGLayer > kMaxWrittenLayer) out.nGLayer = 0;
  return out;
}

double ClampTextSize(double v) {
  const double size = std::fabs(v);
  if (!(size >= kMinTextSize)) return kMinTextSize;
  return size > kMaxTextSize ? kMaxTextSize : size;
}

std::u16string CleanText(std::u16string_view text) { return StrNoLineCodes(text); }

std::u16string ApplyImageTextOptions(std::u16string text, int32_t options) {
  const std::u16string_view markerWithTemp = u"^@BM%temp%";
  if ((options & kOptionImageDropTemp) && text.starts_with(markerWithTemp))
    text.erase(kImageMarker.size(), kTempFolder.size());
  if ((options & kOptionImageFileName) && text.starts_with(kImageMarker)) {
    const size_t comma = text.find(u',', kImageMarker.size());
    if (comma != std::u16string::npos) {
      const std::u16string_view path =
          std::u16string_view(text).substr(kImageMarker.size(), comma - kImageMarker.size());
      text = std::u16string(kImageMarker) + BareFileName(path) + text.substr(comma);
    }
  }
  return text;
}

}  // namespace tesmar
