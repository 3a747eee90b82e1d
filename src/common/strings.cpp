#include "common/strings.h"

#include <algorithm>

namespace tesmar {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c < 0x20; }

std::u16string_view Clamp(std::u16string_view s, int start) {
  if (start < 0) start = 0;
  if (static_cast<std::size_t>(start) >= s.size()) return {};
  return s.substr(static_cast<std::size_t>(start));
}

}  // namespace

int StrPos0(std::u16string_view sub, std::u16string_view s) {
  if (sub.empty()) return -1;
  const auto pos = s.find(sub);
  return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

int StrLastPos0(std::u16string_view sub, std::u16string_view s) {
  if (s.empty()) return -1;
  if (sub.empty()) return static_cast<int>(s.size()) - 1;
  const auto pos = s.rfind(sub);
  return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

std::u16string StrFrom(std::u16string_view s, int start) { return std::u16string(Clamp(s, start)); }

std::u16string StrSub(std::u16string_view s, int start, int len) {
  if (len <= 0) return {};
  return std::u16string(Clamp(s, start).substr(0, static_cast<std::size_t>(len)));
}

std::u16string StrRight(std::u16string_view s, int n) {
  if (n <= 0) return {};
  const auto count = std::min(s.size(), static_cast<std::size_t>(n));
  return std::u16string(s.substr(s.size() - count));
}

std::u16string StrCharAt(std::u16string_view s, int i) { return StrSub(s, i, 1); }

std::u16string StrNoBlank(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s)
    if (!IsBlank(c)) out.push_back(c);
  return out;
}

std::u16string StrNoControl(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s)
    if (c >= 0x20) out.push_back(c);
  return out;
}

std::u16string StrNoLineCodes(std::u16string_view s) {
  if (s.empty()) return {};
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool pair = i + 1 < s.size() && ((s[i] == u'^' && s[i + 1] == u'm') ||
                                           (s[i] == u'\\' && s[i + 1] == u'n'));
    if (pair) {
      ++i;
      continue;
    }
    if (s[i] >= 0x20) out.push_back(s[i]);
  }
  if (out.empty()) out.assign(1, u' ');
  return out;
}

bool IsNumericText(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
  });
}

}  // namespace tesmar
