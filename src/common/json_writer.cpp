/*
 * Appends JSON text to out_ as calls arrive. levels_ is a stack of open containers, each noting
 * whether it is compact and still empty. BeforeValue writes the comma and the line break or space
 * before each value or key, and afterKey_ lets the value after a Key follow it directly. Every
 * Begin needs its End, since Close pops levels_.
 */
#include "common/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/text_codec.h"

namespace tesmar {

namespace {

const char* ShortEscape(char c) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return nullptr;
  }
}

}  // namespace

void JsonWriter::NewLine() {
  out_.push_back('\n');
  // Two spaces per open container.
  out_.append(2 * levels_.size(), ' ');
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) out_.push_back(',');
  if (!level.compact)
    NewLine();
  else if (!level.empty)
    out_.push_back(' ');
  level.empty = false;
}

void JsonWriter::Open(char bracket, bool compact) {
  BeforeValue();
  out_.push_back(bracket);
  // Inside a compact container everything stays on its line.
  const bool inCompact = !levels_.empty() && levels_.back().compact;
  levels_.push_back({compact || inCompact, true});
}

void JsonWriter::Close(char bracket) {
  const Level level = levels_.back();
  levels_.pop_back();
  // The level is popped first, so the closing bracket is indented at the parent's depth; an empty
  // container closes as {} or [].
  if (!level.empty && !level.compact) NewLine();
  out_.push_back(bracket);
  if (levels_.empty()) out_.push_back('\n');
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  Quoted(key);
  out_.append(": ");
  afterKey_ = true;
}

void JsonWriter::Int(int64_t v) {
  BeforeValue();
  out_.append(std::to_string(v));
}

void JsonWriter::Double(double v) {
  BeforeValue();
  if (!std::isfinite(v)) {
    out_.append("null");
    return;
  }
  char text[32];
  // to_chars without a format gives the shortest text that reads back to the same double, which
  // fits in 32 chars.
  const auto result = std::to_chars(text, text + sizeof text, v);
  out_.append(text, result.ptr);
}

void JsonWriter::Bool(bool v) {
  BeforeValue();
  out_.append(v ? "true" : "false");
}

void JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  Quoted(utf8);
}

void JsonWriter::Quoted(std::string_view utf8) {
  out_.push_back('"');
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    const char* shortEscape = ShortEscape(c);
    if (shortEscape != nullptr) {
      out_.append(shortEscape);
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out_.append(escaped);
    } else {
      out_.push_back(c);
    }
  }
  out_.push_back('"');
}

void JsonWriter::String(std::u16string_view text) { String(std::string_view(EncodeUtf8(text))); }

}  // namespace tesmar
