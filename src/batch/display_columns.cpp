#include "batch/display_columns.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tesmar::batch {

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// East Asian Wide and Fullwidth blocks.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Combining marks, joiners, direction marks and selectors, drawn on or
// between other characters. U+3099/U+309A are the combining (semi-)voiced
// sound marks of decomposed kana, as file names from some systems have them.
constexpr Range kZeroWidth[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x0300, 0x036F}, {0x0483, 0x0489},
    {0x0591, 0x05BD},   {0x0610, 0x061A},   {0x064B, 0x065F}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x2064},
    {0x20D0, 0x20FF},   {0x3099, 0x309A},   {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0xFEFF, 0xFEFF},   {0xE0100, 0xE01EF},
};

template <std::size_t N>
bool In(const Range (&ranges)[N], char32_t c) {
  const auto before = [](char32_t value, const Range& r) { return value < r.first; };
  const Range* it = std::upper_bound(std::begin(ranges), std::end(ranges), c, before);
  return it != std::begin(ranges) && c <= std::prev(it)->last;
}

struct Character {
  std::size_t bytes;
  std::size_t columns;
};

// The character at the start of text; a byte that starts no well-formed
// sequence is one character of one column on its own.
Character NextCharacter(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 1;
  char32_t c = lead;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, c = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, c = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, c = lead & 0x07;
  else if (lead >= 0x80) return {1, 1};
  if (length > text.size()) return {1, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {1, 1};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {1, 1};
  if (In(kZeroWidth, c)) return {length, 0};
  return {length, In(kWide, c) ? std::size_t{2} : std::size_t{1}};
}

std::vector<Character> Characters(std::string_view text) {
  std::vector<Character> characters;
  for (std::size_t at = 0; at < text.size();) {
    characters.push_back(NextCharacter(text.substr(at)));
    at += characters.back().bytes;
  }
  return characters;
}

// The shortest end of text that takes at most columns and does not begin
// with a mark belonging to the character before it.
std::string TakeColumnsFromEnd(std::string_view text, std::size_t columns) {
  const std::vector<Character> characters = Characters(text);
  std::size_t used = 0;
  std::size_t start = text.size();
  std::size_t at = text.size();
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
    if (used + it->columns > columns) break;
    used += it->columns;
    at -= it->bytes;
    if (it->columns > 0) start = at;
  }
  return std::string(text.substr(start));
}

}  // namespace

std::size_t DisplayColumns(std::string_view utf8) {
  std::size_t columns = 0;
  for (const Character& c : Characters(utf8)) columns += c.columns;
  return columns;
}

std::string TakeColumns(std::string_view utf8, std::size_t columns) {
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const Character c = NextCharacter(utf8.substr(at));
    if (used + c.columns > columns) break;
    used += c.columns;
    at += c.bytes;
  }
  return std::string(utf8.substr(0, at));
}

std::string ShortenInMiddle(std::string_view utf8, std::size_t columns) {
  constexpr std::string_view kDots = "...";
  if (DisplayColumns(utf8) <= columns) return std::string(utf8);
  if (columns <= kDots.size()) return std::string(kDots.substr(0, columns));
  const std::size_t room = columns - kDots.size();
  const std::string head = TakeColumns(utf8, room - room / 2);
  const std::string tail =
      TakeColumnsFromEnd(utf8.substr(head.size()), room - DisplayColumns(head));
  return head + std::string(kDots) + tail;
}

}  // namespace tesmar::batch
