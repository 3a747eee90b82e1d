// Token readers of SFC feature parameters. Each takes the text that remains
// of a statement, returns one token as a view into that text and leaves `rest`
// at the text after the token; when the token runs to the end nothing remains.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tesmar {

// Position of the first unit `c` (an ASCII character) in `s` at or after
// `from`, or npos: s.find(c, from) through memchr, which passes over long
// statements many bytes at a time instead of one unit at a time.
std::size_t FindAsciiChar(std::u16string_view s, char c, std::size_t from = 0);

// Position of the first backslash-apostrophe (\') in `s`, or npos; found
// through FindAsciiChar like a single character.
std::size_t FindEscapedQuote(std::u16string_view s, std::size_t from = 0);

// Value parameter: the text between the next two apostrophes ('12.5').
std::u16string_view GetQuotedStr(std::u16string_view& rest);

// Text parameter: the text between the next two backslash-apostrophes (\'A\').
std::u16string_view GetEscapedStr(std::u16string_view& rest);

// List parameter '(a,b,c)': stores at most maxItems items in `items` (as
// written, empty ones included but for an empty last one) and passes over the
// rest of the list. Lists do not nest.
void GetValueList(std::u16string_view& rest, std::size_t maxItems,
                  std::vector<std::u16string_view>& items);
// Number of items GetValueList would find in the same text; rest is not moved.
std::size_t GetValueListCount(std::u16string_view rest);

// Header list ('a','b'): the non-empty texts between apostrophes up to the
// first ')' outside apostrophes; rest continues after that ')'.
void GetHeaderList(std::u16string_view& rest, std::vector<std::u16string_view>& items);
std::size_t GetHeaderListCount(std::u16string_view rest);

}  // namespace tesmar
