#include "common/conversions.h"

#include <array>
#include <cfloat>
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

// The general readings: the text copied to ASCII, then std::from_chars.
int32_t IntFromChars(std::u16string_view s) {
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

double FloatFromChars(std::u16string_view s) {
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

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The position after the blanks and the one optional sign that start a number.
std::size_t SkipBlanksAndSign(std::u16string_view s, bool& negative) {
  std::size_t at = 0;
  while (at < s.size() && (s[at] == u' ' || s[at] == u'\t')) ++at;
  negative = at < s.size() && s[at] == u'-';
  if (at < s.size() && (s[at] == u'+' || s[at] == u'-')) ++at;
  return at;
}

// Almost every number of a drawing is a plain integer of a few digits or a
// plain decimal like "-1234.567890". These are read here straight from the
// text; whatever else a text holds (exponent, many digits, junk) leaves it to
// the general readings, which decide it exactly as before.

// Clinger's fast path: an integer up to 2^53 is a double exactly, and so is
// 10^k up to k = 22; one correctly rounded IEEE division of the two is then
// the correctly rounded value of the decimal, the same double from_chars gives.
// Needs arithmetic in plain double precision (no x87 excess precision).
constexpr bool kExactDoubleArithmetic = FLT_EVAL_METHOD == 0;
constexpr std::size_t kMaxExactPowerOfTen = 22;
constexpr std::size_t kMaxDigits = 19;  // any 19 digits fit in 64 bits
constexpr uint64_t kMaxExactInteger = uint64_t{1} << 53;

constexpr std::array<double, kMaxExactPowerOfTen + 1> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads the digits from `at` on into `value`; returns the position after them.
std::size_t ReadDigits(std::u16string_view s, std::size_t at, uint64_t& value,
                       std::size_t& count) {
  for (; at < s.size() && IsDigit(s[at]); ++at, ++count) {
    if (count < kMaxDigits) value = value * 10 + (s[at] - u'0');
  }
  return at;
}

// A sign and at most nine digits always fit in 32 bits.
constexpr std::size_t kShortIntDigits = 9;

std::optional<int32_t> ShortInt(std::u16string_view s) {
  bool negative = false;
  uint64_t value = 0;
  std::size_t digits = 0;
  const std::size_t end = ReadDigits(s, SkipBlanksAndSign(s, negative), value, digits);
  if (end != s.size() || digits == 0 || digits > kShortIntDigits) return std::nullopt;
  const auto magnitude = static_cast<int32_t>(value);
  return negative ? -magnitude : magnitude;
}

// Digits with an optional point among or around them, nothing else.
std::optional<double> PlainDecimal(std::u16string_view s) {
  if (!kExactDoubleArithmetic) return std::nullopt;
  bool negative = false;
  std::size_t at = SkipBlanksAndSign(s, negative);
  uint64_t mantissa = 0;
  std::size_t digits = 0;
  at = ReadDigits(s, at, mantissa, digits);
  std::size_t decimals = 0;
  if (at < s.size() && s[at] == u'.') {
    const std::size_t before = digits;
    at = ReadDigits(s, at + 1, mantissa, digits);
    decimals = digits - before;
  }
  if (at != s.size() || digits == 0 || digits > kMaxDigits || decimals > kMaxExactPowerOfTen ||
      mantissa > kMaxExactInteger)
    return std::nullopt;
  const double value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
  return negative ? -value : value;
}

}  // namespace

int32_t StrToIntZero(std::u16string_view s) {
  if (const auto value = ShortInt(s)) return *value;
  return IntFromChars(s);
}

double StrToFloatZero(std::u16string_view s) {
  if (const auto value = PlainDecimal(s)) return *value;
  return FloatFromChars(s);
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
