// UTF-8 conversion and case mapping on Windows: the compiled tables, which
// give the same results as the Linux build's ICU (the system's own functions
// do not: they neither expand "ß" nor know the final sigma).
#include "common/strings.h"
#include "common/text_codec.h"
#include "common/unicode_tables.h"

namespace tesmar {

std::u16string StrUpper(std::u16string_view s) { return unicode_tables::UpperCase(s); }

std::u16string StrLower(std::u16string_view s) { return unicode_tables::LowerCase(s); }

std::u16string DecodeUtf8(std::string_view bytes) { return unicode_tables::DecodeUtf8(bytes); }

std::string EncodeUtf8(std::u16string_view text) { return unicode_tables::EncodeUtf8(text); }

}  // namespace tesmar
