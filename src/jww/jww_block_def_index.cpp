#include "jww/jww_block_def_index.h"

namespace tesmar {

namespace {

constexpr std::u16string_view kSuffixMarker = u"@@SFIG";

// Upper case of the letters that can spell the marker. Upper-casing per code
// unit keeps positions valid, which mapping the whole name might not.
char16_t MarkerUpper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  if (c == u'\u017F') return u'S';  // long s
  if (c == u'\u0131') return u'I';  // dotless i
  return c;
}

}  // namespace

size_t BlockNameSuffixStart(std::u16string_view name) {
  if (name.size() < kSuffixMarker.size()) return name.size();
  for (size_t i = 0; i + kSuffixMarker.size() <= name.size(); ++i) {
    size_t k = 0;
    while (k < kSuffixMarker.size() && MarkerUpper(name[i + k]) == kSuffixMarker[k]) ++k;
    if (k == kSuffixMarker.size()) return i;
  }
  return name.size();
}

void BlockDefIndex::Add(const TEntJwwBlockDef& def, int32_t index) {
  firstByBase_.try_emplace(std::u16string(BlockNameBase(def.strName)), index);
  if (indexed_ == 0 || def.nNumber > largestNumber_) largestNumber_ = def.nNumber;
  ++indexed_;
}

void BlockDefIndex::Clear() {
  firstByBase_.clear();
  numberSearchStart_.clear();
  largestNumber_ = 0;
  indexed_ = 0;
}

int32_t BlockDefIndex::Find(std::u16string_view base) const {
  const auto found = firstByBase_.find(std::u16string(base));
  return found == firstByBase_.end() ? -1 : found->second;
}

int64_t& BlockDefIndex::NumberSearchStart(std::u16string_view base) {
  return numberSearchStart_.try_emplace(std::u16string(base), 1).first->second;
}

}  // namespace tesmar
