// Continuing the curve numbers of a block definition's members.
#include "jww/jww_curve_numbers.h"

#include <algorithm>
#include <limits>

#include "jww/jww_data.h"

namespace tesmar {

namespace {

// Calls f on every attribute a definition's members carry, the parts of
// dimensions included.
template <class F>
void ForEachMemberAttr(TEntJwwBlockDef& def, F f) {
  // The callback is called on every member list, solids included, and on all nine attributes of
  // each dimension.
  for (auto& e : def.mLine) f(e.att);
  for (auto& e : def.mEnko) f(e.att);
  for (auto& e : def.mTen) f(e.att);
  for (auto& e : def.mMoji) f(e.att);
  for (auto& e : def.mSolid) f(e.att);
  for (auto& e : def.mBlock) f(e.att);
  for (auto& e : def.mSunpo) {
    for (TEntJwwAttr* att : {&e.att, &e.Sen.att, &e.Moji.att, &e.Ho1.att, &e.Ho2.att, &e.Te1.att,
                             &e.Te2.att, &e.Kt1.att, &e.Kt2.att})
      f(*att);
  }
}

}  // namespace

int32_t ContinuedCurveNumberUp(int32_t next1, int32_t n) {
  // The sum is formed in 64 bits so it cannot overflow before the cast. For example, with next1 5,
  // n 1 gives 5 and n 3 gives 7.
  return static_cast<int32_t>(static_cast<int64_t>(n) + next1 - 1);
}

int32_t ContinuedCurveNumberDown(int32_t next2, int32_t n) {
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  // For example, with next2 -4, n -1 gives -4 and n -2 gives -5. A result below INT32_MIN is held
  // at INT32_MIN.
  return static_cast<int32_t>(std::max(kLowest, static_cast<int64_t>(n) + next2 + 1));
}

void TJwwData::ContinueBlockCurveNumbers(int32_t bdn, int32_t next1, int32_t next2) {
  if (bdn < 0 || bdn >= EntBlockDefN()) return;
  ForEachMemberAttr(EntBlockDef[bdn], [&](TEntJwwAttr& att) {
    // lGroup is stored unsigned and is read back as signed, so a curve number of 0 matches neither
    // branch and stays 0.
    const auto cn = static_cast<int32_t>(att.lGroup);
    if (cn > 0) att.lGroup = static_cast<uint32_t>(ContinuedCurveNumberUp(next1, cn));
    if (cn < 0) att.lGroup = static_cast<uint32_t>(ContinuedCurveNumberDown(next2, cn));
  });
}

}  // namespace tesmar
