// Texts between plain apostrophes: statements without any "\'" read their
// text parameters as value parameters, in the same place; statements with
// "\'" read as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_codec.h"
#include "sfc_test_support.h"
#include "sxf/sfc_params.h"
#include "sxf/sxf_json.h"

namespace tesmar {
namespace {

struct ParamCase {
  const char* name;
  std::u16string_view params;
  int32_t before;
  std::u16string_view text;
  int32_t after;
};

TEST(SfcPlainTexts, TextParameterInEitherForm) {
  const ParamCase cases[] = {
      {"escaped", u"'1','\\'Plan\\'','5')", 1, u"Plan", 5},
      {"plain", u"'1','Plan','5')", 1, u"Plan", 5},
      {"escaped, apostrophe inside", u"'1','\\'it's\\'','5')", 1, u"it's", 5},
      {"escaped, empty", u"'1','\\'\\'','5')", 1, u"", 5},
      {"plain, empty", u"'1','','5')", 1, u"", 5},
      {"plain, blanks kept", u"'1',' a b ','5')", 1, u" a b ", 5},
      {"plain, missing", u"'1'", 1, u"", 0},
  };
  for (const ParamCase& c : cases) {
    SCOPED_TRACE(c.name);
    SfcParamReader in(c.params);
    EXPECT_EQ(in.Int(), c.before);
    EXPECT_EQ(EncodeUtf8(in.Text()), EncodeUtf8(c.text));
    EXPECT_EQ(in.Int(), c.after);
  }
}

TEST(SfcPlainTexts, OneEscapedTextKeepsTheWholeStatementEscaped) {
  // As before: once a statement holds "\'", a plain text in it is not a text.
  SfcParamReader in(u"'\\'A\\'','B','5')");
  EXPECT_EQ(EncodeUtf8(in.Text()), "A");
  EXPECT_EQ(EncodeUtf8(in.Text()), "");
  EXPECT_TRUE(in.AtEnd());
}

// "name(1,2,...,count)" in UTF-8 with {t} at `textAt` and given values elsewhere.
std::string Numbered(std::string_view name, int count, int textAt, std::string_view text,
                     std::vector<std::pair<int, std::string_view>> values = {}) {
  std::string s = std::string(name) + "(";
  for (int i = 1; i <= count; ++i) {
    if (i > 1) s += ",";
    std::string value = std::to_string(i);
    for (const auto& [at, v] : values)
      if (at == i) value = v;
    s += i == textAt ? "{" + std::string(text) + "}" : "'" + value + "'";
  }
  return s + ")";
}

// Every {text} of the statement written as a text parameter of one form.
std::string WithTexts(std::string statement, bool escaped) {
  const std::string open = escaped ? "'\\'" : "'";
  const std::string close = escaped ? "\\''" : "'";
  for (std::size_t at; (at = statement.find('{')) != std::string::npos;) {
    const std::size_t end = statement.find('}', at);
    statement.replace(end, 1, close);
    statement.replace(at, 1, open);
  }
  return statement;
}

std::vector<std::string> DrawingStatements() {
  return {
      "#1 = layer_feature({Plan},'1')",
      "#2 = pre_defined_colour_feature({red})",
      "#3 = user_defined_font_feature({DashDot},'4','(2,1,0.5,1)')",
      "#4 = text_font_feature({ＭＳ 明朝})",
      "#10 = text_string_feature('1','8','1',{5.45},'94615.195','100.5','3.5','3','0','0','0','1','1')",
      "#11 = " + Numbered("linear_dim_feature", 44, 35, "1,250"),
      "#12 = " + Numbered("radius_dim_feature", 25, 16, "R5"),
      "#13 = " + Numbered("label_feature", 21, 12, "Note",
                          {{5, "2"}, {6, "(1,2)"}, {7, "(3,4)"}}),
      "#14 = " + Numbered("balloon_feature", 24, 15, "A",
                          {{5, "2"}, {6, "(1,2)"}, {7, "(3,4)"}}),
      "#15 = externally_defined_symbol_feature('1','0','1',{Arrow},'1','2','0','1')",
      "#16 = sfig_org_feature({Door},'1')",
      "#17 = sfig_locate_feature('1',{Door},'10','20','0','1','1')",
      "#18 = drawing_sheet_feature({Sheet 1},'3','1','420','297')",
  };
}

std::unique_ptr<TSXFmodel> LoadDrawing(bool escaped) {
  std::string file = testing::SfcDocument({});
  const std::string_view tail = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  std::string blocks;
  for (const std::string& s : DrawingStatements())
    blocks += "/*SXF\r\n" + WithTexts(s, escaped) + "\r\nSXF*/\r\n";
  file.insert(file.size() - tail.size(), blocks);
  return testing::LoadBytes(testing::Sjis(file));
}

TEST(SfcPlainTexts, DrawingsInBothFormsReadAlike) {
  const auto plain = LoadDrawing(/*escaped=*/false);
  const auto escaped = LoadDrawing(/*escaped=*/true);
  // Everything after the header (whose file size differs) reads the same.
  auto fromTables = [](const TSXFmodel& m) {
    const std::string json = SxfModelToJson(m);
    return json.substr(json.find("\"tables\""));
  };
  EXPECT_EQ(fromTables(*plain), fromTables(*escaped));

  // The plain form arrives whole, texts and the parameters after them.
  const TSXFmodel& m = *plain;
  ASSERT_EQ(m.DataTable.Layer.size(), 1u);
  EXPECT_EQ(EncodeUtf8(m.DataTable.Layer[0].nam), "Plan");
  EXPECT_EQ(m.DataTable.Layer[0].dsp, 1);
  EXPECT_TRUE(m.DataTable.Color[1].ff);  // red
  ASSERT_EQ(m.DataTable.Ltype.size(), 17u);
  EXPECT_EQ(EncodeUtf8(m.DataTable.Ltype[16].nam), "DashDot");
  EXPECT_EQ(m.DataTable.Ltype[16].seg, 4);
  ASSERT_EQ(m.DataTable.Font.size(), 1u);
  EXPECT_EQ(EncodeUtf8(m.DataTable.Font[0]), "ＭＳ 明朝");
  EXPECT_EQ(EncodeUtf8(m.PaperName), "Sheet 1");

  ASSERT_EQ(m.EntBlkDef.size(), 2u);
  EXPECT_EQ(EncodeUtf8(m.EntBlkDef[0].nam), "Door");
  const TSXFDataBlockDefField& first = m.EntBlkDef[0];
  ASSERT_EQ(first.eTxt.size(), 1u);
  EXPECT_EQ(EncodeUtf8(first.eTxt[0].str), "5.45");
  EXPECT_EQ(first.eTxt[0].px, 94615.195);
  EXPECT_EQ(first.eTxt[0].py, 100.5);
  ASSERT_EQ(first.eDln.size(), 1u);
  EXPECT_EQ(EncodeUtf8(first.eDln[0].str), "1,250");
  ASSERT_EQ(first.eDra.size(), 1u);
  EXPECT_EQ(EncodeUtf8(first.eDra[0].str), "R5");
  ASSERT_EQ(first.eLdr.size(), 1u);
  EXPECT_EQ(EncodeUtf8(first.eLdr[0].str), "Note");
  ASSERT_EQ(first.eBal.size(), 1u);
  EXPECT_EQ(EncodeUtf8(first.eBal[0].str), "A");
  ASSERT_EQ(first.eSym.size(), 1u);
  EXPECT_EQ(EncodeUtf8(first.eSym[0].nam), "Arrow");
  const TSXFDataBlockDefField& sheet = m.EntBlkDef[1];
  ASSERT_EQ(sheet.eBlk.size(), 1u);
  EXPECT_EQ(EncodeUtf8(sheet.eBlk[0].nam), "Door");
  EXPECT_EQ(sheet.eBlk[0].px, 10);
}

}  // namespace
}  // namespace tesmar
