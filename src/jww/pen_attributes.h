// The pen rules of the JWW document: the fallback pen colour and pen style
// that take the place of one the document cannot hold, and the checks that
// apply them.
#pragma once

#include <cstdint>

namespace tesmar {

// The same in every conversion, so they are constants rather than state.
inline constexpr int32_t kFallbackPenColor = 1;
inline constexpr int32_t kFallbackPenStyle = 1;

constexpr int32_t FallbackPenColor() { return kFallbackPenColor; }
constexpr int32_t FallbackPenStyle() { return kFallbackPenStyle; }

// The start-up step that sets both fallbacks to 1. They are constants now, so
// it leaves nothing to set; the converter's start-up keeps calling it.
inline void InitGraAtt() {}
// A colour outside 1..10 and 101..356 becomes the fallback pen colour.
void CheckPenColor(int32_t& color);
// The colour as above; a style outside 1..9, 11..19 and 31..62 becomes the fallback pen style.
void CheckPenColorStyle(int32_t& color, int32_t& style);

}  // namespace tesmar
