// Fallback pen colour and pen style of the JWW document, and the checks that apply them.
#pragma once

#include <cstdint>

namespace tesmar {

int32_t FallbackPenColor();
int32_t FallbackPenStyle();

// Sets both fallbacks to 1.
void InitGraAtt();
// A colour outside 1..10 and 101..356 becomes the fallback pen colour.
void CheckPenColor(int32_t& color);
// The colour as above; a style outside 1..9, 11..19 and 31..62 becomes the fallback pen style.
void CheckPenColorStyle(int32_t& color, int32_t& style);

}  // namespace tesmar
