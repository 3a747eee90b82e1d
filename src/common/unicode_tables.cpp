#include "common/unicode_tables.h"

#include <algorithm>

namespace tesmar::unicode_tables {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kFinalSigma = 0x03C2;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
    return;
  }
  c -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// A lead byte: how many continuation bytes follow, and the range the first of
// them must lie in (narrower than 0x80..0xBF where the standard excludes
// overlong forms, surrogates and code points above U+10FFFF).
struct LeadByte {
  int continuations = -1;  // -1: never starts a sequence
  unsigned char firstLow = 0x80;
  unsigned char firstHigh = 0xBF;
  unsigned char valueMask = 0;
};

LeadByte ClassifyLead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF, 0x1F};
  if (b == 0xE0) return {2, 0xA0, 0xBF, 0x0F};
  if (b == 0xED) return {2, 0x80, 0x9F, 0x0F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF, 0x0F};
  if (b == 0xF0) return {3, 0x90, 0xBF, 0x07};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF, 0x07};
  if (b == 0xF4) return {3, 0x80, 0x8F, 0x07};
  return {};
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The code point at i (a pair counts as one, an unpaired surrogate as itself);
// i moves past it.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  const char32_t c = text[i++];
  if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i]))
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  return c;
}

// The code point that ends before i; i moves before it.
char32_t PreviousCodePoint(std::u16string_view text, std::size_t& i) {
  const char32_t c = text[--i];
  if (IsLowSurrogate(c) && i > 0 && IsHighSurrogate(text[i - 1])) {
    --i;
    return 0x10000 + ((text[i] - 0xD800) << 10) + (c - 0xDC00);
  }
  return c;
}

bool InRanges(const CodePointRange* ranges, std::size_t count, char32_t c) {
  const CodePointRange* end = ranges + count;
  const CodePointRange* it = std::upper_bound(
      ranges, end, c, [](char32_t value, const CodePointRange& r) { return value < r.first; });
  return it != ranges && c <= (it - 1)->last;
}

const CaseMapping* FindMapping(const CaseMapping* table, std::size_t count, char32_t c) {
  const CaseMapping* end = table + count;
  const CaseMapping* it = std::lower_bound(
      table, end, c, [](const CaseMapping& m, char32_t value) { return m.from < value; });
  return it != end && it->from == c ? it : nullptr;
}

// Whether a cased letter comes next in one direction, skipping case-ignorable
// characters (a character that is both counts as ignorable).
bool CasedLetterAdjacent(std::u16string_view text, std::size_t i, bool forward) {
  while (forward ? i < text.size() : i > 0) {
    const char32_t c = forward ? NextCodePoint(text, i) : PreviousCodePoint(text, i);
    if (InRanges(kCaseIgnorableRanges, kCaseIgnorableRangesCount, c)) continue;
    return InRanges(kCasedRanges, kCasedRangesCount, c);
  }
  return false;
}

std::u16string MapCase(std::u16string_view text, const CaseMapping* table, std::size_t count,
                       bool lower) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = NextCodePoint(text, i);
    if (lower && c == kCapitalSigma && CasedLetterAdjacent(text, start, /*forward=*/false) &&
        !CasedLetterAdjacent(text, i, /*forward=*/true)) {
      out.push_back(static_cast<char16_t>(kFinalSigma));
    } else if (const CaseMapping* m = FindMapping(table, count, c)) {
      out.append(m->to, m->length);
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace

std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    const LeadByte lead = ClassifyLead(b);
    std::size_t j = i + 1;
    char32_t c = b & lead.valueMask;
    bool complete = lead.continuations > 0;
    for (int k = 0; complete && k < lead.continuations; ++k, ++j) {
      const unsigned char low = k == 0 ? lead.firstLow : 0x80;
      const unsigned char high = k == 0 ? lead.firstHigh : 0xBF;
      const auto next = j < bytes.size() ? static_cast<unsigned char>(bytes[j]) : 0;
      complete = j < bytes.size() && next >= low && next <= high;
      if (complete) c = (c << 6) | (next & 0x3F);
      else break;
    }
    if (complete) AppendUtf16(out, c);
    else out.push_back(kReplacement);
    i = j;
  }
  return out;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = NextCodePoint(text, i);
    AppendUtf8(out, IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacement : c);
  }
  return out;
}

std::u16string UpperCase(std::u16string_view text) {
  return MapCase(text, kUpperMappings, kUpperMappingsCount, /*lower=*/false);
}

std::u16string LowerCase(std::u16string_view text) {
  return MapCase(text, kLowerMappings, kLowerMappingsCount, /*lower=*/true);
}

}  // namespace tesmar::unicode_tables
