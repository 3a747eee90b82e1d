// Token readers: single left-to-right scans, never past the end of the text.
#include "sxf/sfc_tokens.h"

#include <cstring>

namespace tesmar {

namespace {

constexpr char16_t kQuote = u'\'';
constexpr std::u16string_view kEscapedQuote = u"\\'";
constexpr auto npos = std::u16string_view::npos;

// The text from `pos` on, or nothing when pos lies beyond the end.
std::u16string_view TailFrom(std::u16string_view s, std::size_t pos) {
  return pos < s.size() ? s.substr(pos) : std::u16string_view();
}

// Token between an opening and a closing delimiter of `size` units (a unit
// or a text); `skip` is how far after the start of the closing delimiter the
// remaining text begins. A single unit is searched for as such, which is much
// quicker than a search for a text of one unit.
template <class Delimiter>
std::u16string_view TokenBetween(std::u16string_view& rest, Delimiter delimiter, std::size_t size,
                                 std::size_t skip) {
  const std::size_t open = rest.find(delimiter);
  if (open == npos) {
    rest = {};
    return {};
  }
  const std::size_t begin = open + size;
  const std::size_t close = rest.find(delimiter, begin);
  if (close == npos) {
    const std::u16string_view token = TailFrom(rest, begin);
    rest = {};
    return token;
  }
  const std::u16string_view token = rest.substr(begin, close - begin);
  rest = TailFrom(rest, close + skip);
  return token;
}

// Walks the items of a list parameter; calls emit(item) for each one and
// returns the text after the parameter.
template <class Emit>
std::u16string_view WalkValueList(std::u16string_view rest, Emit&& emit) {
  const std::size_t open = rest.find(u'(');
  if (open == npos) return {};
  std::size_t itemStart = open + 1;
  for (std::size_t i = itemStart; i < rest.size(); ++i) {
    const char16_t c = rest[i];
    if (c == u',') {
      emit(rest.substr(itemStart, i - itemStart));
      itemStart = i + 1;
    } else if (c == u')') {
      if (i > itemStart) emit(rest.substr(itemStart, i - itemStart));
      const std::size_t closeQuote = rest.find(kQuote, i + 1);
      return closeQuote == npos ? std::u16string_view() : TailFrom(rest, closeQuote + 2);
    }
  }
  // No ')': the list runs to the end of the text.
  if (itemStart < rest.size()) emit(rest.substr(itemStart));
  return {};
}

template <class Emit>
std::u16string_view WalkHeaderList(std::u16string_view rest, Emit&& emit) {
  bool quoted = false;
  std::size_t textStart = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char16_t c = rest[i];
    if (quoted) {
      if (c == kQuote) {
        if (i > textStart) emit(rest.substr(textStart, i - textStart));
        quoted = false;
      }
    } else if (c == kQuote) {
      quoted = true;
      textStart = i + 1;
    } else if (c == u')') {
      return rest.substr(i + 1);
    }
  }
  return {};
}

}  // namespace

std::size_t FindAsciiChar(std::u16string_view s, char c, std::size_t from) {
  if (from >= s.size()) return npos;
  // A byte equal to c may be half of another unit (U+2828, U+0128); such a
  // find is passed over and the search goes on from the next byte.
  const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t end = s.size() * sizeof(char16_t);
  for (std::size_t at = from * sizeof(char16_t); at < end;) {
    const void* hit = std::memchr(bytes + at, c, end - at);
    if (hit == nullptr) return npos;
    const auto offset = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
    const std::size_t unit = offset / sizeof(char16_t);
    if (s[unit] == static_cast<char16_t>(c)) return unit;
    at = offset + 1;
  }
  return npos;
}

std::size_t FindEscapedQuote(std::u16string_view s, std::size_t from) {
  for (std::size_t at = FindAsciiChar(s, '\\', from); at != npos;
       at = FindAsciiChar(s, '\\', at + 1)) {
    if (at + 1 < s.size() && s[at + 1] == kQuote) return at;
  }
  return npos;
}

std::u16string_view GetQuotedStr(std::u16string_view& rest) {
  return TokenBetween(rest, kQuote, 1, 2);
}

std::u16string_view GetEscapedStr(std::u16string_view& rest) {
  // After the closing \' the apostrophe that closes the parameter is skipped too.
  return TokenBetween(rest, kEscapedQuote, kEscapedQuote.size(), 3);
}

void GetValueList(std::u16string_view& rest, std::size_t maxItems,
                  std::vector<std::u16string_view>& items) {
  items.clear();
  rest = WalkValueList(rest, [&](std::u16string_view item) {
    if (items.size() < maxItems) items.push_back(item);
  });
}

std::size_t GetValueListCount(std::u16string_view rest) {
  std::size_t count = 0;
  WalkValueList(rest, [&](std::u16string_view) { ++count; });
  return count;
}

void GetHeaderList(std::u16string_view& rest, std::vector<std::u16string_view>& items) {
  items.clear();
  rest = WalkHeaderList(rest, [&](std::u16string_view text) { items.push_back(text); });
}

std::size_t GetHeaderListCount(std::u16string_view rest) {
  std::size_t count = 0;
  WalkHeaderList(rest, [&](std::u16string_view) { ++count; });
  return count;
}

}  // namespace tesmar
