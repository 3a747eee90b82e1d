// A small streaming JSON writer for the dumps: containers are laid out one
// member per line, containers opened "inline" stay on one line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmar {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  void BeginObject(bool isInline = false) { Open('{', isInline); }
  void EndObject() { Close('}'); }
  void BeginArray(bool isInline = false) { Open('[', isInline); }
  void EndArray() { Close(']'); }

  void Key(std::string_view key);
  void String(std::u16string_view text);
  void String(std::string_view utf8);
  void Int(int64_t value);
  // Shortest text that reads back as the same double.
  void Real(double value);
  void Bool(bool value);

 private:
  struct Level {
    bool isInline;
    bool empty = true;
  };
  void Open(char bracket, bool isInline);
  void Close(char bracket);
  void BeforeValue();
  void NewLine();
  void Quoted(std::string_view utf8);

  std::string& out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace tesmar
