#include "common/text_codec.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>

namespace tesmar {

namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// One converter for the life of the process; it resets between calls.
UConverter* ShiftJisConverter() {
  static ConverterPtr converter = [] {
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr c(ucnv_open("windows-31j", &status));
    if (c) {
      ucnv_setFallback(c.get(), true);
      ucnv_setSubstChars(c.get(), "?", 1, &status);
    }
    return c;
  }();
  ucnv_reset(converter.get());
  return converter.get();
}

// Look-alikes that code page 932 writes as a nearby character rather than '?'.
struct BestFit {
  char16_t from;
  unsigned char lead;
  unsigned char trail;  // 0 for a single byte
};

constexpr BestFit kBestFit[] = {
    {u'\u00A2', 0x81, 0x91},  // cent sign -> full-width cent
    {u'\u00A3', 0x81, 0x92},  // pound sign -> full-width pound
    {u'\u00A5', 0x5C, 0x00},  // yen sign -> backslash position
    {u'\u00AC', 0x81, 0xCA},  // not sign -> full-width not
    {u'\u00B7', 0x81, 0x45},  // middle dot -> katakana middle dot
    {u'\u2014', 0x81, 0x5C},  // em dash -> horizontal bar
    {u'\u2016', 0x81, 0x61},  // double vertical line -> parallel
    {u'\u203E', 0x7E, 0x00},  // overline -> tilde
    {u'\u2212', 0x81, 0x7C},  // minus sign -> full-width hyphen-minus
    {u'\u301C', 0x81, 0x60},  // wave dash -> full-width tilde
};

// ICU's table follows the IBM convention for three control bytes (0x1A, 0x1C
// and 0x7F map to U+001C, U+007F and U+001A); code page 932 on Windows keeps
// them as they are. These undo the rotation after decoding and before encoding.
char16_t AfterIcuDecode(char16_t c) {
  switch (c) {
    case 0x001C: return 0x001A;
    case 0x007F: return 0x001C;
    case 0x001A: return 0x007F;
    default: return c;
  }
}

char16_t BeforeIcuEncode(char16_t c) {
  switch (c) {
    case 0x001A: return 0x001C;
    case 0x001C: return 0x007F;
    case 0x007F: return 0x001A;
    default: return c;
  }
}

const BestFit* FindBestFit(char16_t c) {
  for (const auto& fit : kBestFit)
    if (fit.from == c) return &fit;
  return nullptr;
}

std::u16string DecodeWith(UConverter* converter, std::string_view bytes) {
  if (bytes.empty() || converter == nullptr) return {};
  std::u16string out(bytes.size() + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()),
                                  static_cast<int32_t>(out.size()), bytes.data(),
                                  static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

void EncodeRun(UConverter* converter, std::u16string_view original, std::string& out) {
  if (original.empty()) return;
  std::u16string run(original);
  for (char16_t& c : run) c = BeforeIcuEncode(c);
  const std::size_t start = out.size();
  out.resize(start + run.size() * 2 + 8);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(converter, out.data() + start,
                                    static_cast<int32_t>(out.size() - start),
                                    reinterpret_cast<const UChar*>(run.data()),
                                    static_cast<int32_t>(run.size()), &status);
  out.resize(U_FAILURE(status) ? start : start + static_cast<std::size_t>(n));
}

}  // namespace

std::u16string DecodeShiftJis(std::string_view bytes) {
  std::u16string text = DecodeWith(ShiftJisConverter(), bytes);
  for (char16_t& c : text) c = AfterIcuDecode(c);
  return text;
}

std::u16string DecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  std::u16string out(bytes.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                       &length, bytes.data(), static_cast<int32_t>(bytes.size()), 0xFFFD,
                       nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string EncodeShiftJis(std::u16string_view text) {
  UConverter* converter = ShiftJisConverter();
  std::string out;
  out.reserve(text.size() * 2);
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const BestFit* fit = FindBestFit(text[i]);
    if (fit == nullptr) continue;
    EncodeRun(converter, text.substr(runStart, i - runStart), out);
    out.push_back(static_cast<char>(fit->lead));
    if (fit->trail != 0) out.push_back(static_cast<char>(fit->trail));
    runStart = i + 1;
  }
  EncodeRun(converter, text.substr(runStart), out);
  return out;
}

std::string EncodeUtf8(std::u16string_view text) {
  if (text.empty()) return {};
  std::string out(text.size() * 3 + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(text.data()),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::filesystem::path PathFromText(std::u16string_view text) {
  return std::filesystem::path(EncodeUtf8(text));
}

std::u16string TextFromPath(const std::filesystem::path& path) {
  return DecodeUtf8(path.string());
}

}  // namespace tesmar
