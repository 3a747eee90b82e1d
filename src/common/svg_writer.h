// A small streaming SVG writer: elements with attributes, nested groups and
// text content, everything escaped for XML. It knows nothing of what is drawn;
// callers pass coordinates already in the picture's own units (y downwards).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmar {

// A number as SVG writes it: at most eight significant digits, no "-0"; 0 for
// a value that is not finite (which would make the attribute invalid) and for
// one below 1e-9 in size.
std::string SvgNumber(double v);

// UTF-8 text escaped for XML content and for attribute values in double
// quotes (the only kind this writer writes); characters XML
// does not allow (controls other than tab, line feed and carriage return,
// U+FFFE, U+FFFF, malformed bytes) are dropped.
std::string XmlEscape(std::string_view utf8);

class SvgAttributes {
 public:
  SvgAttributes& Add(std::string_view name, std::string_view value);
  SvgAttributes& Add(std::string_view name, double value) { return Add(name, SvgNumber(value)); }
  SvgAttributes& Add(std::string_view name, const char* value) {
    return Add(name, std::string_view(value));
  }
  const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

class SvgWriter {
 public:
  // Opens the document: its size in millimetres and the area of user space
  // (x, y, width, height) that fills it.
  SvgWriter(double widthMm, double heightMm, double viewX, double viewY, double viewWidth,
            double viewHeight);

  void Title(std::string_view utf8);
  void Comment(std::string_view text);  // "--" is replaced, so the comment stays well-formed
  void BeginGroup(const SvgAttributes& attributes);
  void EndGroup();
  void Element(std::string_view name, const SvgAttributes& attributes);
  // Opens an element whose content follows. Inside an element opened with
  // inlineContent (a text) no line breaks or indentation are written, since
  // they would become spaces of the text.
  void Begin(std::string_view name, const SvgAttributes& attributes, bool inlineContent);
  void End();
  void Text(std::string_view utf8);
  // Closes every open element and the document.
  std::string Finish();

 private:
  struct OpenElement {
    std::string name;
    bool inlineContent;
  };
  void StartTag(std::string_view name, const SvgAttributes& attributes, bool empty);
  void NewLine();
  bool Inline() const { return !open_.empty() && open_.back().inlineContent; }

  std::string out_;
  std::vector<OpenElement> open_;
};

}  // namespace tesmar
