// UTF-8 conversion and case mapping on Linux: ICU.
#include <unicode/ustring.h>

#include "common/strings.h"
#include "common/text_codec.h"

namespace tesmar {

namespace {

using CaseMapFunction = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*,
                                    UErrorCode*);

// Root-locale case mapping: the same for every user, and it folds full-width Latin too.
std::u16string MapCase(std::u16string_view s, CaseMapFunction map) {
  if (s.empty()) return {};
  std::u16string out(s.size() + 16, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = map(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                          reinterpret_cast<const UChar*>(s.data()),
                          static_cast<int32_t>(s.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(static_cast<std::size_t>(n), u'\0');
      continue;
    }
    if (U_FAILURE(status)) return std::u16string(s);
    out.resize(static_cast<std::size_t>(n));
    return out;
  }
  return std::u16string(s);
}

}  // namespace

std::u16string StrUpper(std::u16string_view s) { return MapCase(s, u_strToUpper); }

std::u16string StrLower(std::u16string_view s) { return MapCase(s, u_strToLower); }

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

}  // namespace tesmar
