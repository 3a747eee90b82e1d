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
  // The string form of the file, known after the first string.
  bool utf16() const { return form_ == Form::kUtf16; }

  // A string in either form; all strings of a file must share one form.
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
  void SetForm(Form f);

  ReadCursor in_;
  int32_t version_ = 0;
  Form form_ = Form::kUnknown;
  uint32_t counter_ = 1;
  std::map<uint32_t, std::string> classes_;  // class number -> name
};

}  // namespace tesmar
