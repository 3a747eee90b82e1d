// Curve numbers (an attribute's lGroup) of a block definition whose members
// were built with the numbers started afresh: 1 counting up, -1 counting
// down. Continuing them gives the numbers the members would have had if the
// counting had gone on from where the definitions before it left off.
#pragma once

#include <cstdint>

namespace tesmar {

// Number n of a count up started at 1, as it is when the count starts at next1.
int32_t ContinuedCurveNumberUp(int32_t next1, int32_t n);
// Number n of a count down started at -1, as it is when the count starts at
// next2; the count is held at the lowest number, as it is when counting.
int32_t ContinuedCurveNumberDown(int32_t next2, int32_t n);

}  // namespace tesmar
