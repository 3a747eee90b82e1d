// Value rules the writer applies to a copy of what it writes: attribute
// validation per kind, the translation for versions before SXF support, the
// text-size clamp and the cleaning and option rewriting of texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "jww/jww_records.h"

namespace tesmar {

// First version with the pen width in the attribute.
inline constexpr int32_t kJwwVersionPenWidth = 351;
// First version with SXF colours, line types and dimension parts.
inline constexpr int32_t kJwwVersionSxf = 420;
// First version with an image trailer.
inline constexpr int32_t kJwwVersionImages = 700;

// FileOutOpt bits.
inline constexpr int32_t kOptionImageFileName = 1;
inline constexpr int32_t kOptionImageDropTemp = 8;
inline constexpr int32_t kOptionUtf16Strings = 32;

// The attribute as written for an entity of `kind` (JwwKind, 8 for a block definition).
TEntJwwAttr ValidatedAttr(const TEntJwwAttr& att, int32_t kind, int32_t version);

// |v| within [1e-10, 1e10]; NaN gives 1e-10.
double ClampTextSize(double v);

// A name or text as written: without line codes and control characters.
std::u16string CleanText(std::u16string_view text);

// Image-reference rewriting of a text entity's string under FileOutOpt bits 8 and 1.
std::u16string ApplyImageTextOptions(std::u16string text, int32_t options);

}  // namespace tesmar
