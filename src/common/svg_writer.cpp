#include "common/svg_writer.h"

#include <cmath>
#include <cstdio>

namespace tesmar {

namespace {

constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
// Smaller values are rounding noise (the cosine of a right angle).
constexpr double kNoise = 1e-9;

// Length of the UTF-8 sequence that starts with `lead`, 0 when it cannot start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of a well-formed sequence, or -1.
long DecodeSequence(std::string_view s, size_t at, size_t length) {
  if (at + length > s.size()) return -1;
  long cp = static_cast<unsigned char>(s[at]) & (length == 1 ? 0x7F : 0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[at + i]);
    if ((c & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

bool AllowedInXml(long cp) {
  if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
  return cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

std::string SvgNumber(double v) {
  if (!std::isfinite(v) || std::abs(v) < kNoise) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.8g", v);
  std::string s(buf);
  if (s == "-0") return "0";
  return s;
}

std::string XmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const size_t length = SequenceLength(static_cast<unsigned char>(s[i]));
    const long cp = length == 0 ? -1 : DecodeSequence(s, i, length);
    if (cp < 0) {  // a malformed byte is dropped alone, so what follows survives
      ++i;
      continue;
    }
    switch (cp) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (AllowedInXml(cp)) out.append(s.substr(i, length));
    }
    i += length;
  }
  return out;
}

SvgAttributes& SvgAttributes::Add(std::string_view name, std::string_view value) {
  items_.emplace_back(std::string(name), std::string(value));
  return *this;
}

SvgWriter::SvgWriter(double widthMm, double heightMm, double viewX, double viewY,
                     double viewWidth, double viewHeight) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  SvgAttributes root;
  root.Add("xmlns", kSvgNamespace)
      .Add("width", SvgNumber(widthMm) + "mm")
      .Add("height", SvgNumber(heightMm) + "mm")
      .Add("viewBox", SvgNumber(viewX) + " " + SvgNumber(viewY) + " " + SvgNumber(viewWidth) +
                          " " + SvgNumber(viewHeight));
  Begin("svg", root, /*inlineContent=*/false);
}

void SvgWriter::NewLine() {
  if (Inline()) return;
  out_.push_back('\n');
  out_.append(open_.size(), ' ');
}

void SvgWriter::StartTag(std::string_view name, const SvgAttributes& attributes, bool empty) {
  NewLine();
  out_.push_back('<');
  out_.append(name);
  for (const auto& [key, value] : attributes.items()) {
    out_.push_back(' ');
    out_.append(key);
    out_.append("=\"");
    out_.append(XmlEscape(value));
    out_.push_back('"');
  }
  out_.append(empty ? "/>" : ">");
}

void SvgWriter::Title(std::string_view utf8) {
  Begin("title", {}, /*inlineContent=*/true);
  Text(utf8);
  End();
}

void SvgWriter::Comment(std::string_view text) {
  std::string body(text);
  for (size_t at = body.find("--"); at != std::string::npos; at = body.find("--", at))
    body.replace(at, 2, "- ");
  NewLine();
  out_.append("<!-- ");
  out_.append(XmlEscape(body));
  out_.append(" -->");
}

void SvgWriter::BeginGroup(const SvgAttributes& attributes) {
  Begin("g", attributes, /*inlineContent=*/false);
}

void SvgWriter::EndGroup() { End(); }

void SvgWriter::Element(std::string_view name, const SvgAttributes& attributes) {
  StartTag(name, attributes, /*empty=*/true);
}

void SvgWriter::Begin(std::string_view name, const SvgAttributes& attributes, bool inlineContent) {
  StartTag(name, attributes, /*empty=*/false);
  open_.push_back({std::string(name), inlineContent || Inline()});
}

void SvgWriter::End() {
  if (open_.empty()) return;
  const OpenElement element = open_.back();
  open_.pop_back();
  if (!element.inlineContent) NewLine();
  out_.append("</");
  out_.append(element.name);
  out_.push_back('>');
}

void SvgWriter::Text(std::string_view utf8) { out_.append(XmlEscape(utf8)); }

std::string SvgWriter::Finish() {
  while (!open_.empty()) End();
  out_.push_back('\n');
  return std::move(out_);
}

}  // namespace tesmar
