// Generator of large SFC drawings for benchmarks: a Shift-JIS, CR LF file of
// every feature kind the reader knows, grouped into block definitions and
// composite curves, closed by a drawing sheet. Deterministic for a given size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/text_codec.h"

namespace tesmar::bench {

// What a generated file holds; every entity is valid, so the reader keeps all.
struct GeneratedSfc {
  std::uintmax_t bytes = 0;
  std::uint64_t entities = 0;          // entity features written
  std::uint64_t blockDefinitions = 0;  // sfig_org features
  std::uint64_t compositeCurves = 0;
};

namespace detail {

class SfcWriter {
 public:
  explicit SfcWriter(std::ofstream& out) : out_(out) {}

  void Line(const std::string& text) {
    out_ << text << "\r\n";
    bytes_ += text.size() + 2;
  }
  // One statement in its own block; Ver.3 features go into "/*SXF3" blocks.
  void Feature(const std::string& body, bool version3 = false) {
    Line(version3 ? "/*SXF3" : "/*SXF");
    std::string statement = "#";
    statement += std::to_string(id_ += 10);
    statement += " = ";
    statement += body;
    Line(statement);
    Line(version3 ? "SXF3*/" : "SXF*/");
  }
  std::uintmax_t bytes() const { return bytes_; }

 private:
  std::ofstream& out_;
  std::uintmax_t bytes_ = 0;
  std::uint64_t id_ = 0;
};

// Deterministic coordinates.
class Numbers {
 public:
  std::string Real() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    char text[32];
    std::snprintf(text, sizeof text, "'%.6f'", static_cast<double>(state_ >> 40) / 1000.0);
    return text;
  }
  std::string Reals(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      if (i > 0) out += ',';
      out += Real();
    }
    return out;
  }
  std::string List(int n) {
    std::string out = "'(";
    for (int i = 0; i < n; ++i) {
      if (i > 0) out += ',';
      const std::string r = Real();
      out.append(r, 1, r.size() - 2);  // without its apostrophes
    }
    return out + ")'";
  }

 private:
  std::uint64_t state_ = 88172645463325252ULL;
};

inline std::string Sjis(std::u16string_view text) { return EncodeShiftJis(text); }

inline std::string Text(std::u16string_view text) { return "\\'" + Sjis(text) + "\\'"; }

inline const std::string kCodes = "'2','3','2','4',";
inline const std::string kTextBlock = "'3.5','3.5','0.5','0','0','1','1'";

inline void WriteTables(SfcWriter& w) {
  for (int i = 1; i <= 20; ++i)
    w.Feature("layer_feature(" + Text(u"レイヤ" + std::u16string(1, u'A' + i)) + ",'1')");
  w.Feature("pre_defined_colour_feature(\\'red\\')");
  w.Feature("user_defined_colour_feature('10','200','30')");
  w.Feature("pre_defined_font_feature(\\'dashed\\')");
  w.Feature("user_defined_font_feature(\\'mine\\','4','(3,1,0.5,1)')");
  w.Feature("width_feature('0.25')");
  w.Feature("width_feature('0.3')");
  w.Feature("text_font_feature(" + Text(u"ＭＳ ゴシック") + ")");
}

// One round of every entity kind; returns the number of entity features.
inline int WriteRound(SfcWriter& w, Numbers& n) {
  // Font code and text of a text block; its reference point and sizes follow.
  const std::string dimText = "'1'," + Text(u"寸法１２３") + ",";
  w.Feature("line_feature(" + kCodes + n.Reals(4) + ")");
  w.Feature("line_feature(" + kCodes + n.Reals(4) + ")");
  w.Feature("line_feature(" + kCodes + n.Reals(4) + ")");
  w.Feature("point_marker_feature('1','2'," + n.Reals(2) + ",'3','0','1')");
  w.Feature("polyline_feature(" + kCodes + "'5'," + n.List(5) + "," + n.List(5) + ")");
  w.Feature("circle_feature(" + kCodes + n.Reals(2) + ",'12.5')");
  w.Feature("arc_feature(" + kCodes + n.Reals(2) + ",'7','0','15','200')");
  w.Feature("ellipse_feature(" + kCodes + n.Reals(2) + ",'10','5','30')");
  w.Feature("ellipse_arc_feature(" + kCodes + n.Reals(2) + ",'10','5','0','30','0','120')");
  w.Feature("text_string_feature('2','1','1'," + Text(u"平面図 Ａ－Ａ断面 ｶﾅ abc") + "," +
            n.Reals(2) + "," + kTextBlock + ")");
  w.Feature("spline_feature(" + kCodes + "'0','4'," + n.List(4) + "," + n.List(4) + ")");
  w.Feature("clothoid_feature(" + kCodes + n.Reals(2) + ",'50','1','0','0','30')", true);
  w.Feature("externally_defined_symbol_feature('2','0','1'," + Text(u"記号") + "," + n.Reals(2) +
            ",'0','1')");
  w.Feature("linear_dim_feature(" + kCodes + n.Reals(4) + ",'1'," + n.Reals(6) + ",'1'," +
            n.Reals(6) + ",'1','1'," + n.Reals(2) + ",'1','1','1'," + n.Reals(2) + ",'1','1'," +
            dimText + n.Reals(2) + "," + kTextBlock + ")");
  w.Feature("curve_dim_feature(" + kCodes + n.Reals(2) + ",'10','0','90','0'," + n.Reals(6) +
                ",'0'," + n.Reals(6) + ",'1','1'," + n.Reals(2) + ",'1','1','1'," + n.Reals(2) +
                ",'1','1'," + dimText + n.Reals(2) + "," + kTextBlock + ")",
            true);
  w.Feature("angular_dim_feature(" + kCodes + n.Reals(2) + ",'10','0','90','0'," + n.Reals(6) +
            ",'0'," + n.Reals(6) + ",'1','1'," + n.Reals(2) + ",'1','1','1'," + n.Reals(2) +
            ",'1','1'," + dimText + n.Reals(2) + "," + kTextBlock + ")");
  w.Feature("radius_dim_feature(" + kCodes + n.Reals(4) + ",'1','1'," + n.Reals(2) + ",'1','1'," +
            dimText + n.Reals(2) + "," + kTextBlock + ")");
  w.Feature("diameter_dim_feature(" + kCodes + n.Reals(4) + ",'1','1'," + n.Reals(2) +
            ",'1','1','1'," + n.Reals(2) + ",'1','1'," + dimText + n.Reals(2) + "," +
            kTextBlock + ")");
  w.Feature("label_feature(" + kCodes + "'3'," + n.List(3) + "," + n.List(3) + ",'1','1','1'," +
            dimText + n.Reals(2) + "," + kTextBlock + ")");
  w.Feature("balloon_feature(" + kCodes + "'2'," + n.List(2) + "," + n.List(2) + "," +
            n.Reals(2) + ",'5','1','1','1'," + dimText + n.Reals(2) + "," + kTextBlock + ")");
  return 20;
}

// Two curve members, their composite curve and the four hatch kinds that
// use it; returns the number of entity features.
inline int WriteHatches(SfcWriter& w, Numbers& n, std::uint64_t curve) {
  w.Feature("polyline_feature(" + kCodes + "'4'," + n.List(4) + "," + n.List(4) + ")");
  w.Feature("arc_feature(" + kCodes + n.Reals(2) + ",'7','0','0','90')");
  w.Feature("composite_curve_org_feature('1','1','1','1')");
  const std::string c = "'" + std::to_string(curve) + "'";
  w.Feature("externally_defined_hatch_feature('2'," + Text(u"網") + "," + c + ",'0','()')");
  w.Feature("fill_area_style_colour_feature('2','3'," + c + ",'0','()')");
  w.Feature("fill_area_style_hatching_feature('2','2','(1,1,1,0,0,3,45)','(2,1,1,0,0,3,135)'," +
            c + ",'1','(" + std::to_string(curve) + ")')");
  w.Feature("fill_area_style_tiles_feature('2'," + Text(u"タイル") + ",'1'," + n.Reals(2) +
            ",'5','0','5','90','1','1','0'," + c + ",'0','()')");
  return 6;
}

}  // namespace detail

// Writes at least targetBytes bytes (plus one closing round) to path. Returns
// what was written; bytes is 0 when the file could not be written.
inline GeneratedSfc GenerateLargeSfc(const std::filesystem::path& path, std::uintmax_t targetBytes) {
  GeneratedSfc result;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return result;
  detail::SfcWriter w(out);
  detail::Numbers n;
  w.Line("ISO-10303-21;");
  w.Line("HEADER;");
  w.Line("FILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');");
  w.Line("FILE_NAME('generated.sfc','2024-1-1T00:00:00',(''),(''),'generator','bench','');");
  w.Line("FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));");
  w.Line("ENDSEC;");
  w.Line("DATA;");
  detail::WriteTables(w);
  // Every fifth round closes the group as a block definition, so that the
  // curve members and composite curve that follow form a group of their own.
  for (std::uint64_t round = 1; w.bytes() < targetBytes; ++round) {
    result.entities += detail::WriteRound(w, n);
    if (round % 5 == 0) {
      w.Feature("sfig_org_feature(" + detail::Text(u"部品" + DecodeUtf8(std::to_string(round))) +
                ",'1')");
      ++result.blockDefinitions;
      result.entities += detail::WriteHatches(w, n, ++result.compositeCurves);
    }
  }
  // The drawing places every definition, so that all of them are mapped and written.
  for (std::uint64_t d = 1; d <= result.blockDefinitions; ++d) {
    w.Feature("sfig_locate_feature('0'," + detail::Text(u"部品" + DecodeUtf8(std::to_string(5 * d))) +
              ",'0','0','0','1','1')");
    ++result.entities;
  }
  w.Feature("drawing_sheet_feature(" + detail::Text(u"図面") + ",'1','1','0','0')");
  w.Line("ENDSEC;");
  w.Line("END-ISO-10303-21;");
  out.close();
  if (!out) return result;
  result.bytes = w.bytes();
  return result;
}

}  // namespace tesmar::bench
