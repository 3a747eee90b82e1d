// Bad input never crashes, hangs or makes memory grow beyond the input:
// unreadable and empty files, missing terminators, NUL bytes, malformed
// statements, random bytes, huge statements and very many lines.
#include <gtest/gtest.h>

#include <cerrno>
#include <random>

#include "sfc_test_support.h"

namespace tesmar {
namespace {

using testing::LoadBytes;

TEST(SfcRobustness, UnreadableInputsFailWithTheirReason) {
  const struct {
    std::filesystem::path path;
    const char* reason;
  } cases[] = {
      {"/nonexistent/folder/x.sfc", "No such file or directory"},
#ifndef _WIN32  // Windows refuses to open a folder at all
      {std::filesystem::temp_directory_path(), "Is a directory"},
#endif
      {"", "No such file or directory"},
  };
  for (const auto& c : cases) {
    TSXFmodel m;
    errno = EINTR;  // a stale value must not become the reason
    EXPECT_FALSE(m.LoadSFC(c.path, "", kSfcShiftJis)) << c.path;
    EXPECT_EQ(m.ReadError, c.reason) << c.path;
  }
}

// A first line longer than the 2048 bytes in which the line end is looked
// for: the line end is found after them, by the same rule, and the drawing is
// read whole.
TEST(SfcRobustness, LongFirstLine) {
  const std::string line = "#1 = line_feature('1','1','1','1','0','0','7','7')";
  const struct {
    const char* name;
    std::size_t length;  // of the first line
    std::string eol;
  } cases[] = {
      {"CR LF after 5000 bytes", 5000, "\r\n"},
      {"LF after 5000 bytes", 5000, "\n"},
      {"CR after 5000 bytes", 5000, "\r"},
      {"CR LF after 200000 bytes", 200000, "\r\n"},
      {"CR LF just after the first block", 2048, "\r\n"},
  };
  for (const auto& c : cases) {
    const std::string doc =
        std::string(c.length, ' ') + c.eol + testing::SfcDocument({line}, c.eol);
    auto m = LoadBytes(doc);
    ASSERT_EQ(m->EntBlkDef.back().eLin.size(), 1u) << c.name;
    EXPECT_EQ(m->EntBlkDef.back().eLin[0].px2, 7) << c.name;
    EXPECT_EQ(std::string(m->CRcodeB), c.eol) << c.name;
  }
}

TEST(SfcRobustness, FilesWithoutLines) {
  for (std::string bytes : {std::string(), std::string("no terminator at all"), std::string("\n"),
                            std::string(5000, 'x')}) {
    auto m = LoadBytes(bytes);
    EXPECT_EQ(m->buffer.size(), 0u) << bytes.size();
    EXPECT_EQ(m->FSize, static_cast<int64_t>(bytes.size()));
    ASSERT_EQ(m->EntBlkDef.size(), 1u);
    EXPECT_TRUE(m->EntBlkDef[0].eNo.empty());
    EXPECT_EQ(m->DataTable.Font.size(), 1u);
    EXPECT_EQ(m->HeaderInfoEnd, -1);
  }
}

TEST(SfcRobustness, NulEndsTheDataOfItsBlock) {
  std::string doc = testing::SfcDocument({"#1 = line_feature('1','1','1','1','0','0','1','1')"});
  doc += std::string("\0/*SXF\r\n#2 = line_feature('1','1','1','1','0','0','2','2')\r\nSXF*/\r\n", 68);
  auto m = LoadBytes(doc);
  EXPECT_EQ(m->EntBlkDef.back().eLin.size(), 1u);
  // A NUL in the middle of a statement cuts the rest of that 2048-byte block.
  std::string cut = testing::SfcDocument({"#1 = line_feature('1','1','1','1','0','0','1','1')"});
  cut[cut.find("'0','0','1'")] = '\0';
  auto n = LoadBytes(cut);
  testing::ExpectConsistentModel(*n);
}

// Feature names of both passes, and parameter texts that are malformed in
// every way the token readers meet.
constexpr std::string_view kKeywords[] = {
    "layer_feature", "pre_defined_colour_feature", "user_defined_colour_feature",
    "pre_defined_font_feature", "user_defined_font_feature", "width_feature", "text_font_feature",
    "point_marker_feature", "polyline_feature", "spline_feature", "line_feature",
    "ellipse_arc_feature", "circle_feature", "arc_feature", "ellipse_feature",
    "text_string_feature", "clothoid_feature", "sfig_locate_feature",
    "externally_defined_symbol_feature", "linear_dim_feature", "curve_dim_feature",
    "angular_dim_feature", "radius_dim_feature", "diameter_dim_feature", "label_feature",
    "balloon_feature", "externally_defined_hatch_feature", "fill_area_style_colour_feature",
    "fill_area_style_hatching_feature", "fill_area_style_tiles_feature",
    "composite_curve_org_feature", "sfig_org_feature", "drawing_sheet_feature"};

constexpr std::string_view kTails[] = {
    "", "'", "''", "'''", "\\'", "\\'\\'", "(", ")", "((((", "))))", "'(", "'(1,2", "'(1,2)",
    "'3','(1,2","'3','(1,2)','(", "'2147483647','(1)','(2)'", "'-2147483648'", "'1e308','-1e308'",
    ",,,,,,,,", "'1'''''2'", "\\'abc", "\\'a\\'\\'b\\'", "'nan','inf','-inf'", "'9','(,,,,,,)'",
    "'1','1','1','1','99999','(1,2,3)','(4,5,6)'", "'1','1000000000','(1,1,1,1,1,1,1)'",
};

TEST(SfcRobustness, MalformedStatementsOfEveryFeature) {
  for (std::string_view keyword : kKeywords) {
    for (std::string_view tail : kTails) {
      std::string doc = testing::SfcDocument(
          {"#1 = " + std::string(keyword) + "(" + std::string(tail),
           "#2 = " + std::string(keyword) + "(" + std::string(tail) + ")",
           "#3 = line_feature('1','1','1','1','0','0','1','1')"});
      auto m = LoadBytes(doc);
      testing::ExpectConsistentModel(*m);
      EXPECT_LE(m->EntBlkDef.size(), 3u) << keyword << tail;
    }
  }
}

// Files of random pieces of SFC syntax and random bytes.
std::string RandomDocument(std::mt19937& rng) {
  static const std::vector<std::string> pieces = {
      "/*SXF", "SXF*/", "/*SXF3", "SXF3.1*/", "\r\n", "\n", "\r", "#", "=", "(", ")", "'", "\\'",
      ",", "'1'", "'-5'", "'2.5'", "'(1,2,3)'", "\\'名前\\'", "ENDSEC;", "DATA;", "HEADER;",
      "FILE_NAME(", "line_feature(", "polyline_feature(", "sfig_org_feature(",
      "composite_curve_org_feature(", "fill_area_style_hatching_feature(", "drawing_sheet_feature(",
      "text_string_feature(", "layer_feature(", std::string(1, '\0'), "\x82", "\xff\xfe", " ", "\t"};
  std::string doc;
  const int count = std::uniform_int_distribution<int>(0, 400)(rng);
  for (int i = 0; i < count; ++i) {
    if (rng() % 8 == 0) {
      doc.push_back(static_cast<char>(rng()));
    } else {
      doc += pieces[rng() % pieces.size()];
    }
  }
  return doc;
}

TEST(SfcRobustness, RandomFiles) {
  std::mt19937 rng(20240501);
  for (int i = 0; i < 300; ++i) {
    const std::string doc = RandomDocument(rng);
    for (int encoding : {kSfcShiftJis, kSfcUtf8}) {
      auto m = LoadBytes(doc, encoding);
      testing::ExpectConsistentModel(*m);
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "file #" << i << " encoding " << encoding;
        return;
      }
    }
  }
}

TEST(SfcRobustness, StatementOfSeveralMegabytes) {
  // One line of about 4 MB: a polyline that declares two billion vertices.
  std::string xs = "(";
  for (int i = 0; i < 400000; ++i) xs += "1234.5678,";
  xs += "0)";
  auto m = LoadBytes(testing::SfcDocument(
      {"#1 = polyline_feature('1','1','1','1','2000000000','" + xs + "','" + xs + "')"}));
  const auto& polylines = m->EntBlkDef.back().ePln;
  ASSERT_EQ(polylines.size(), 1u);
  const std::size_t statementLength = 2 * xs.size() + 60;
  EXPECT_LE(static_cast<std::size_t>(polylines[0].num), statementLength);
  EXPECT_EQ(polylines[0].px.size(), static_cast<std::size_t>(polylines[0].num));
  EXPECT_EQ(polylines[0].px[399999], 1234.5678);
  EXPECT_EQ(polylines[0].py[400000], 0);
}

TEST(SfcRobustness, TenMillionLines) {
  std::string doc = testing::SfcDocument({}, "\n");
  std::string many = "/*SXF\n";
  many.reserve(20'000'100);
  for (int i = 0; i < 10'000'000; ++i) many += "x\n";
  many += "SXF*/\n";
  doc.insert(doc.find("ENDSEC;\nEND"), many);
  auto m = LoadBytes(doc);
  EXPECT_GT(m->buffer.size(), 10'000'000u);
  EXPECT_TRUE(m->EntBlkDef[0].eNo.empty());
  // The lines as split, before the data section gives their index back.
  const testing::TempFile file(doc);
  TSXFmodel lines;
  ASSERT_TRUE(lines.LoadSFC_ReadFile(file.path(), kSfcShiftJis));
  EXPECT_EQ(lines.buffer.size(), m->buffer.size());
  EXPECT_EQ(lines.buffer[9], u"x");
}

}  // namespace
}  // namespace tesmar
