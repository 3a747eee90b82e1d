// UTF-8 conversion and root-locale case mapping without ICU: compiled tables
// (generated/case_table.cpp, made from ICU by scripts/gen_case_table.cpp) and the
// decoding rules of the Unicode standard. The Windows build's text functions
// are these; on Linux a test holds them equal to ICU.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tesmar::unicode_tables {

// Invalid UTF-8 gives one U+FFFD per maximal ill-formed subpart, as ICU does.
std::u16string DecodeUtf8(std::string_view bytes);
// An unpaired surrogate is written as U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

// Full case mapping of the root locale: "ß" upper-cases to "SS", capital sigma
// lower-cases to final sigma at the end of a word, full-width Latin letters
// change case; unpaired surrogates stay as they are.
std::u16string UpperCase(std::u16string_view text);
std::u16string LowerCase(std::u16string_view text);

inline constexpr std::size_t kMaxCaseUnits = 3;

struct CaseMapping {
  char32_t from;
  unsigned char length;  // UTF-16 units of `to`
  char16_t to[kMaxCaseUnits];
};

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// Sorted by code point.
extern const CaseMapping kUpperMappings[];
extern const std::size_t kUpperMappingsCount;
extern const CaseMapping kLowerMappings[];
extern const std::size_t kLowerMappingsCount;
extern const CodePointRange kCasedRanges[];
extern const std::size_t kCasedRangesCount;
extern const CodePointRange kCaseIgnorableRanges[];
extern const std::size_t kCaseIgnorableRangesCount;

}  // namespace tesmar::unicode_tables
