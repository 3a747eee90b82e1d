#include "common/conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace tesmar {

namespace {

// Numbers are plain ASCII; anything outside it makes the text "not a number".
// The narrow copy of a number lives on the stack; only an unusually long text
// takes the heap.
class AsciiText {
 public:
  explicit AsciiText(std::u16string_view s) {
    char* out = s.size() <= small_.size() ? small_.data() : large_.emplace(s.size(), '\0').data();
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] > 0x7F) return;
      out[i] = static_cast<char>(s[i]);
    }
    text_ = std::string_view(out, s.size());
    ascii_ = true;
  }
  AsciiText(const AsciiText&) = delete;
  AsciiText& operator=(const AsciiText&) = delete;

  bool ascii() const { return ascii_; }
  std::string_view view() const { return text_; }

 private:
  std::array<char, 64> small_;
  std::optional<std::string> large_;
  std::string_view text_;
  bool ascii_ = false;
};

std::string_view SkipLeadingBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

int32_t StrToIntZero(std::u16string_view s) {
  const AsciiText ascii(s);
  if (!ascii.ascii()) return 0;
  std::string_view text = SkipLeadingBlanks(ascii.view());
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return 0;
  return static_cast<int32_t>(value);
}

double StrToFloatZero(std::u16string_view s) {
  const AsciiText ascii(s);
  if (!ascii.ascii()) return 0.0;
  std::string_view text = SkipLeadingBlanks(ascii.view());
  // One sign at most: from_chars takes a minus itself, so a plus is removed
  // here only when no other sign follows it.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return 0.0;
  }
  // Only digits, sign, point and exponent: rules out "inf", "nan" and hex forms.
  for (char c : text) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' ||
                         c == 'e' || c == 'E';
    if (!allowed) return 0.0;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::general);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return 0.0;
  return value;
}

std::u16string IntToText(int64_t n) {
  const std::string ascii = std::to_string(n);
  return std::u16string(ascii.begin(), ascii.end());
}

std::u16string FloatToFixed(int digits, double v) {
  if (!std::isfinite(v)) v = 0.0;
  if (digits < 0) digits = 0;
  if (digits > 18) digits = 18;
  // to_chars ignores the C locale, which a host program may have set to one
  // with a decimal comma; the file formats want a point.
  std::array<char, 400> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                          std::chars_format::fixed, digits);
  if (error != std::errc()) return u"0";
  return std::u16string(buffer.data(), end);
}

bool StrToBoolean(std::u16string_view s) {
  static constexpr std::u16string_view kTrue[] = {u"T",      u"TR",     u"TRU", u"TRUE",
                                                  u"1",      u"\uFF11", u"\u25CB", u"ON",
                                                  u"\u771F", u"\u6B63"};
  std::u16string upper;
  upper.reserve(s.size());
  for (char16_t c : s) upper.push_back(c >= u'a' && c <= u'z' ? c - 0x20 : c);
  for (auto word : kTrue)
    if (upper == word) return true;
  return false;
}

}  // namespace tesmar
