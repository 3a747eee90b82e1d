// How many terminal columns UTF-8 text takes, and cutting it to a number of
// columns without splitting a character: East Asian wide and full-width
// characters (kanji, kana, full-width forms) take two, combining marks and
// other zero-width characters none, everything else one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tesmar::batch {

std::size_t DisplayColumns(std::string_view utf8);

// The longest start of text that takes at most columns.
std::string TakeColumns(std::string_view utf8, std::size_t columns);

// text when it fits in columns; otherwise its start and its end joined by
// "..." within columns (the end of a file name tells files apart as often as
// its start). Three dots rather than U+2026, whose width terminals disagree on.
std::string ShortenInMiddle(std::string_view utf8, std::size_t columns);

}  // namespace tesmar::batch
