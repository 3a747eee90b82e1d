#include "sxf/sfc_line_keys.h"

#include <algorithm>
#include <array>

#include "common/strings.h"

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

// The only characters outside ASCII whose lower case (full mapping) holds an
// ASCII letter.
constexpr char16_t kKelvinSign = u'\u212A';        // lower case "k"
constexpr char16_t kCapitalIWithDot = u'\u0130';   // lower case "i" and U+0307

// Case mapping by the linguistic rules; plain ASCII needs no library call and
// maps the same way.
template <class AsciiMap, class FullMap>
void MapCase(std::u16string& text, AsciiMap ascii, FullMap full) {
  const bool plainAscii =
      std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
  if (!plainAscii) {
    text = full(text);
    return;
  }
  for (char16_t& c : text) c = ascii(c);
}

std::u16string NoBlank(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (!IsBlankChar(c)) out.push_back(c);
  }
  return out;
}

}  // namespace

std::u16string SfcLineKey(std::u16string_view line) {
  std::u16string key = NoBlank(line);
  MapCase(
      key, [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; },
      [](const std::u16string& t) { return StrUpper(t); });
  return key;
}

SfcLineKind ClassifySfcLine(std::u16string_view line) {
  std::size_t visible = 0;
  for (char16_t c : line) {
    if (!IsBlankChar(c) && ++visible > kLongestMarker) return SfcLineKind::kOther;
  }
  if (visible == 0) return SfcLineKind::kEmpty;
  // Upper-casing never shortens a text, so a longer line cannot be a marker.
  const std::u16string key = SfcLineKey(line);
  for (const MarkerKey& marker : kMarkers) {
    if (key == marker.key) return marker.kind;
  }
  return SfcLineKind::kOther;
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

void BuildSearchKey(std::u16string_view statement, std::u16string& key) {
  key.clear();
  key.reserve(statement.size());
  for (char16_t c : statement) {
    if (IsBlankChar(c)) continue;
    if (c < 0x80) {
      key.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
    } else if (c == kKelvinSign) {
      key.push_back(u'k');
    } else if (c == kCapitalIWithDot) {
      key.append(u"i\u0307");
    } else {
      key.push_back(c);
    }
  }
}

}  // namespace tesmar
