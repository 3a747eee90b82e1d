// Named parameters of the builders that take many of the same types: a
// dimension's line and text are two dozen numbers, so its builders take them
// by name, and a group and a layer are types of their own. Set the fields by
// name (designated initialisers); a layer given as the group does not compile.
#pragma once

#include <cstdint>
#include <string_view>

namespace tesmar {

// A layer group (0..15) of the document.
class JwwGroup {
 public:
  constexpr JwwGroup() = default;
  constexpr explicit JwwGroup(int32_t n) : n_(n) {}
  constexpr int32_t value() const { return n_; }

 private:
  int32_t n_ = 0;
};

// A layer (0..15) within its group.
class JwwLayer {
 public:
  constexpr JwwLayer() = default;
  constexpr explicit JwwLayer(int32_t n) : n_(n) {}
  constexpr int32_t value() const { return n_; }

 private:
  int32_t n_ = 0;
};

// The parameters of AddEntSunpo and AddBlkSunpo, with the builders' names.
// The dimension line: curve number cn, group lg, layer ly, pen colour co,
// pen style tp, width wd, flags fl, from (px1, py1) to (px2, py2). Its text:
// pen colour co2, style tp2, width wd2, flags fl2, text type ms, text line
// from (px3, py3) to (px4, py4), character width pw, height ph, spacing pd,
// angle pa in degrees, font pf and the text ps.
struct TJwwSunpoArgs {
  int32_t cn = 0;
  JwwGroup lg;
  JwwLayer ly;
  int32_t co = 0;
  int32_t tp = 0;
  int32_t wd = 0;
  int32_t fl = 0;
  double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
  int32_t co2 = 0;
  int32_t tp2 = 0;
  int32_t wd2 = 0;
  int32_t fl2 = 0;
  int32_t ms = 0;
  double px3 = 0, py3 = 0, px4 = 0, py4 = 0;
  double pw = 0, ph = 0, pd = 0, pa = 0;
  std::u16string_view pf;
  std::u16string_view ps;
};

}  // namespace tesmar
