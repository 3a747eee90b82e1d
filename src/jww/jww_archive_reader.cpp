#include "jww/jww_archive_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/text_codec.h"

namespace tesmar {

namespace {

constexpr std::array<std::string_view, 8> kKnownClasses = {
    "CDataSen",    "CDataEnko",  "CDataTen",   "CDataMoji",
    "CDataSunpou", "CDataSolid", "CDataBlock", "CDataList",
};

constexpr uint16_t kUtf16Marker = 0xFFFE;
constexpr uint16_t kNewClass = 0xFFFF;
constexpr uint16_t kBigClass = 0x7FFF;
constexpr uint16_t kClassFlag = 0x8000;
constexpr uint32_t kBigClassFlag = 0x80000000;
constexpr uint32_t kLastSmallClass = 0x7FFE;
constexpr uint16_t kLongCount = 0xFFFF;

std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", v);
  return text;
}

}  // namespace

void JwwArchiveReader::CountForm(Form f) {
  if (firstForm_ == Form::kUnknown) firstForm_ = f;
  ++(f == Form::kUtf16 ? utf16Strings_ : ansiStrings_);
}

// Length after the form is known: one byte, or 0xFF and a Word (not 0xFFFF).
size_t JwwArchiveReader::Length() {
  const uint8_t shortLength = in_.U8();
  if (shortLength < 0xFF) return shortLength;
  const uint16_t length = in_.U16();
  if (length == 0xFFFF) in_.Fail("string length 0xFFFF is outside the format");
  if (length <= 0xFE && in_.ok())
    in_.Fail("long string length " + std::to_string(length) + " fits the short form");
  return length;
}

std::u16string JwwArchiveReader::String() {
  const uint8_t first = in_.U8();
  uint16_t word = 0;
  if (first == 0xFF) word = in_.U16();
  if (!in_.ok()) return {};
  if (first == 0xFF && word == kUtf16Marker) {
    CountForm(Form::kUtf16);
    const size_t units = Length();
    const std::string_view raw = in_.Bytes(units * 2);
    std::u16string text(units, u'\0');
    for (size_t i = 0; i < raw.size() / 2; ++i)
      text[i] = static_cast<char16_t>(static_cast<uint8_t>(raw[2 * i]) |
                                      static_cast<uint8_t>(raw[2 * i + 1]) << 8);
    return in_.ok() ? text : std::u16string();
  }
  CountForm(Form::kAnsi);
  size_t length = first;
  if (first == 0xFF) {
    if (word == 0xFFFF) in_.Fail("string length 0xFFFF is outside the format");
    if (word <= 0xFE && in_.ok()) in_.Fail("long string length fits the short form");
    length = word;
  }
  const std::string_view raw = in_.Bytes(length);
  if (!in_.ok()) return {};
  return DecodeShiftJis(raw);
}

uint32_t JwwArchiveReader::Count() {
  const uint16_t word = in_.U16();
  if (word != kLongCount) return word;
  const uint32_t count = in_.U32();
  if (count < kLongCount && in_.ok())
    in_.Fail("long count " + std::to_string(count) + " fits one Word");
  return count;
}

std::string JwwArchiveReader::ClassTag() {
  const uint16_t tag = in_.U16();
  if (!in_.ok()) return {};
  std::string name;
  if (tag == kNewClass) {
    const uint16_t schema = in_.U16();
    const uint16_t length = in_.U16();
    name = std::string(in_.Bytes(length));
    if (!in_.ok()) return {};
    if (schema != static_cast<uint16_t>(version_))
      in_.Fail("class schema " + std::to_string(schema) + " differs from the file version");
    if (std::find(kKnownClasses.begin(), kKnownClasses.end(), name) == kKnownClasses.end())
      in_.Fail("unknown class \"" + name + "\"");
    for (const auto& [number, known] : classes_)
      if (known == name) in_.Fail("class \"" + name + "\" introduced twice");
    classes_[counter_++] = name;
  } else {
    uint32_t number = 0;
    if (tag == kBigClass) {
      const uint32_t big = in_.U32();
      if (!(big & kBigClassFlag)) in_.Fail("big tag " + Hex(big) + " is no class reference");
      number = big & ~kBigClassFlag;
      if (number <= kLastSmallClass) in_.Fail("big class tag for a small class number");
    } else if (tag & kClassFlag) {
      number = tag & ~kClassFlag;
    } else {
      in_.Fail("tag " + Hex(tag) + " refers to an object, not a class");
    }
    const auto found = classes_.find(number);
    if (found == classes_.end()) {
      in_.Fail("class number " + std::to_string(number) + " is not known");
    } else {
      name = found->second;
    }
  }
  ++counter_;  // the object's own number
  return in_.ok() ? name : std::string();
}

void JwwArchiveReader::ResetObjects() {
  counter_ = 1;
  classes_.clear();
}

}  // namespace tesmar
