// The picture of jwwdump --svg: the drawing model (blocks, visibility, bounds)
// and the SVG written from it.
#include "jww/jww_svg.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>

#include "common/files.h"
#include "common/svg_writer.h"
#include "jww_test_support.h"

namespace tesmar {
namespace {

// ---- A small well-formedness check of XML: one root element, every tag
// closed in order, attributes quoted, no raw '<' in text or values and '&'
// only as a known entity or a character reference. Empty when well-formed,
// else the first fault and its offset.
class XmlCheck {
 public:
  // Holds only a view, so the checked string must outlive the checker; the cursor starts at the
  // first byte.
  explicit XmlCheck(std::string_view s) : s_(s) {}

  // One left-to-right pass with `at_` as the cursor. It returns at the first fault and never
  // resets `at_`, so each checker runs once.
  std::string Run() {
    // A declaration is skipped only at the very start, and nothing inside it is checked. A later
    // `<?` is read as a start tag with an empty name and fails.
    if (s_.starts_with("<?xml")) {
      const size_t end = s_.find("?>");
      if (end == std::string_view::npos) return Fail("unclosed declaration");
      at_ = end + 2;
    }
    // Names of start tags not yet closed. An end tag must match the last one.
    std::vector<std::string> open;
    // Counts top-level elements. A second one fails as soon as it opens.
    int roots = 0;
    while (at_ < s_.size()) {
      if (s_[at_] != '<') {
        // Outside any element only whitespace may appear. Text inside an element goes to
        // CharacterData up to the next `<`.
        if (open.empty() && !IsSpace(s_[at_])) return Fail("text outside the root");
        // When the text runs to the end of the input, CharacterData returns false without a fault,
        // and the `error_` returned is the empty one. A trailing newline after the root, as in the
        // well-formed case below, ends the check this way.
        if (!CharacterData('<')) return error_;
        continue;
      }
      // The find starts after `<!--`, so `<!-->` is not taken as closed by its own opening. Any
      // `--` inside the body is a fault, as in `<!-- x -- y -->`.
      if (s_.substr(at_).starts_with("<!--")) {
        const size_t end = s_.find("-->", at_ + 4);
        // When no `-->` is found, the `||` stops before the substr, so the length is never
        // computed from npos.
        if (end == std::string_view::npos || s_.substr(at_ + 4, end - at_ - 4).find("--") !=
                                                 std::string_view::npos)
          return Fail("bad comment");
        at_ = end + 3;
        continue;
      }
      // The name must be followed directly by `>`. Whitespace before it makes Expect fail.
      if (s_.substr(at_).starts_with("</")) {
        at_ += 2;
        const std::string name = Name();
        if (open.empty() || open.back() != name) return Fail("mismatched end tag " + name);
        open.pop_back();
        if (!Expect('>')) return error_;
        continue;
      }
      // A start tag. The roots count rises only when no element is open, so nested elements never
      // count as roots.
      ++at_;
      // Post-increment: the first root sees 0 and passes, the second sees 1 and fails.
      if (open.empty() && roots++ > 0) return Fail("second root");
      const std::string name = Name();
      if (name.empty()) return Fail("tag without name");
      // Each attribute must be `name="value"` with no space around `=`. Single-quoted or unquoted
      // values, as in `<a x=1/>`, fail at the quote.
      for (;;) {
        SkipSpace();
        if (at_ >= s_.size()) return Fail("unclosed tag");
        if (s_.substr(at_).starts_with("/>")) {
          at_ += 2;
          break;
        }
        if (s_[at_] == '>') {
          ++at_;
          open.push_back(name);
          break;
        }
        // If a helper already recorded a fault it is returned; otherwise an empty attribute name
        // gives "bad attribute".
        if (Name().empty() || !Expect('=') || !Expect('"') || !CharacterData('"') || !Expect('"'))
          return error_.empty() ? Fail("bad attribute") : error_;
      }
    }
    // Input ended inside an element, as in `<a>`.
    if (!open.empty()) return Fail("unclosed element " + open.back());
    // A second root has already failed in the loop, so here this means no element at all.
    if (roots != 1) return Fail("no root element");
    return {};
  }

 private:
  // The four whitespace characters XML allows.
  static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
  void SkipSpace() {
    while (at_ < s_.size() && IsSpace(s_[at_])) ++at_;
  }
  // Accepts ASCII letters, digits, `-`, `:` and `_` in any position, including a leading digit. It
  // may return an empty name, which callers treat as a fault.
  std::string Name() {
    const size_t start = at_;
    while (at_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[at_])) ||
                               s_[at_] == '-' || s_[at_] == ':' || s_[at_] == '_'))
      ++at_;
    return std::string(s_.substr(start, at_ - start));
  }
  // Consumes the character only on a match. On a mismatch it records the expected character and
  // offset without moving.
  bool Expect(char c) {
    if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
    error_ = std::string("expected '") + c + "' at " + std::to_string(at_);
    return false;
  }
  // Text up to `end`, which it does not consume.
  bool CharacterData(char end) {
    // Used with `<` for element text and `"` for attribute values. It returns true only when it
    // stops on `end`; reaching the end of the input returns false.
    while (at_ < s_.size() && s_[at_] != end) {
      // Only reachable inside attribute values: in element text the end character is `<` itself.
      // This catches `<a x="<"/>`.
      if (s_[at_] == '<') return (Fail("raw '<'"), false);
      if (s_[at_] == '&') {
        // The reference is everything between `&` and the next `;`. `#` followed by anything
        // counts, so `&#x41;` passes without its digits being checked. In `x & y` no `;` follows,
        // giving "bad entity".
        const size_t semi = s_.find(';', at_);
        const std::string_view ref = s_.substr(at_ + 1, semi - at_ - 1);
        const bool known = ref == "lt" || ref == "gt" || ref == "amp" || ref == "quot" ||
                           ref == "apos" || (ref.starts_with("#") && ref.size() > 1);
        if (semi == std::string_view::npos || !known) return (Fail("bad entity"), false);
        // Lands on the `;`; the shared increment below steps past it.
        at_ = semi;
      } else if (static_cast<unsigned char>(s_[at_]) < 0x20 && !IsSpace(s_[at_])) {
        return (Fail("control character"), false);
      }
      ++at_;
    }
    return at_ < s_.size();
  }
  // Returns the message as well as storing it, so Run can return it directly. CharacterData
  // discards it through the comma operator.
  std::string Fail(const std::string& why) {
    error_ = why + " at " + std::to_string(at_);
    return error_;
  }

  std::string_view s_;
  size_t at_ = 0;
  std::string error_;
};

// A fresh checker per string, since a checker cannot be rerun.
std::string XmlFault(std::string_view s) { return XmlCheck(s).Run(); }

// The good string combines a declaration, a quoted attribute, a self-closing child, named and hex
// references, a comment and a trailing newline. Each bad string trips a different check, in order:
// mismatched end, bare `&`, raw `<` in a value, second root, unclosed element, unquoted value,
// control byte, `--` in a comment.
TEST(JwwSvgTest, XmlCheckFindsFaults) {
  EXPECT_EQ(XmlFault("<?xml version=\"1.0\"?><a x=\"1\"><b/>t &amp; &#x41;<!-- c --></a>\n"), "");
  for (const char* bad : {"<a><b></a></b>", "<a>x & y</a>", "<a x=\"<\"/>", "<a/><b/>", "<a>",
                          "<a x=1/>", "<a>\x01</a>", "<a><!-- x -- y --></a>"})
    EXPECT_NE(XmlFault(bad), "") << bad;
}

// ---- The writer's escaping and numbers.

TEST(JwwSvgTest, XmlEscapeKeepsTextAndDropsWhatXmlForbids) {
  // The expected outputs show the writer replaces `<`, `>`, `&` and `"` but keeps the apostrophe,
  // keeps tab and newline, and drops control bytes, malformed UTF-8, the two noncharacters and
  // encoded surrogates, while a four-byte character passes whole.
  const struct {
    std::string in, out;
  } cases[] = {
      {"<a&b>\"c'", "&lt;a&amp;b&gt;&quot;c'"},
      {"図面\tA\nB", "図面\tA\nB"},
      {"a\x01" "b\x1f", "ab"},
      {"x\xff" "y\xc3", "xy"},                  // malformed bytes
      {"p\xef\xbf\xbeq\xef\xbf\xbf", "pq"},     // U+FFFE, U+FFFF
      {"\xed\xa0\x80z", "z"},                   // an encoded surrogate
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}, // outside the BMP
  };
  for (const auto& c : cases) EXPECT_EQ(XmlEscape(c.in), c.out) << c.in;
}

// Negative zero, values below the printed precision, NaN and infinities all come out as `0`, and
// 1/3 stops at eight decimals. Every output is therefore a plain SVG number.
TEST(JwwSvgTest, NumbersAreShortAndAlwaysValid) {
  EXPECT_EQ(SvgNumber(138.5), "138.5");
  EXPECT_EQ(SvgNumber(-0.0), "0");
  EXPECT_EQ(SvgNumber(6.123e-17), "0");
  EXPECT_EQ(SvgNumber(1.0 / 3.0), "0.33333333");
  EXPECT_EQ(SvgNumber(std::nan("")), "0");
  EXPECT_EQ(SvgNumber(-std::numeric_limits<double>::infinity()), "0");
}

// ---- Documents written with the builders and read back, then drawn.

std::string SvgOf(TJwwData& d) {
  // The block tree is made before writing. The document then goes through the writer at version
  // 700 and back through the reader, so the SVG is drawn from what the reader returns.
  d.MakeBlockTree();
  return JwwContentsToSvg(jwwtest::ReadBack(jwwtest::WriteBytes(d, 700)));
}

// Restarts one byte after each hit, so overlapping occurrences are counted too.
size_t Count(const std::string& s, std::string_view what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

const std::u16string kGothic = u"ＭＳ ゴシック";
// The family expected for kGothic: that face first, then the fixed fallbacks.
const std::string kGothicFamily =
    "font-family=\"'ＭＳ ゴシック', 'MS Gothic', 'IPAGothic', 'IPAexGothic', 'Noto Sans CJK JP', "
    "'Noto Sans JP', sans-serif\"";

// `name` labels failures, `build` adds the entities to a default document, and each string in
// `expected` must occur somewhere in its SVG.
struct EntityCase {
  const char* name;
  std::function<void(TJwwData&)> build;
  std::vector<std::string> expected;
};

// Pen colour 102 is SXF red, 104 blue; pen 2 prints black. Pen style 32 is
// SXF "dashed" (6, 1.5), style 2 the first bit pattern (0x99999999 over 4
// dots of 10/32 mm). The drawing's y runs upwards, the picture's downwards.
const std::vector<EntityCase>& EntityCases() {
  // Built once and shared. Traces of the expected output: the dashed line from (1,2) to (3,4)
  // becomes y1=-2, y2=-4 by the flip. The quarter arc of centre (10,20) and radius 5 runs from
  // angle 0 at (15,-20) to 90 at (10,-25), with sweep flag 0 because the flip reverses the
  // turning. The arc from 90 spanning -270 ends at (-2,0) with the large-arc flag set.
  static const std::vector<EntityCase> cases = {
      {"SxfDashedLine",
       [](TJwwData& d) { d.AddEntLine(0, 0, 1, 102, 32, 0, 0, 1, 2, 3, 4); },
       {"<line x1=\"1\" y1=\"-2\" x2=\"3\" y2=\"-4\" stroke=\"#ff0000\" stroke-width=\"0.18\" "
        "stroke-dasharray=\"6 1.5\"/>"}},
      {"PenPatternAndWidth",
       [](TJwwData& d) { d.AddEntLine(0, 0, 1, 2, 2, 50, 0, 0, 0, 10, 0); },
       {"<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" stroke=\"#000000\" stroke-width=\"0.5\" "
        "stroke-dasharray=\"0.625 0.625\"/>"}},
      {"QuarterArc",
       [](TJwwData& d) { d.AddEntArc(0, 0, 1, 104, 31, 0, 0, 10, 20, 5, 1, 0, 90, 0); },
       {"<path d=\"M 15 -20 A 5 5 0 0 0 10 -25\" stroke=\"#0000ff\" stroke-width=\"0.18\"/>"}},
      {"ClockwiseLargeArc",
       [](TJwwData& d) { d.AddEntArc(0, 0, 1, 104, 31, 0, 0, 0, 0, 2, 1, 90, -270, 0); },
       {"<path d=\"M 0 -2 A 2 2 0 1 1 -2 0\""}},
      {"Circle",
       [](TJwwData& d) { d.AddEntArc(0, 0, 1, 104, 31, 0, 8, 10, 20, 5, 1, 0, 0, 0); },
       {"<circle cx=\"10\" cy=\"-20\" r=\"5\" stroke=\"#0000ff\" stroke-width=\"0.18\"/>"}},
      {"TiltedEllipse",
       [](TJwwData& d) { d.AddEntArc(0, 0, 1, 104, 31, 0, 8, 0, 0, 10, 0.5, 0, 0, 30); },
       {"<ellipse cx=\"0\" cy=\"0\" rx=\"10\" ry=\"5\" transform=\"rotate(-30 0 0)\""}},
      {"TiltedEllipticArc",
       [](TJwwData& d) { d.AddEntArc(0, 0, 1, 104, 31, 0, 0, 0, 0, 10, 0.5, 0, 90, 90); },
       {"<path d=\"M 0 -10 A 10 5 -90 0 0 -5 0\""}},
      {"PlainPoint",
       [](TJwwData& d) { d.AddEntTen(0, 0, 1, 2, 0, 0, 0, 5, 6, 0, 1); },
       {"<circle cx=\"5\" cy=\"-6\" r=\"0.3\" fill=\"#000000\"/>"}},
      {"FilledArrowPointingUp",
       [](TJwwData& d) { d.AddEntTen(0, 0, 1, 102, 3, 0, 0, 0, 0, 90, 2); },
       {"<polygon points=\"0,0 -1.8,6 1.8,6\" fill=\"#ff0000\"/>"}},
      {"CrossMarker",
       [](TJwwData& d) { d.AddEntTen(0, 0, 1, 102, -3, 0, 0, 10, 10, 0, 1); },
       {"<line x1=\"9\" y1=\"-9\" x2=\"11\" y2=\"-11\"",
        "<line x1=\"11\" y1=\"-9\" x2=\"9\" y2=\"-11\""}},
      {"TurnedText",
       [](TJwwData& d) {
         // The width 4 over height 5 scales the first matrix column by 0.8: 0.8·cos 30° =
         // 0.69282032 and 0.8·sin 30° = 0.4. The second column keeps cos and sin unscaled, and the
         // origin (10,20) becomes 10 -20.
         d.AddEntMoji(0, 0, 1, 2, 1, 0, 0, 0, 10, 20, 0, 0, 4, 5, 1, 30, kGothic, u"A字");
       },
       {"<text transform=\"matrix(0.69282032 -0.4 0.5 0.8660254 10 -20)\" font-size=\"5\" " +
        kGothicFamily +
        " fill=\"#000000\" text-anchor=\"middle\">"
        "<tspan x=\"1.25\" y=\"-0.6\">A</tspan><tspan x=\"5.625\" y=\"-0.6\">字</tspan></text>"}},
      {"VerticalText",
       [](TJwwData& d) {
         d.AddEntMoji(0, 0, 1, 2, 1, 0, 4, 0, 0, 0, 0, -10, 3, 2, 0.5, 270, kGothic, u"縦書");
       },
       {"<text transform=\"matrix(1.5 0 0 1 0 0)\" font-size=\"2\"",
        "<tspan x=\"1\" y=\"1.76\">縦</tspan><tspan x=\"1\" y=\"4.26\">書</tspan>"}},
      {"SlantedTextIsItalic",
       [](TJwwData& d) {
         d.AddEntMoji(0, 0, 1, 2, 1, 0, 0, 10000, 0, 0, 0, 0, 2, 2, 0, 0, kGothic, u"x");
       },
       {"font-style=\"italic\""}},
      {"Dimension",
       [](TJwwData& d) {
         d.AddEntSunpo({.lg = JwwGroup{0},
                        .ly = JwwLayer{1},
                        .co = 102,
                        .tp = 31,
                        .px2 = 10,
                        .co2 = 102,
                        .tp2 = 1,
                        .px3 = 4,
                        .py3 = 1,
                        .px4 = 6,
                        .py4 = 1,
                        .pw = 2,
                        .ph = 2,
                        .pf = kGothic,
                        .ps = u"10"});
       },
       {"<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" stroke=\"#ff0000\"",
        "<text transform=\"matrix(1 0 0 1 4 -1)\" font-size=\"2\"",
        "<tspan x=\"0.5\" y=\"-0.24\">1</tspan><tspan x=\"1.5\" y=\"-0.24\">0</tspan>"}},
      {"ImageReferenceFrame",
       [](TJwwData& d) {
         // The expected lines show this text drawn as a 30 by 20 frame from (1,2): two sides and a
         // diagonal from (1,-2) to (31,-22).
         d.AddEntMoji(0, 0, 1, 2, 1, 0, 0, 0, 1, 2, 0, 0, 2, 2, 0, 0, kGothic,
                      u"^@BMpic.jpg,30.0000,20.0000,0,0,1,0.0000");
       },
       {"<line x1=\"1\" y1=\"-2\" x2=\"31\" y2=\"-2\"",
        "<line x1=\"31\" y1=\"-22\" x2=\"1\" y2=\"-22\"",
        "<line x1=\"1\" y1=\"-2\" x2=\"31\" y2=\"-22\""}},
      {"TurnedScaledInsertion",
       [](TJwwData& d) {
         d.AddBlkDef(0, 0, 1, 1, 1, 0, 0, 0, u"B");
         d.AddBlkLine(0, 0, 0, 1, 102, 31, 0, 0, 0, 0, 1, 0);
         // The member line ends at (1,0). Scaled by 2 and 3 it ends at (2,0), turned 90° at (0,2),
         // and placed at (10,5) at (10,7), drawn with y -7.
         d.AddEntBlock(0, 0, 1, 1, 1, 0, 0, 0, 10, 5, 2, 3, 90);
       },
       {"<g class=\"block\" data-name=\"B@@SfigorgFlag@@4\">",
        "<line x1=\"10\" y1=\"-5\" x2=\"10\" y2=\"-7\""}},
  };
  // EveryKindInOneDrawingIsWellFormed builds the insertion case through back(), so it must stay
  // the last entry.
  return cases;
}

// Each case gets its own default document. Every expected string must appear and the whole output
// must be well-formed; a failure prints the SVG.
TEST(JwwSvgTest, EachEntityKindIsDrawnInPlace) {
  for (const EntityCase& c : EntityCases()) {
    TJwwData d = jwwtest::DefaultDocument();
    c.build(d);
    const std::string svg = SvgOf(d);
    for (const std::string& expected : c.expected)
      EXPECT_NE(svg.find(expected), std::string::npos) << c.name << ": " << expected << "\n" << svg;
    EXPECT_EQ(XmlFault(svg), "") << c.name;
  }
}

TEST(JwwSvgTest, SolidsFillWithTheirOwnColourOrTheirPen) {
  TJwwData d = jwwtest::DefaultDocument();
  // The solids are appended after the read-back, so they skip the writer and reach the drawing
  // exactly as set here.
  JwwFileContents c = jwwtest::ReadBack(jwwtest::WriteBytes(d, 700));
  TEntJwwSolid own;
  own.att.nPenColor = 10;
  // With RR = FF, GG = 80 and BB = 00, this prints as `#ff8000`.
  own.Color = 0x0080FF;  // 0x00BBGGRR: orange
  own.end_x = 1;
  own.DPoint2_x = own.DPoint2_y = 1;
  own.DPoint3_y = 1;
  TEntJwwSolid pen = own;
  pen.att.nPenColor = 104;
  // Corners (0,0), (1,0), (1,1) and (0,1) give the polygon `0,0 1,0 1,-1 0,-1` once y is flipped.
  c.entities.push_back({"CDataSolid", 0, own});
  c.entities.push_back({"CDataSolid", 0, pen});
  const std::string svg = JwwContentsToSvg(c);
  EXPECT_NE(svg.find("<polygon points=\"0,0 1,0 1,-1 0,-1\" fill=\"#ff8000\"/>"), std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<polygon points=\"0,0 1,0 1,-1 0,-1\" fill=\"#0000ff\"/>"), std::string::npos);
}

// B's line (0,0)–(1,0), placed in A at (5,5) with scale 2 and a 90° turn, runs from (5,5) to
// (5,7). A placed at (10,0) moves it to (15,5)–(15,7), written with negated y. A's group must open
// before B's and the line must follow both.
TEST(JwwSvgTest, NestedInsertionsComposeTheirPlacements) {
  TJwwData d = jwwtest::DefaultDocument();
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 0, u"A");  // index 0
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 0, u"B");  // index 1
  d.AddBlkLine(1, 0, 0, 1, 102, 31, 0, 0, 0, 0, 1, 0);
  d.AddBlkBlock(0, 0, 0, 1, 1, 1, 0, 0, 1, 5, 5, 2, 2, 90);
  d.AddEntBlock(0, 0, 1, 1, 1, 0, 0, 0, 10, 0, 1, 1, 0);
  const std::string svg = SvgOf(d);
  const size_t a = svg.find("<g class=\"block\" data-name=\"A@@SfigorgFlag@@4\">");
  const size_t b = svg.find("<g class=\"block\" data-name=\"B@@SfigorgFlag@@4\">");
  const size_t line = svg.find("<line x1=\"15\" y1=\"-5\" x2=\"15\" y2=\"-7\"");
  ASSERT_NE(a, std::string::npos) << svg;
  ASSERT_NE(b, std::string::npos) << svg;
  ASSERT_NE(line, std::string::npos) << svg;
  EXPECT_LT(a, b);
  EXPECT_LT(b, line);
}

// Of five lines only the one on the shown layer (x2=3) and the shown block member (x2=5) may be
// drawn. The member on the hidden layer, the insertion on the hidden layer and the hidden group's
// line must all vanish.
TEST(JwwSvgTest, HiddenLayersAndGroupsAreLeftOut) {
  TJwwData d = jwwtest::DefaultDocument();
  d.EntLay[1].aanLay = 0;     // layer 1 of group 0
  d.EntLgrp[2].anGLay = 0;    // group 2
  d.EntLay[2].aStrLayName = u"見える & <層>";
  d.AddEntLine(0, 0, 1, 2, 1, 0, 0, 0, 0, 1, 0);    // hidden layer
  d.AddEntLine(0, 2, 3, 2, 1, 0, 0, 0, 0, 2, 0);    // hidden group
  d.AddEntLine(0, 0, 2, 2, 1, 0, 0, 0, 0, 3, 0);    // shown
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 0, u"P");
  d.AddBlkLine(0, 0, 0, 1, 2, 1, 0, 0, 0, 0, 4, 0);  // member on the hidden layer
  d.AddBlkLine(0, 0, 0, 2, 2, 1, 0, 0, 0, 0, 5, 0);  // member shown
  d.AddEntBlock(0, 0, 2, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  d.AddEntBlock(0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);  // insertion on the hidden layer
  const std::string svg = SvgOf(d);
  EXPECT_EQ(Count(svg, "<line"), 2u) << svg;
  EXPECT_NE(svg.find("x2=\"3\""), std::string::npos);
  EXPECT_NE(svg.find("x2=\"5\""), std::string::npos);
  EXPECT_EQ(svg.find("layer-0-1"), std::string::npos);
  EXPECT_EQ(svg.find("group-2"), std::string::npos);
  EXPECT_NE(svg.find("<g id=\"layer-0-2\" class=\"layer\" data-name=\"見える &amp; &lt;層&gt;\">"),
            std::string::npos);
}

TEST(JwwSvgTest, TextsKeepJapaneseAndEscapeWhatXmlMust) {
  TJwwData d = jwwtest::DefaultDocument();
  d.SetFileOutOption(32);  // UTF-16 strings, so that any character survives
  d.Enthd.strMemo = u"図面 <1> & \"2\"";
  // The expected output drops the quote, apostrophe and semicolon from the font name, giving
  // `'Fontx'`. Each character, including the one outside the BMP, gets its own tspan.
  d.AddEntMoji(0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, u"Font\"';x", u"漢字<&>'\"𠮷");
  const std::string svg = SvgOf(d);
  EXPECT_NE(svg.find("<title>図面 &lt;1&gt; &amp; &quot;2&quot;</title>"), std::string::npos) << svg;
  for (const char* glyph : {">漢</tspan>", ">字</tspan>", ">&lt;</tspan>", ">&amp;</tspan>",
                            ">&gt;</tspan>", ">'</tspan>", ">&quot;</tspan>", ">𠮷</tspan>"})
    EXPECT_NE(svg.find(glyph), std::string::npos) << glyph;
  EXPECT_NE(svg.find("font-family=\"'Fontx', 'MS Gothic'"), std::string::npos);
  EXPECT_EQ(XmlFault(svg), "");
}

// A2 is 594 × 420 mm; at 1:50 the viewBox spans 29700 × 21000 drawing units centred on the origin.
// The pen width 0.18 mm and dashes 6 and 1.5 are multiplied by 50 as well.
TEST(JwwSvgTest, SheetSizeAndScaleSetThePicture) {
  TJwwData d = jwwtest::DefaultDocument();
  d.Enthd.nZumen = 2;  // A2
  d.Enthd.nWriteGLay = 1;
  d.EntLgrp[1].adScale = 50;
  d.AddEntLine(0, 0, 1, 102, 32, 0, 0, 0, 0, 1000, 0);
  const std::string svg = SvgOf(d);
  EXPECT_NE(svg.find("width=\"594mm\" height=\"420mm\" viewBox=\"-14850 -10500 29700 21000\""),
            std::string::npos)
      << svg;
  // Widths and dashes are paper millimetres.
  EXPECT_NE(svg.find("stroke-width=\"9\" stroke-dasharray=\"300 75\""), std::string::npos);
}

TEST(JwwSvgTest, ThePictureCoversWhatReachesPastTheSheet) {
  TJwwData d = jwwtest::DefaultDocument();
  d.Enthd.nZumen = 3;  // A3 at 1:1: the sheet spans -210..210 x -148.5..148.5
  // A line from the sheet's centre to 1170 x 754 mm, far past its corner.
  d.AddEntLine(0, 0, 1, 102, 1, 0, 0, 0, 0, 1170, 754);
  const std::string svg = SvgOf(d);
  // x runs from the sheet edge at -210 to the line end at 1170, a width of 1380. y runs from -754,
  // the flipped end, to the sheet edge at 148.5, a height of 902.5.
  EXPECT_NE(svg.find("width=\"1380mm\" height=\"902.5mm\" viewBox=\"-210 -754 1380 902.5\""),
            std::string::npos)
      << svg.substr(0, 300);
  // The sheet itself stays where it is.
  EXPECT_NE(svg.find("<rect class=\"paper\" x=\"-210\" y=\"-148.5\" width=\"420\""),
            std::string::npos);
}

// ---- Bad block structures, built as a reader could find them.

JwwFileContents EmptyContents() {
  TJwwData d = jwwtest::DefaultDocument();
  // A read-back default document, to which the tests below add definitions and entities directly,
  // so they need not pass through the writer.
  return jwwtest::ReadBack(jwwtest::WriteBytes(d, 700));
}

// A unit horizontal line starting at x, so each drawn line can be told apart by its position.
JwwReadEntity Line(double x) {
  TEntJwwLine line;
  line.att.nPenColor = 2;
  line.att.nPenStyle = 1;
  line.start_x = x;
  line.end_x = x + 1;
  return {"CDataSen", 0, line};
}

// An insertion of block `number` at the origin with scale 1.
JwwReadEntity Insert(uint32_t number) {
  TEntJwwBlock block;
  block.att.nPenColor = 1;
  block.nNumber = number;
  block.dBairitsuX = block.dBairitsuY = 1;
  return {"CDataBlock", 0, block};
}

JwwReadBlockDef Definition(uint32_t number, std::vector<JwwReadEntity> entities) {
  JwwReadBlockDef def;
  def.nNumber = number;
  // The name keeps only the last decimal digit, so numbers 10 apart share a name; the tests rely
  // on numbers, not names.
  def.strName = u"D" + std::u16string(1, static_cast<char16_t>(u'0' + number % 10));
  def.entities = std::move(entities);
  return def;
}

// Trace: Insert(0) draws Line(0) and skips its own re-insertion. Insert(1) draws Line(1), enters
// 2, draws Line(2), then skips the insertion of 1 already on the path and the missing 99.
// Insert(7) is missing too, so 3 lines are drawn and 4 insertions skipped.
TEST(JwwSvgTest, CyclesAndMissingDefinitionsAreNotFollowed) {
  JwwFileContents c = EmptyContents();
  c.blocks.push_back(Definition(0, {Line(0), Insert(0)}));  // inserts itself
  c.blocks.push_back(Definition(1, {Line(1), Insert(2)}));  // 1 -> 2 -> 1
  c.blocks.push_back(Definition(2, {Line(2), Insert(1), Insert(99)}));
  c.entities = {Insert(0), Insert(1), Insert(7)};
  const JwwDrawing drawing = BuildJwwDrawing(c);
  const std::string svg = JwwDrawingToSvg(drawing);
  EXPECT_EQ(Count(svg, "<line"), 3u) << svg;
  EXPECT_EQ(drawing.insertionsSkipped, 4u);  // 0 in 0, 1 in 2, 99, 7
  EXPECT_FALSE(drawing.budgetExhausted);
  EXPECT_NE(svg.find("<!-- 4 block insertions not drawn"), std::string::npos);
}

TEST(JwwSvgTest, DeepNestingStopsAtItsLimit) {
  JwwFileContents c = EmptyContents();
  const uint32_t chain = 200;
  // Each definition draws one line and inserts the next, so the line count equals the number of
  // levels followed. The one insertion past the limit is skipped.
  for (uint32_t n = 0; n < chain; ++n) c.blocks.push_back(Definition(n, {Line(n), Insert(n + 1)}));
  c.entities = {Insert(0)};
  const JwwDrawing drawing = BuildJwwDrawing(c);
  EXPECT_EQ(Count(JwwDrawingToSvg(drawing), "<line"), size_t(kDrawMaxNesting));
  EXPECT_EQ(drawing.insertionsSkipped, 1u);
}

TEST(JwwSvgTest, InsertionsMultiplyingBeyondTheBudgetEnd) {
  // Each definition inserts the next twice: 2^31 lines if followed.
  JwwFileContents c = EmptyContents();
  // Each definition inserts the next twice, doubling the work at every level, so the shape budget
  // runs out long before the chain ends.
  for (uint32_t n = 0; n < 31; ++n)
    c.blocks.push_back(Definition(n, {Line(n), Insert(n + 1), Insert(n + 1)}));
  c.blocks.push_back(Definition(31, {}));  // and empty ones cost too
  // The line after the insertion is placed where the budget is already spent, and the output must
  // still be well-formed.
  c.entities = {Insert(0), Line(-5)};
  const JwwDrawing drawing = BuildJwwDrawing(c);
  EXPECT_TRUE(drawing.budgetExhausted);
  EXPECT_LE(drawing.shapes, kDrawShapeBudget);
  const std::string svg = JwwDrawingToSvg(drawing);
  EXPECT_NE(svg.find("<!-- drawing cut short after"), std::string::npos);
  EXPECT_EQ(XmlFault(svg), "");
}

// ---- Whole drawings.

TEST(JwwSvgTest, EveryKindInOneDrawingIsWellFormed) {
  TJwwData d = jwwtest::DefaultDocument();
  for (const EntityCase& c : EntityCases())
    if (std::string_view(c.name) != "TurnedScaledInsertion") c.build(d);
  // The insertion case is built last, after the other cases have added their entities.
  EntityCases().back().build(d);
  const std::string svg = SvgOf(d);
  EXPECT_EQ(XmlFault(svg), "");
  // Any comment in the output would mean a skipped insertion or a cut-short drawing.
  EXPECT_EQ(svg.find("<!--"), std::string::npos);  // nothing skipped
}

TEST(JwwSvgTest, TheConvertedExampleIsWellFormed) {
  const std::filesystem::path converter = std::filesystem::path(TESMAR_BIN_DIR) / "TesmarSub";
  // The test needs the built converter and is skipped without it.
  if (!std::filesystem::exists(converter)) GTEST_SKIP() << "TesmarSub not built";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("jww_svg_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path example =
      std::filesystem::path(TESMAR_TEST_DATA) / ".." / ".." / "examples" / "sample_drawing.sfc";
  const std::filesystem::path out = dir / "sample.jww";
  // The paths are wrapped in single quotes for the shell, and the converter's output is discarded.
  const std::string command =
      "'" + converter.string() + "' '" + example.string() + "' '" + out.string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(out, bytes));
  const std::string svg = JwwContentsToSvg(jwwtest::ReadBack(bytes));
  // Removed before the checks, so a failing EXPECT below does not leave the directory behind.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(XmlFault(svg), "");
  // The example must come out on a 420 × 297 mm sheet with two block groups, one of them named as
  // shown, and with nothing skipped.
  EXPECT_NE(svg.find("width=\"420mm\" height=\"297mm\""), std::string::npos);
  EXPECT_NE(svg.find("data-name=\"標識@@SfigorgFlag@@3\""), std::string::npos);
  EXPECT_EQ(Count(svg, "<g class=\"block\""), 2u);
  EXPECT_EQ(svg.find("<!--"), std::string::npos);
}

}  // namespace
}  // namespace tesmar
