// The object-archive layer of the JWW file: strings in either form, counts,
// class tags and the one object counter of a file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "jww/byte_sink.h"

namespace tesmar {

// The object classes of a JWW file.
enum class JwwClass : int { kSen, kEnko, kTen, kMoji, kSunpou, kSolid, kBlock, kList, kCount };

std::string_view JwwClassName(JwwClass c);

// The longest string the format holds: its long length is one Word, and in the
// one-byte form the Word 0xFFFE would read as the UTF-16 marker, so single-byte
// strings stop one short of it.
inline constexpr size_t kMaxUtf16StringUnits = 65534;
inline constexpr size_t kMaxAnsiStringBytes = 65533;

// What the class tags of the objects still to come depend on: the object
// counter and the number each class got with its first object (0 = none yet).
struct JwwObjectNumbering {
  uint32_t counter = 1;
  std::array<uint32_t, static_cast<int>(JwwClass::kCount)> classNumbers{};

  uint32_t& NumberOf(JwwClass c) { return classNumbers[static_cast<int>(c)]; }
};

class JwwArchiveWriter {
 public:
  // `schema` is the low 16 bits of the file version; `utf16` selects the string form.
  JwwArchiveWriter(ByteSink& sink, int32_t version, bool utf16);

  ByteSink& sink() { return sink_; }
  int32_t version() const { return version_; }
  bool utf16() const { return utf16_; }

  // A text in the file's string form, cut to the format's limit at a character boundary.
  void PutString(std::u16string_view text);
  // A count: one Word up to 65534, else the Word 0xFFFF and a Cardinal.
  void PutCount(uint32_t count);

  // Class tag of the next object; EndObject after its data.
  void BeginObject(JwwClass c);
  void EndObject() { ++numbering_.counter; }
  // Starts the numbering afresh, as before the drawing's objects.
  void ResetObjects();

 private:
  void PutUtf16String(std::u16string_view text);
  void PutAnsiString(std::u16string_view text);
  void PutLength(size_t length);

  ByteSink& sink_;
  int32_t version_;
  bool utf16_;
  JwwObjectNumbering numbering_;
};

}  // namespace tesmar
