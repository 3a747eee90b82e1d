// Line keys: a line without blanks and control characters, in upper case,
// compared exactly with the section and block markers of an SFC file.
#pragma once

#include <bitset>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmar {

enum class SfcLineKind : unsigned char {
  kOther,       // anything else, statement text included
  kEmpty,       // nothing but blanks
  kIso,         // "ISO-10303-21;"
  kHeader,      // "HEADER;"
  kData,        // "DATA;"
  kEndSec,      // "ENDSEC;"
  kBlockOpen,   // "/*SXF", "/*SXF3", "/*SXF3.1"
  kBlockClose,  // "SXF*/", "SXF3*/", "SXF3.1*/"
};

// The key of a line: StrUpper of StrNoBlank.
std::u16string SfcLineKey(std::u16string_view line);

// Classifies a line by its key without building the key of a long line,
// which can be no marker.
SfcLineKind ClassifySfcLine(std::u16string_view line);

// True when the line's key ends with ");", which completes a header statement.
bool EndsHeaderStatement(std::u16string_view line);

// Index of the first of `keywords` that occurs in the statement once its
// blanks are removed and it is lower-cased (StrLower of StrNoBlank), or
// keywords.size() when none does. Keywords are lower-case ASCII ending in "(",
// at most 64 characters long;
// each occurrence is found by walking back from a "(" of the statement, so the
// lower-cased text is never built.
std::size_t FindFirstKeyword(std::u16string_view statement,
                             std::span<const std::u16string_view> keywords);

// The same search for one or more tables of keywords at once, with what it
// needs to know of them worked out once: every table gets the index of its
// first keyword found, as FindFirstKeyword on that table alone gives it, from
// one walk over the statement.
class SfcKeywordSet {
 public:
  using Table = std::span<const std::u16string_view>;

  // The tables must outlive the set.
  explicit SfcKeywordSet(std::initializer_list<Table> tables);

  // found[t] for tables_[t]; `found` has one element per table.
  void FindFirst(std::u16string_view statement, std::span<std::size_t> found) const;

 private:
  std::vector<Table> tables_;
  std::size_t longest_ = 0;
  // The characters that end a keyword before its "(": most "(" of a statement
  // open a list after an apostrophe and are passed over after one look.
  std::bitset<0x80> lastBeforeOpen_;
  bool anyBeforeOpen_ = false;  // a keyword that is "(" alone
};

}  // namespace tesmar
