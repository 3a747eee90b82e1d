// A small streaming JSON writer for the dump tools: indented containers, or
// compact ones kept on a single line; numbers in their shortest exact form,
// non-finite numbers as null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmar {

class JsonWriter {
 public:
  void BeginObject(bool compact = false) { Open('{', compact); }
  void EndObject() { Close('}'); }
  void BeginArray(bool compact = false) { Open('[', compact); }
  void EndArray() { Close(']'); }

  void Key(std::string_view key);
  void Int(int64_t v);
  void Double(double v);
  void Bool(bool v);
  void String(std::string_view utf8);
  void String(std::u16string_view text);

  // Key and value at once.
  template <class T>
  void Field(std::string_view key, const T& v) {
    Key(key);
    Value(v);
  }

  const std::string& str() const { return out_; }

 private:
  struct Level {
    bool compact;
    bool empty;
  };
  void Value(int64_t v) { Int(v); }
  void Value(int32_t v) { Int(v); }
  void Value(uint32_t v) { Int(v); }
  void Value(uint16_t v) { Int(v); }
  void Value(uint8_t v) { Int(v); }
  void Value(double v) { Double(v); }
  void Value(bool v) { Bool(v); }
  void Value(const std::u16string& v) { String(std::u16string_view(v)); }
  void Value(const char* v) { String(std::string_view(v)); }
  void Value(const std::string& v) { String(std::string_view(v)); }

  void Open(char bracket, bool compact);
  void Close(char bracket);
  void BeforeValue();
  void Quoted(std::string_view utf8);
  void NewLine();

  std::string out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace tesmar
