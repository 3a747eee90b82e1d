#include "jww/jww_archive_writer.h"

#include <string>

#include "common/text_codec.h"

namespace tesmar {

namespace {

constexpr std::array<std::string_view, static_cast<int>(JwwClass::kCount)> kClassNames = {
    "CDataSen",    "CDataEnko",  "CDataTen",   "CDataMoji",
    "CDataSunpou", "CDataSolid", "CDataBlock", "CDataList",
};

constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigClassTag = 0x7FFF;
constexpr uint32_t kBigClassFlag = 0x80000000;
constexpr uint32_t kMaxSmallClassNumber = 32766;
constexpr uint32_t kMaxWordCount = 65534;
constexpr size_t kMaxByteLength = 254;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Units to keep so that a text of `limit` units does not end inside a surrogate pair.
size_t CutAtCharacter(std::u16string_view text, size_t limit) {
  if (text.size() <= limit) return text.size();
  if (limit > 0 && IsHighSurrogate(text[limit - 1]) && IsLowSurrogate(text[limit]))
    return limit - 1;
  return limit;
}

// Shift-JIS bytes of the longest leading characters that fit in kMaxAnsiStringBytes.
// Code page 932 keeps ASCII as it is; most drawing texts need no converter.
std::string EncodeAnsi(std::u16string_view text) {
  for (char16_t unit : text)
    if (unit >= 0x80) return EncodeShiftJis(text);
  return std::string(text.begin(), text.end());
}

std::string EncodeAnsiWithinLimit(std::u16string_view text) {
  std::string bytes = EncodeAnsi(text);
  if (bytes.size() <= kMaxAnsiStringBytes) return bytes;
  // The encoded length grows with the prefix: search the longest prefix that
  // fits. The whole text's characters without a code are counted already.
  size_t fits = 0, tooLong = text.size();
  while (tooLong - fits > 1) {
    const size_t mid = fits + (tooLong - fits) / 2;
    const std::string prefix = EncodeShiftJis(text.substr(0, mid), /*countDefaulted=*/false);
    if (prefix.size() <= kMaxAnsiStringBytes)
      fits = mid;
    else
      tooLong = mid;
  }
  return EncodeShiftJis(text.substr(0, CutAtCharacter(text, fits)), /*countDefaulted=*/false);
}

}  // namespace

std::string_view JwwClassName(JwwClass c) { return kClassNames[static_cast<int>(c)]; }

JwwArchiveWriter::JwwArchiveWriter(ByteSink& sink, int32_t version, bool utf16)
    : sink_(sink), version_(version), utf16_(utf16) {}

void JwwArchiveWriter::PutString(std::u16string_view text) {
  if (utf16_)
    PutUtf16String(text);
  else
    PutAnsiString(text);
}

void JwwArchiveWriter::PutLength(size_t length) {
  if (length <= kMaxByteLength) {
    sink_.PutU8(static_cast<uint8_t>(length));
  } else {
    sink_.PutU8(0xFF);
    sink_.PutU16(static_cast<uint16_t>(length));
  }
}

void JwwArchiveWriter::PutUtf16String(std::u16string_view text) {
  text = text.substr(0, CutAtCharacter(text, kMaxUtf16StringUnits));
  sink_.PutU8(0xFF);
  sink_.PutU16(0xFFFE);
  PutLength(text.size());
  for (char16_t unit : text) sink_.PutU16(unit);
}

void JwwArchiveWriter::PutAnsiString(std::u16string_view text) {
  const std::string bytes = EncodeAnsiWithinLimit(text);
  PutLength(bytes.size());
  sink_.PutBytes(bytes);
}

void JwwArchiveWriter::PutCount(uint32_t count) {
  if (count <= kMaxWordCount) {
    sink_.PutU16(static_cast<uint16_t>(count));
  } else {
    sink_.PutU16(0xFFFF);
    sink_.PutU32(count);
  }
}

void JwwArchiveWriter::BeginObject(JwwClass c) {
  uint32_t& number = numbering_.NumberOf(c);
  if (number == 0) {
    const std::string_view name = JwwClassName(c);
    sink_.PutU16(kNewClassTag);
    sink_.PutU16(static_cast<uint16_t>(version_));
    sink_.PutU16(static_cast<uint16_t>(name.size()));
    sink_.PutBytes(name);
    number = numbering_.counter++;
  } else if (number <= kMaxSmallClassNumber) {
    sink_.PutU16(static_cast<uint16_t>(kClassTag + number));
  } else {
    sink_.PutU16(kBigClassTag);
    sink_.PutU32(kBigClassFlag + number);
  }
}

void JwwArchiveWriter::ResetObjects() { numbering_ = {}; }

}  // namespace tesmar
