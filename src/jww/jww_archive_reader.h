// The object-archive layer of reading a JWW file: strings of either form,
// counts and class tags with the object numbering.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "jww/read_cursor.h"

namespace tesmar {

class JwwArchiveReader {
 public:
  explicit JwwArchiveReader(std::string_view bytes) : in_(bytes) {}

  ReadCursor& in() { return in_; }
  int32_t version() const { return version_; }
  void set_version(int32_t v) { version_ = v; }
  // The form of the file's first string.
  bool utf16() const { return firstForm_ == Form::kUtf16; }
  // Whether strings of both forms have been read. Each string carries its own
  // form, so a file may mix them.
  bool mixedForms() const { return ansiStrings_ > 0 && utf16Strings_ > 0; }

  // A string in either form.
  std::u16string String();
  // One Word, or the Word 0xFFFF and a Cardinal.
  uint32_t Count();
  // The class of the next object from its tag ("" after an error); numbers the object.
  std::string ClassTag();
  // Numbering starts afresh before the drawing's objects.
  void ResetObjects();

 private:
  enum class Form { kUnknown, kAnsi, kUtf16 };
  size_t Length();
  void CountForm(Form f);

  ReadCursor in_;
  int32_t version_ = 0;
  Form firstForm_ = Form::kUnknown;
  size_t ansiStrings_ = 0;
  size_t utf16Strings_ = 0;
  uint32_t counter_ = 1;
  std::map<uint32_t, std::string> classes_;  // class number -> name
};

}  // namespace tesmar
