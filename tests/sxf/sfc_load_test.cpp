// LoadSFC end to end on fixture files: encodings, terminators, header,
// markers of the later SXF versions, and the real sample drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "sfc_test_support.h"
#include "sxf/sxf_json.h"

namespace tesmar {
namespace {

const std::filesystem::path kData = std::filesystem::path(TESMAR_TEST_DATA) / "sxf";

std::unique_ptr<TSXFmodel> LoadFixture(const char* name, int encoding) {
  auto m = std::make_unique<TSXFmodel>();
  EXPECT_TRUE(m->LoadSFC(kData / name, "x.jww", encoding)) << name;
  testing::ExpectConsistentModel(*m);
  return m;
}

// The dump without what depends on the bytes of the file rather than the drawing.
std::string DrawingJson(TSXFmodel& m) {
  m.FSize = 0;
  m.CRcode.clear();
  const std::string json = SxfModelToJson(m);
  return json.substr(json.find("\"HeaderInfoStart\""));
}

TEST(SfcLoad, ShiftJisAndUtf8FixturesGiveTheSameDrawing) {
  auto sjis = LoadFixture("drawing_sjis_crlf.sfc", kSfcShiftJis);
  auto utf8 = LoadFixture("drawing_utf8_lf.sfc", kSfcUtf8);
  EXPECT_EQ(sjis->CRcode, u"\r\n");
  EXPECT_EQ(utf8->CRcode, u"\n");
  // The CR LF file's last line has no terminator and is not read.
  EXPECT_EQ(sjis->buffer.size() + 1, utf8->buffer.size());
  EXPECT_EQ(DrawingJson(*sjis), DrawingJson(*utf8));
}

TEST(SfcLoad, FixtureContents) {
  auto m = LoadFixture("drawing_sjis_crlf.sfc", kSfcShiftJis);
  EXPECT_EQ(m->srcfile, kData / "drawing_sjis_crlf.sfc");
  EXPECT_EQ(m->dstfile, "x.jww");
  // Header, in upper case.
  EXPECT_EQ(m->HeaderInfoStart, 1);
  EXPECT_EQ(m->HeaderInfoEnd, 7);
  EXPECT_EQ(m->DataStart, 8);
  EXPECT_EQ(m->DataEnd, static_cast<int32_t>(m->buffer.size()) - 1);
  EXPECT_EQ(m->HeaderInfo.Dsc.txt, (std::vector<std::u16string>{u"SCADEC LEVEL2 FEATURE_MODE"}));
  EXPECT_EQ(m->HeaderInfo.Dsc.ver, u"2;1");
  EXPECT_EQ(m->HeaderInfo.Nam.name, u"FIXTURE.SFC");
  EXPECT_EQ(m->HeaderInfo.Nam.txt1, (std::vector<std::u16string>{u"作成者"}));
  EXPECT_TRUE(m->HeaderInfo.Nam.txt2.empty());
  EXPECT_EQ(m->HeaderInfo.Nam.api, u"SCADEC_API_VER3.10$$3.0");
  EXPECT_EQ(m->HeaderInfo.Nam.app, u"TEST WRITER");
  EXPECT_EQ(m->HeaderInfo.Scm.txt, (std::vector<std::u16string>{u"ASSOCIATIVE_DRAUGHTING"}));
  // Tables declared after the geometry that uses them.
  ASSERT_EQ(m->DataTable.Layer.size(), 2u);
  EXPECT_EQ(m->DataTable.Layer[0].nam, u"外形");
  EXPECT_EQ(m->DataTable.Layer[1].dsp, 0);
  EXPECT_TRUE(m->DataTable.Color[1].ff);
  EXPECT_EQ(m->DataTable.Color.size(), 17u);
  EXPECT_EQ(m->DataTable.Font, (std::vector<std::u16string>{u"ＭＳ 明朝"}));
  // Groups: the line went with the curve, the text and polyline too.
  ASSERT_EQ(m->EntCrvDef.size(), 1u);
  ASSERT_EQ(m->EntBlkDef.size(), 2u);
  EXPECT_EQ(m->EntBlkDef[0].nam, u"部品");
  EXPECT_EQ(m->EntBlkDef[0].eHa1.size(), 1u);
  EXPECT_EQ(m->EntBlkDef[0].eCrc.size(), 1u);
  const TSXFDataBlockDefField& sheet = m->EntBlkDef[1];
  EXPECT_EQ(sheet.nam, u"図面");
  // Blocks marked for SXF Ver.3.0 and 3.1 are read; unknown features in them are not.
  EXPECT_EQ(sheet.eClo.size(), 1u);
  ASSERT_EQ(sheet.eDcv.size(), 1u);
  EXPECT_EQ(sheet.eDcv[0].str, u"弧長");
  ASSERT_EQ(sheet.eBlk.size(), 1u);
  EXPECT_EQ(sheet.eBlk[0].nam, u"部品");
  EXPECT_EQ(sheet.eNo.size(), 3u);  // nothing after the sheet feature
  EXPECT_EQ(m->PaperX, 594);
  EXPECT_EQ(m->PaperY, 420);
}

TEST(SfcLoad, MultiLineStatementAndTab) {
  auto m = testing::LoadBytes(testing::SfcDocument({"#1 = text_string_feature('1','1','1',\\'a\tb\\','1',"
                                           "\r\n  '2','3','3','0','0','0','1','1')"}));
  const auto& texts = m->EntBlkDef.back().eTxt;
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].str, u"ab");
  EXPECT_EQ(texts[0].py, 2);
  EXPECT_EQ(m->DataTable.Font.size(), 1u);  // the default font, added after reading
  EXPECT_EQ(m->DataTable.Font[0], u"ＭＳ ゴシック");
  EXPECT_EQ(texts[0].fon, 1);
}

TEST(SfcLoad, OnlyBlanksAroundMarkersAreAllowed) {
  std::string doc = testing::SfcDocument({});
  doc.insert(doc.find("ENDSEC;\r\nEND"),
             "/*SXF x\r\n#1 = line_feature('1','1','1','1','0','0','1','1')\r\nSXF*/\r\n"
             "/*SXF4\r\n#2 = line_feature('1','1','1','1','0','0','2','2')\r\nSXF4*/\r\n"
             "/ * s x f\r\n#3 = line_feature('1','1','1','1','0','0','3','3')\r\ns x f * /\r\n");
  auto m = testing::LoadBytes(doc);
  // "/*SXF x" opens nothing but is statement text before "#", so statement 1
  // is still read at "SXF*/". "/*SXF4" and "SXF4*/" are no markers: statement 2
  // is never closed before "/ * s x f" starts statement 3.
  const auto& lines = m->EntBlkDef.back().eLin;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].px2, 1);
  EXPECT_EQ(lines[1].px2, 3);
}

TEST(SfcLoad, EachStatementIsReadOnce) {
  std::string doc = testing::SfcDocument({"#1 = line_feature('1','1','1','1','0','0','1','1')"});
  // A second closing marker, and closing markers after text outside any block.
  doc.insert(doc.find("ENDSEC;\r\nEND"),
             "SXF*/\r\n#2 = arc_feature('1','1','1','1','0','0','5','0','0','90')\r\nSXF*/\r\n"
             "SXF*/\r\n");
  auto m = testing::LoadBytes(doc);
  const TSXFDataBlockDefField& drawing = m->EntBlkDef.back();
  EXPECT_EQ(drawing.eLin.size(), 1u);
  EXPECT_EQ(drawing.eArc.size(), 1u);
  EXPECT_EQ(drawing.eNo.size(), 2u);
}

TEST(SfcLoad, ManyClosingMarkersWithoutOpeningOnesStayLinear) {
  std::string doc = testing::SfcDocument({}, "\n");
  std::string body;
  for (int i = 0; i < 200000; ++i) body += "text outside any block, fifty characters long\nSXF*/\n";
  doc.insert(doc.find("ENDSEC;\nEND"), body);
  auto m = testing::LoadBytes(doc);
  EXPECT_TRUE(m->EntBlkDef.back().eNo.empty());
}

TEST(SfcLoad, SampleDrawing) {
  const std::filesystem::path sample = std::filesystem::path(TESMAR_SAMPLES) / "D0LS004Z.SFC";
  if (!std::filesystem::exists(sample)) GTEST_SKIP() << "sample drawing not present: " << sample;
  TSXFmodel m;
  ASSERT_TRUE(m.LoadSFC(sample, "out.jww", kSfcShiftJis));
  testing::ExpectConsistentModel(m);
  // Entities by type over every block definition and composite curve.
  std::map<int, std::size_t> count;
  for (const auto& block : m.EntBlkDef)
    for (const auto& e : block.eNo) ++count[e.etp];
  for (const auto& curve : m.EntCrvDef)
    for (const auto& e : curve.eNo) ++count[e.etp];
  // Statement counts of the file; none of its features is degenerate.
  EXPECT_EQ(count[kEtpLine], 581u);
  EXPECT_EQ(count[kEtpText], 313u);
  EXPECT_EQ(count[kEtpDimLinear], 126u);
  EXPECT_EQ(count[kEtpPolyline], 114u);
  EXPECT_EQ(count[kEtpLeader], 31u);
  EXPECT_EQ(count[kEtpArc], 21u);
  EXPECT_EQ(count[kEtpCircle], 15u);
  EXPECT_EQ(count[kEtpBlock], 3u);
  EXPECT_EQ(count[kEtpHatch0], 1u);
  EXPECT_EQ(count[kEtpHatch2], 1u);
  EXPECT_EQ(count.size(), 10u);
  EXPECT_EQ(m.DataTable.Layer.size(), 11u);
  EXPECT_EQ(m.DataTable.Width.size(), 10u);  // its 4 widths are predefined ones
  EXPECT_EQ(m.DataTable.Font.size(), 1u);
  EXPECT_EQ(m.EntCrvDef.size(), 2u);
  EXPECT_EQ(m.EntBlkDef.size(), 4u);  // 3 block definitions and the sheet
  EXPECT_EQ(m.EntBlkDef.back().nam, u"図面-1");
  EXPECT_TRUE(m.PaperFlag);
  EXPECT_EQ(m.PaperType, 1);
  EXPECT_EQ(m.PaperX, 841);
  EXPECT_EQ(m.PaperY, 594);
  int declared = 0;
  for (const auto& c : m.DataTable.Color) declared += c.ff;
  EXPECT_EQ(declared, 3);
}

}  // namespace
}  // namespace tesmar
