// What a conversion leaves out, as the converter reports it: one line per kind
// on standard error after a successful run, nothing when nothing is left out;
// and files that hold nothing of a drawing, refused.
#include "conversion_fixture.h"

namespace tesmar {
namespace {

// A boundary of 100 x 50 as composite curve #N (the statement's id).
std::vector<std::u16string> Area(const std::u16string& hatching) {
  return {
      u"polyline_feature('1','1','1','1','5','(100,200,200,100,100)','(100,100,150,150,100)')",
      u"composite_curve_org_feature('4','1','1','1')",
      hatching,
  };
}

class LeftOutReport : public Conversion {
 protected:
  RunResult ConvertReporting(const std::string& bytes, const SettingsFields& settings = {}) {
    WriteSettings(settings);
    const fs::path output = dir_ / "out" / std::to_string(++runs_) += ".jww";
    Write(dir_ / "in" / "d.sfc", bytes);
    return Run({(dir_ / "in" / "d.sfc").string(), output.string()});
  }
  static std::string Line(const std::string& key, int count, const std::string& reason) {
    return "TesmarSub: left out: " + key + " " + std::to_string(count) + ": " + reason + "\n";
  }
};

TEST_F(LeftOutReport, EachKindGivesItsLineAndTheRunSucceeds) {
  struct Case {
    const char* name;
    std::vector<std::u16string> features;
    std::string key;
    int count;
    std::string reason;
  } cases[] = {
      {"externally defined symbol",
       {u"externally_defined_symbol_feature('1','0','1',\\'記号\\','10','10','0','1')"},
       "externally-defined-symbol", 1, "externally defined symbols are not converted"},
      {"externally defined hatch",
       Area(u"externally_defined_hatch_feature('1',\\'Area\\','1','0','()')"),
       "externally-defined-hatch", 1, "externally defined hatches are not converted"},
      {"tile pattern fill",
       Area(u"fill_area_style_tiles_feature('1',\\'tile\\','1','0','0','1','0','1','90','1','1',"
            u"'0','1','0','()')"),
       "tile-pattern-fill", 1, "tile pattern fills are not converted"},
      {"unknown feature", {u"face_fill_feature('1','2')", u"face_fill_feature('1','3')"},
       "unknown-feature", 2,
       "statements naming a feature this converter does not know were passed over"},
      {"zero-length line", {u"line_feature('1','1','1','1','5','5','5','5')"},
       "degenerate-feature", 1,
       "features without extent (a zero-length line, an empty text, an arc of no angle, fewer "
       "than two points) were dropped"},
      {"unplaced definition",
       {u"line_feature('1','1','1','1','0','0','10','10')", u"sfig_org_feature(\\'部品\\','4')"},
       "unplaced-definition", 1, "block definitions that the drawing never places were not written"},
      {"missing definition",
       {u"sfig_locate_feature('0',\\'どこにもない\\','10','10','0','1','1')"},
       "missing-definition", 1,
       "placements of a block definition that is missing, empty, or an attribute such as the "
       "background colour were left out"},
      {"hatching at spacing 0", Area(u"fill_area_style_hatching_feature('1','1','(3,2,1,0,0,0,90)','1','1','(2)')"),
       "hatch-zero-spacing", 1,
       "hatch patterns with no spacing between their lines were left unhatched"},
      {"hatching past the line limit",
       Area(u"fill_area_style_hatching_feature('1','1','(3,2,1,0,0,0.00001,90)','1','1','(2)')"),
       "hatch-over-limit", 1, "hatch patterns that would need too many lines were left unhatched"},
  };
  for (const Case& c : cases) {
    const RunResult r = ConvertReporting(EncodeShiftJis(Drawing(c.features)));
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.errors, Line(c.key, c.count, c.reason)) << c.name;
  }
}

TEST_F(LeftOutReport, StatementsOutsideTheFeaturesAreCounted) {
  std::u16string drawing = Drawing({u"line_feature('1','1','1','1','0','0','10','10')"});
  // A statement that is no "#id = feature", and a feature after the sheet.
  const std::u16string end = u"ENDSEC;\r\nEND-ISO";
  drawing.insert(drawing.find(end), u"/*SXF\r\nno statement here\r\nSXF*/\r\n"
                                    u"/*SXF\r\n#900 = line_feature('1','1','1','1','0','0','1','9')\r\nSXF*/\r\n");
  const RunResult r = ConvertReporting(EncodeShiftJis(drawing));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors,
            Line("malformed-statement", 1,
                 "statements that are not of the form #id = feature(...) were passed over") +
                Line("after-drawing-sheet", 1,
                     "features after the drawing sheet feature were passed over"));
}

TEST_F(LeftOutReport, CharactersWithoutACodeInCodePage932) {
  SettingsFields utf8;
  utf8.cb2 = 1;  // UTF-8 drawings: their texts go through code page 932
  const RunResult r = ConvertReporting(
      EncodeUtf8(Drawing({u"text_string_feature('1','1','1',\\'€と😀\\','10','10','5','5','0','0','1','1')"})),
      utf8);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors, Line("unencodable-character", 2,
                           "characters that code page 932 cannot hold were written as \"?\""));
}

TEST_F(LeftOutReport, PartialDrawingsThatStayBlocks) {
  SettingsFields explode;
  explode.ch4 = true;
  const RunResult r = ConvertReporting(
      EncodeShiftJis(Drawing({u"line_feature('1','1','1','1','0','0','10','10')",
                              u"sfig_org_feature(\\'部分図\\','1')",
                              u"sfig_locate_feature('0',\\'部分図\\','10','10','0','1','2')"})),
      explode);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors,
            Line("partial-drawing-as-block", 1,
                 "partial drawings not drawn in place (beyond the fifteenth, placed with unequal "
                 "scales, or not placed on the sheet) stayed blocks"));
}

TEST_F(LeftOutReport, NothingForTheExampleDrawing) {
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(fs::path(TESMAR_EXAMPLES) / "sample_drawing.sfc", bytes));
  const RunResult r = ConvertReporting(bytes);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors, "");
}

// The fixture of the reading tests holds a feature the reader does not know,
// two statements that are none and a feature after the sheet.
TEST_F(LeftOutReport, TheReadingFixtureGivesWhatItsStatementsCallFor) {
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(fs::path(TESMAR_TEST_DATA) / "sxf" / "drawing_sjis_crlf.sfc", bytes));
  const RunResult r = ConvertReporting(bytes);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors,
            Line("unknown-feature", 1,
                 "statements naming a feature this converter does not know were passed over") +
                Line("malformed-statement", 2,
                     "statements that are not of the form #id = feature(...) were passed over") +
                Line("after-drawing-sheet", 1,
                     "features after the drawing sheet feature were passed over"));
}

// A real drawing: one drawing_attribute feature (unknown here), one externally
// defined hatch, and one placement of its background-colour attribute.
TEST_F(LeftOutReport, TheRealSampleGivesWhatItsStatementsCallFor) {
  std::string bytes;
  if (!ReadFileBytes(fs::path(TESMAR_SAMPLES) / "D0LS004Z.SFC", bytes))
    GTEST_SKIP() << "no sample drawings here";
  const RunResult r = ConvertReporting(bytes);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors,
            Line("unknown-feature", 1,
                 "statements naming a feature this converter does not know were passed over") +
                Line("externally-defined-hatch", 1, "externally defined hatches are not converted") +
                Line("missing-definition", 1,
                     "placements of a block definition that is missing, empty, or an attribute "
                     "such as the background colour were left out"));
}

TEST_F(LeftOutReport, EmptyDrawingConvertsWithItsLine) {
  const std::string empty =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('x'),'2;1');\r\nENDSEC;\r\nDATA;\r\n"
      "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  const RunResult r = ConvertReporting(empty);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors, Line("empty-drawing", 1, "the data section holds no feature: the drawing is empty"));
}

TEST_F(LeftOutReport, FilesWithNothingOfADrawingAreRefused) {
  const std::pair<const char*, std::string> cases[] = {
      {"text", "Dear reader,\r\nthis is a letter.\r\n"},
      {"empty", ""},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe garbage \x01\x02", 24)},
      {"truncated header", "ISO-10303"},
  };
  for (const auto& [name, bytes] : cases) {
    const RunResult r = ConvertReporting(bytes);
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.errors.find("d.sfc is not an SFC drawing: it has no ISO-10303-21 header and no "
                            "feature"),
              std::string::npos)
        << name << ": " << r.errors;
    EXPECT_FALSE(fs::exists(dir_ / "out" / (std::to_string(runs_) + ".jww"))) << name;
  }
}

}  // namespace
}  // namespace tesmar
