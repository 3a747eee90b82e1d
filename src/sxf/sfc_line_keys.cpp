#include "sxf/sfc_line_keys.h"

#include <algorithm>
#include <array>

#include "common/strings.h"
#include "sxf/sfc_tokens.h"

namespace tesmar {

namespace {

bool IsBlankChar(char16_t c) { return c <= u' ' || c == u'\u3000'; }

struct MarkerKey {
  std::u16string_view key;
  SfcLineKind kind;
};

// Blocks of SXF Ver.3.0 and 3.1 features carry their version in the markers.
constexpr std::array<MarkerKey, 10> kMarkers = {{
    {u"ISO-10303-21;", SfcLineKind::kIso},
    {u"HEADER;", SfcLineKind::kHeader},
    {u"DATA;", SfcLineKind::kData},
    {u"ENDSEC;", SfcLineKind::kEndSec},
    {u"/*SXF", SfcLineKind::kBlockOpen},
    {u"/*SXF3", SfcLineKind::kBlockOpen},
    {u"/*SXF3.1", SfcLineKind::kBlockOpen},
    {u"SXF*/", SfcLineKind::kBlockClose},
    {u"SXF3*/", SfcLineKind::kBlockClose},
    {u"SXF3.1*/", SfcLineKind::kBlockClose},
}};

constexpr std::size_t kLongestMarker = 13;

// The character a statement character becomes in the lower-cased text where
// that can be part of a keyword, else 0. Of the characters outside ASCII only
// the Kelvin sign lower-cases to ASCII alone ("k"); the capital I with dot
// becomes "i" and a combining dot, which no ASCII keyword can run across.
char16_t KeyChar(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c < 0x80) return c;
  return c == u'\u212A' ? u'k' : 0;
}

// The last `count` characters of the lower-cased, blank-free text before
// statement[open], in order; fewer where the statement starts or a character
// that no keyword holds comes first.
std::u16string_view KeyTextBefore(std::u16string_view statement, std::size_t open,
                                  std::size_t count, std::array<char16_t, 64>& room) {
  count = std::min(count, room.size());
  std::size_t filled = 0;
  for (std::size_t at = open; at-- > 0 && filled < count;) {
    if (IsBlankChar(statement[at])) continue;
    const char16_t c = KeyChar(statement[at]);
    if (c == 0) break;
    room[room.size() - ++filled] = c;
  }
  return std::u16string_view(room.data() + room.size() - filled, filled);
}

std::u16string NoBlank(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (!IsBlankChar(c)) out.push_back(c);
  }
  return out;
}

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// Whether a key with this first character can be a marker. The first
// character of a key is that of the line, in upper case.
bool CanStartMarker(char16_t first) {
  return std::any_of(kMarkers.begin(), kMarkers.end(),
                     [first](const MarkerKey& marker) { return marker.key.front() == first; });
}

SfcLineKind KindOfKey(std::u16string_view key) {
  for (const MarkerKey& marker : kMarkers) {
    if (key == marker.key) return marker.kind;
  }
  return SfcLineKind::kOther;
}

}  // namespace

std::u16string SfcLineKey(std::u16string_view line) {
  std::u16string key = NoBlank(line);
  const bool plainAscii = std::all_of(key.begin(), key.end(), [](char16_t c) { return c < 0x80; });
  if (!plainAscii) return StrUpper(key);
  for (char16_t& c : key) c = AsciiUpper(c);
  return key;
}

SfcLineKind ClassifySfcLine(std::u16string_view line) {
  // Upper-casing never shortens a text, so a line longer than every marker is
  // none; a short ASCII key is built without the library or the heap.
  std::array<char16_t, kLongestMarker> key;
  std::size_t visible = 0;
  bool plainAscii = true;
  for (char16_t c : line) {
    if (IsBlankChar(c)) continue;
    if (visible == key.size()) return SfcLineKind::kOther;
    // A statement line is told apart by its first character ("#"); only a
    // character beyond ASCII may become something else in upper case.
    if (visible == 0 && c < 0x80 && !CanStartMarker(AsciiUpper(c))) return SfcLineKind::kOther;
    plainAscii &= c < 0x80;
    key[visible++] = AsciiUpper(c);
  }
  if (visible == 0) return SfcLineKind::kEmpty;
  if (!plainAscii) return KindOfKey(SfcLineKey(line));
  return KindOfKey(std::u16string_view(key.data(), visible));
}

bool EndsHeaderStatement(std::u16string_view line) {
  // Case mapping leaves ')' and ';' alone, so the last two visible characters decide.
  char16_t last[2] = {0, 0};
  int found = 0;
  for (std::size_t i = line.size(); i-- > 0 && found < 2;) {
    if (!IsBlankChar(line[i])) last[found++] = line[i];
  }
  return found == 2 && last[0] == u';' && last[1] == u')';
}

std::size_t FindFirstKeyword(std::u16string_view statement,
                             std::span<const std::u16string_view> keywords) {
  std::size_t found = 0;
  SfcKeywordSet({keywords}).FindFirst(statement, std::span(&found, 1));
  return found;
}

SfcKeywordSet::SfcKeywordSet(std::initializer_list<Table> tables) : tables_(tables) {
  for (Table table : tables) {
    for (std::u16string_view k : table) {
      longest_ = std::max(longest_, k.size());
      if (k.size() >= 2) {
        lastBeforeOpen_.set(k[k.size() - 2]);
      } else {
        anyBeforeOpen_ = true;
      }
    }
  }
}

namespace {

// The first of table[0, best) whose text before its "(" ends `before`, or best.
std::size_t FirstEndingAt(std::u16string_view before, SfcKeywordSet::Table table,
                          std::size_t best) {
  for (std::size_t i = 0; i < best; ++i) {
    if (before.ends_with(table[i].substr(0, table[i].size() - 1))) return i;
  }
  return best;
}

}  // namespace

void SfcKeywordSet::FindFirst(std::u16string_view statement, std::span<std::size_t> found) const {
  for (std::size_t t = 0; t < tables_.size(); ++t) found[t] = tables_[t].size();
  // Done once every table has found its first keyword, which nothing can beat.
  const auto tableOpen = [&] {
    return std::any_of(found.begin(), found.end(), [](std::size_t f) { return f > 0; });
  };
  std::array<char16_t, 64> room;
  for (std::size_t open = FindAsciiChar(statement, '(');
       open != std::u16string_view::npos && tableOpen();
       open = FindAsciiChar(statement, '(', open + 1)) {
    if (!anyBeforeOpen_) {
      const std::u16string_view last = KeyTextBefore(statement, open, 1, room);
      if (last.empty() || !lastBeforeOpen_.test(last[0])) continue;
    }
    const std::u16string_view before = KeyTextBefore(statement, open, longest_ - 1, room);
    for (std::size_t t = 0; t < tables_.size(); ++t)
      found[t] = FirstEndingAt(before, tables_[t], found[t]);
  }
}

}  // namespace tesmar
