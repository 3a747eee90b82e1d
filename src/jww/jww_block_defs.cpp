// Block definitions: creation, trimming, and the look-ups by name and index.
//
// A block name may end in a suffix starting "@@SFIG" (any letter case); the
// part before it is the name's base, which is what makes a name unique.
#include <algorithm>
#include <new>
#include <string_view>
#include <unordered_set>

#include "common/conversions.h"
#include "common/pen_attributes.h"
#include "jww/jww_builder_rules.h"
#include "jww/jww_data.h"
#include "jww/jww_flags.h"

namespace tesmar {

namespace {

constexpr std::u16string_view kSuffixMarker = u"@@SFIG";
constexpr std::u16string_view kOrgFlagInfix = u"@@SfigorgFlag@@";
constexpr int32_t kDefaultBlockFlag = 4;

// Upper case of the letters that can spell the marker. Upper-casing per code
// unit keeps positions valid, which mapping the whole name might not.
char16_t MarkerUpper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  if (c == u'\u017F') return u'S';  // long s
  if (c == u'\u0131') return u'I';  // dotless i
  return c;
}

size_t SuffixStart(std::u16string_view name) {
  if (name.size() < kSuffixMarker.size()) return name.size();
  for (size_t i = 0; i + kSuffixMarker.size() <= name.size(); ++i) {
    size_t k = 0;
    while (k < kSuffixMarker.size() && MarkerUpper(name[i + k]) == kSuffixMarker[k]) ++k;
    if (k == kSuffixMarker.size()) return i;
  }
  return name.size();
}

std::u16string_view BaseOf(std::u16string_view name) { return name.substr(0, SuffixStart(name)); }

bool HasSuffix(std::u16string_view name) { return SuffixStart(name) < name.size(); }

uint32_t NextBlockNumber(const std::vector<TEntJwwBlockDef>& defs) {
  if (defs.empty()) return 0;
  uint32_t largest = 0;
  for (const TEntJwwBlockDef& def : defs) largest = std::max(largest, def.nNumber);
  return largest + 1;
}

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
  def.nNumber = NextBlockNumber(EntBlockDef);
  def.strName = GetBlkName(name);
  try {
    EntBlockDef.push_back(std::move(def));
  } catch (const std::bad_alloc&) {
    return false;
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
  const std::u16string_view base = BaseOf(ps);
  for (size_t i = 0; i < EntBlockDef.size(); ++i)
    if (BaseOf(EntBlockDef[i].strName) == base) return static_cast<int32_t>(i);
  return -1;
}

int32_t TJwwData::GetBlkNumber(int32_t bdn) const {
  if (bdn < 0 || bdn >= EntBlockDefN()) return -1;
  return static_cast<int32_t>(EntBlockDef[bdn].nNumber);
}

std::u16string TJwwData::GetBlkName(const std::u16string& ps) const {
  if (GetBlkNo(ps) == -1) return ps;
  const size_t split = SuffixStart(ps);
  const std::u16string_view base = std::u16string_view(ps).substr(0, split);
  const std::u16string_view suffix = std::u16string_view(ps).substr(split);
  std::unordered_set<std::u16string_view> taken;
  for (const TEntJwwBlockDef& def : EntBlockDef) taken.insert(BaseOf(def.strName));
  // At most one candidate per definition can be taken, so this ends.
  for (int64_t n = 1;; ++n) {
    std::u16string candidate = std::u16string(base) + u"~" + IntToText(n);
    if (!taken.contains(candidate)) return candidate + std::u16string(suffix);
  }
}

}  // namespace tesmar
