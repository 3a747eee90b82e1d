// Block definitions: creation, trimming, and the look-ups by name and index.
//
// A block name may end in a suffix starting "@@SFIG" (any letter case); the
// part before it is the name's base, which is what makes a name unique.
#include <new>
#include <string_view>

#include "common/conversions.h"
#include "jww/jww_block_def_index.h"
#include "jww/jww_builder_rules.h"
#include "jww/jww_data.h"
#include "jww/jww_flags.h"
#include "jww/pen_attributes.h"

namespace tesmar {

namespace {

constexpr std::u16string_view kOrgFlagInfix = u"@@SfigorgFlag@@";
constexpr int32_t kDefaultBlockFlag = 4;

bool HasSuffix(std::u16string_view name) { return BlockNameSuffixStart(name) < name.size(); }

template <class List>
void TrimToCount(List& list) {
  List(list.begin(), list.end()).swap(list);
}

}  // namespace

bool TJwwData::AddBlkDef(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                         int32_t fl, int32_t bf, const std::u16string& ps) {
  if (bf < 1 || bf > 4) bf = kDefaultBlockFlag;
  std::u16string name = ps;
  if (!HasSuffix(name)) name += std::u16string(kOrgFlagInfix) + IntToText(bf);

  TEntJwwBlockDef def;
  int32_t color = co;
  int32_t style = tp;
  CheckPenColorStyle(color, style);
  def.att = MakeJwwAttr({cn, lg, ly, co, tp, wd, fl}, color, style,
                        JwwFlags(JwwFlagColumn::kBlockDef, fl));
  def.nNumber = EntBlockDef.empty() ? 0 : blockIndex_.LargestNumber() + 1;
  def.strName = GetBlkName(name);
  // Running out of memory here raises std::bad_alloc: every later
  // definition's members would otherwise go into the wrong definition.
  EntBlockDef.push_back(std::move(def));
  try {
    blockIndex_.Add(EntBlockDef.back(), EntBlockDefN() - 1);
  } catch (...) {
    EntBlockDef.pop_back();  // a definition the look-ups cannot find is not added
    throw;
  }
  Enthd.n2 = EntBlockDefN();
  return true;
}

void TJwwData::AddBlkDefPost(int32_t bdn) {
  if (bdn < 0 || bdn >= EntBlockDefN()) return;
  TEntJwwBlockDef& def = EntBlockDef[bdn];
  try {
    TrimToCount(def.mNo);
    TrimToCount(def.mLine);
    TrimToCount(def.mEnko);
    TrimToCount(def.mTen);
    TrimToCount(def.mMoji);
    TrimToCount(def.mSunpo);
    TrimToCount(def.mSolid);
    TrimToCount(def.mBlock);
  } catch (const std::bad_alloc&) {
    // Trimming only saves memory; the lists stay valid as they are.
  }
}

int32_t TJwwData::GetBlkNo(const std::u16string& ps) const {
  return blockIndex_.Find(BlockNameBase(ps));
}

int32_t TJwwData::GetBlkNumber(int32_t bdn) const {
  if (bdn < 0 || bdn >= EntBlockDefN()) return -1;
  return static_cast<int32_t>(EntBlockDef[bdn].nNumber);
}

std::u16string TJwwData::GetBlkName(const std::u16string& ps) {
  if (GetBlkNo(ps) == -1) return ps;
  const size_t split = BlockNameSuffixStart(ps);
  const std::u16string base = ps.substr(0, split);
  // Numbers below the start were taken at an earlier search and still are, so
  // repeated names cost one look-up each instead of one per earlier copy.
  int64_t& n = blockIndex_.NumberSearchStart(base);
  for (;; ++n) {
    std::u16string candidate = base + u"~" + IntToText(n);
    if (blockIndex_.Find(candidate) == -1) return candidate + ps.substr(split);
  }
}

}  // namespace tesmar
