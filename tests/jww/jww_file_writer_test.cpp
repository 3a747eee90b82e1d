// The file layout: golden bytes, what the writer validates, clamps, cleans and
// rewrites on the way out, and the version thresholds.
#include "jww/jww_file_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "common/text_codec.h"
#include "jww/jww_data.h"
#include "jww/pen_attributes.h"
#include "jww_test_support.h"

namespace tesmar {
namespace {

using jwwtest::Hex;
using jwwtest::ReadBack;
using jwwtest::WriteBytes;

// Bytes of every string of the header of a document in single-byte form.
size_t HeaderStringBytes(const TJwwData& d) {
  size_t bytes = 1 + EncodeShiftJis(d.Enthd.strMemo).size();
  for (const auto& layer : d.EntLay) bytes += 1 + layer.aStrLayName.size();
  for (const auto& group : d.EntLgrp) bytes += 1 + group.aStrGLayName.size();
  for (const auto& color : d.EntColS) bytes += 1 + color.astrUDColorName.size();
  for (const auto& type : d.EntLtpS) bytes += 1 + type.astrUDLTypeName.size();
  return bytes;
}

class JwwFileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { InitGraAtt(); }
  // The entity record the reader found at `index` of the drawing.
  template <class Record>
  Record Written(int32_t version, size_t index = 0) {
    const JwwFileContents c = ReadBack(WriteBytes(d_, version));
    EXPECT_LT(index, c.entities.size());
    if (index >= c.entities.size()) return Record{};
    return std::get<Record>(c.entities[index].record);
  }

  TJwwData d_ = jwwtest::DefaultDocument();
};

TEST_F(JwwFileWriterTest, EmptyDocumentLayoutAndHeaderSize) {
  d_.Enthd.strMemo = u"図面";
  const std::string v600 = WriteBytes(d_, 600);
  const size_t header = 13532 + HeaderStringBytes(d_);
  ASSERT_EQ(v600.size(), header + 4);
  EXPECT_EQ(v600.substr(0, 12), std::string("JwwData.\x58\x02\0\0", 12));
  EXPECT_EQ(Hex(v600.substr(header)), "00 00 00 00");  // no entities, no definitions

  const std::string v700 = WriteBytes(d_, 700);
  ASSERT_EQ(v700.size(), header + 8);
  EXPECT_EQ(Hex(v700.substr(8, 4)), "BC 02 00 00");
  EXPECT_EQ(Hex(v700.substr(header)), "00 00 00 00 00 00 00 00");
  EXPECT_EQ(ReadBack(v700).headerBytes, header);
}

TEST_F(JwwFileWriterTest, Utf16OptionPutsEveryStringInUtf16Form) {
  d_.SetFileOutOption(32);
  const std::string bytes = WriteBytes(d_, 600);
  // The memo is the first string: right after the signature and the version.
  EXPECT_EQ(Hex(bytes.substr(12, 4)), "FF FE FF 00");
  const JwwFileContents c = ReadBack(bytes);
  EXPECT_TRUE(c.utf16Strings);
  EXPECT_EQ(c.EntColS[16].astrUDColorName, u"darkgray");
}

TEST_F(JwwFileWriterTest, WorkedExampleOfClassTags) {
  d_.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d_.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 2);
  d_.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 90, 0);
  d_.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 1, 0, 90, 0);
  const std::string bytes = WriteBytes(d_, 600);
  const std::string_view list = std::string_view(bytes).substr(13532 + HeaderStringBytes(d_));
  const size_t lineData = 15 + 32;  // attribute and four Doubles
  const size_t arcData = 15 + 56 + 4;
  EXPECT_EQ(Hex(list.substr(0, 16)), "04 00 FF FF 58 02 08 00 43 44 61 74 61 53 65 6E");
  size_t at = 2 + 14 + lineData;
  EXPECT_EQ(Hex(list.substr(at, 2)), "01 80");
  at += 2 + lineData;
  EXPECT_EQ(Hex(list.substr(at, 6)), "FF FF 58 02 09 00");
  EXPECT_EQ(list.substr(at + 6, 9), "CDataEnko");
  at += 15 + arcData;
  EXPECT_EQ(Hex(list.substr(at, 2)), "04 80");
  EXPECT_EQ(list.size(), at + 2 + arcData + 2);
}

// Hexadecimal bytes of little-endian Doubles, spelled out by hand.
const std::string k0 = "00 00 00 00 00 00 00 00 ";
const std::string k1 = "00 00 00 00 00 00 F0 3F ";
const std::string k2 = "00 00 00 00 00 00 00 40 ";
const std::string k3 = "00 00 00 00 00 00 08 40 ";
const std::string k4 = "00 00 00 00 00 00 10 40 ";
const std::string k5 = "00 00 00 00 00 00 14 40 ";
const std::string k6 = "00 00 00 00 00 00 18 40 ";
const std::string k8 = "00 00 00 00 00 00 20 40 ";
const std::string k10 = "00 00 00 00 00 00 24 40 ";
const std::string kQuarter = "00 00 00 00 00 00 D0 3F ";
const std::string kHalf = "00 00 00 00 00 00 E0 3F ";
const std::string kThreeQuarters = "00 00 00 00 00 00 E8 3F ";
const std::string kOneAndAHalf = "00 00 00 00 00 00 F8 3F ";
const std::string kTwoAndAHalf = "00 00 00 00 00 00 04 40 ";
// Attribute with curve number 0, pen style 1, pen colour 1, the rest 0.
const std::string kPlainAttribute = "00 00 00 00 01 01 00 00 00 00 00 00 00 00 00 ";

TEST_F(JwwFileWriterTest, GoldenBytesOfOneObjectOfEachKind) {
  TEntJwwAttr plain;
  plain.nPenStyle = 1;
  plain.nPenColor = 1;
  const struct {
    const char* name;
    std::function<void(TJwwData&)> add;
    std::string expected;  // after the header: counts and objects
  } cases[] = {
      {"line",
       [](TJwwData& d) {
         d.EntLine.push_back({{7, 2, 3, 13, 4, 5, 0x0102}, 1, 2, 3, 4});
         d.EntNo.push_back({kJwwLine, 0});
       },
       "01 00 FF FF 58 02 08 00 43 44 61 74 61 53 65 6E "  // count, tag "CDataSen"
       "07 00 00 00 02 03 00 0D 00 04 00 05 00 02 01 " +  // attribute
           k1 + k2 + k3 + k4 + "00 00"},
      {"arc",
       [](TJwwData& d) {
         d.EntEnko.push_back({{0, 1, 101, 0, 0, 0, 0}, 1, 2, 3, 0.5, 1.5, 0.25, 0.75, 0});
         d.EntNo.push_back({kJwwArc, 0});
       },
       "01 00 FF FF 58 02 09 00 43 44 61 74 61 45 6E 6B 6F "  // "CDataEnko"
       "00 00 00 00 01 65 00 00 00 00 00 00 00 00 00 " +
           k1 + k2 + k3 + kHalf + kOneAndAHalf + kQuarter + kThreeQuarters +  // centre to flatness
           "00 00 00 00 00 00"},                                              // arc, no definitions
      {"point with a marker",
       [](TJwwData& d) {
         d.EntTen.push_back({{0, 100, 9, 0, 0, 0, 0}, 1, 2, 1, static_cast<uint32_t>(-7), 0.5, 3});
         d.EntNo.push_back({kJwwPoint, 0});
       },
       "01 00 FF FF 58 02 08 00 43 44 61 74 61 54 65 6E "  // "CDataTen"
       "00 00 00 00 64 09 00 00 00 00 00 00 00 00 00 " +
           k1 + k2 + "01 00 00 00 F9 FF FF FF " + kHalf + k3 + "00 00"},
      {"text",
       [](TJwwData& d) {
         d.EntMoji.push_back({{0, 2, 2, 0, 0, 0, 0}, 1, 2, 3, 4, 5, 2.5, 3, 0.5, 10, u"F", u"AB"});
         d.EntNo.push_back({kJwwText, 0});
       },
       "01 00 FF FF 58 02 09 00 43 44 61 74 61 4D 6F 6A 69 "  // "CDataMoji"
       "00 00 00 00 02 02 00 00 00 00 00 00 00 00 00 " +
           k1 + k2 + k3 + k4 + "05 00 00 00 " + kTwoAndAHalf + k3 + kHalf + k10 +
           "01 46 02 41 42 00 00"},  // font "F", text "AB"
      {"dimension",
       [plain](TJwwData& d) {
         TEntJwwSunpo s;
         s.att = s.Sen.att = s.Moji.att = s.Ho1.att = s.Ho2.att = plain;
         s.Te1.att = s.Te2.att = s.Kt1.att = s.Kt2.att = plain;
         s.Sen = {plain, 1, 2, 3, 4};
         s.Moji.dSizeX = s.Moji.dSizeY = 2;
         s.Moji.str = u"2";
         s.bSxfMode = 1;
         s.Ho1.end_x = 5;
         s.Kt1.start_x = 3;
         d.EntSunpo.push_back(s);
         d.EntNo.push_back({kJwwDimension, 0});
       },
       "01 00 FF FF 58 02 0B 00 43 44 61 74 61 53 75 6E 70 6F 75 " +  // "CDataSunpou"
           kPlainAttribute +                                          // the dimension
           kPlainAttribute + k1 + k2 + k3 + k4 +                      // its line
           kPlainAttribute + k0 + k0 + k0 + k0 + "00 00 00 00 " + k2 + k2 + k0 + k0 +
           "00 01 32 " +                                    // its text: no font, "2"
           "01 00 " +                                       // bSxfMode
           kPlainAttribute + k0 + k0 + k5 + k0 +            // Ho1
           kPlainAttribute + k0 + k0 + k0 + k0 +            // Ho2
           kPlainAttribute + k0 + k0 + "00 00 00 00 " +     // Te1
           kPlainAttribute + k0 + k0 + "00 00 00 00 " +     // Te2
           kPlainAttribute + k3 + k0 + "00 00 00 00 " +     // Kt1
           kPlainAttribute + k0 + k0 + "00 00 00 00 00 00"},  // Kt2, no definitions
      {"solid of its own colour",
       [](TJwwData& d) {
         d.EntSolid.push_back({{0, 1, 10, 0, 0, 0, 0}, 1, 2, 3, 4, 5, 6, 8, 10, 0x123456});
         d.EntNo.push_back({kJwwSolid, 0});
       },
       "01 00 FF FF 58 02 0A 00 43 44 61 74 61 53 6F 6C 69 64 "  // "CDataSolid"
       "00 00 00 00 01 0A 00 00 00 00 00 00 00 00 00 " +
           k1 + k2 + k3 + k4 + k5 + k6 + k8 + k10 + "56 34 12 00 00 00"},
      {"block insertion and its definition",
       [](TJwwData& d) {
         TEntJwwBlockDef def;
         def.nNumber = 5;
         def.strName = u"B";
         d.EntBlockDef.push_back(def);
         d.EntBlock.push_back({{0, 3, 4, 0, 0, 0, 0}, 1, 2, 0.5, 1.5, 0.25, 5});
         d.EntNo.push_back({kJwwBlockInsert, 0});
         d.MakeBlockTree();
       },
       "01 00 FF FF 58 02 0A 00 43 44 61 74 61 42 6C 6F 63 6B "  // "CDataBlock"
       "00 00 00 00 03 04 00 00 00 00 00 00 00 00 00 " +
           k1 + k2 + kHalf + kOneAndAHalf + kQuarter + "00 00 00 00 " +  // definition 5 as 0
           "01 00 FF FF 58 02 09 00 43 44 61 74 61 4C 69 73 74 " +     // "CDataList"
           "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 " +
           "00 00 00 00 00 00 00 00 00 00 00 00 01 42 00 00"},  // number, flags, "B", no members
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d_ = jwwtest::DefaultDocument();
    c.add(d_);
    const std::string bytes = WriteBytes(d_, 600);
    const size_t header = 13532 + HeaderStringBytes(d_);
    ASSERT_GE(bytes.size(), header);
    EXPECT_EQ(Hex(std::string_view(bytes).substr(header)), c.expected);
  }
}

TEST_F(JwwFileWriterTest, AttributesAreValidatedPerKind) {
  d_.AddEntLine(0, 0, 0, 10, 1, 0, 0, 0, 0, 1, 1);
  d_.EntLine[0].att.nLayer = 20;
  d_.EntLine[0].att.nGLayer = 16;
  d_.EntLine[0].att.nPenWidth = 40000;
  const TEntJwwLine line = Written<TEntJwwLine>(600);
  EXPECT_EQ(line.att.nPenColor, 1);
  EXPECT_EQ(line.att.nLayer, 0);
  EXPECT_EQ(line.att.nGLayer, 0);
  EXPECT_EQ(line.att.nPenWidth, 0);
  EXPECT_EQ(d_.EntLine[0].att.nLayer, 20);  // the document keeps its values

  d_ = jwwtest::DefaultDocument();
  d_.EntSolid.push_back({{0, 1, 10, 30000}, 1, 2, 3, 4, 5, 6, 7, 8, 0x123456});
  d_.EntNo.push_back({kJwwSolid, 0});
  const TEntJwwSolid solid = Written<TEntJwwSolid>(700);
  EXPECT_EQ(solid.att.nPenColor, 10);
  EXPECT_EQ(solid.att.nPenWidth, 30000);
  EXPECT_EQ(solid.Color, 0x123456u);
  EXPECT_EQ(solid.DPoint3_y, 8.0);
}

TEST_F(JwwFileWriterTest, PointsCarryMarkerFieldsOnlyWithStyle100) {
  d_.AddEntTen(0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 1);
  d_.AddEntTen(0, 0, 0, 1, -7, 0, 0, 1, 2, 45, 3);
  d_.EntTen[0].att.nPenStyle = 7;
  d_.EntTen[0].nCode = 4;
  const JwwFileContents c = ReadBack(WriteBytes(d_, 600));
  const auto& plain = std::get<TEntJwwTen>(c.entities[0].record);
  EXPECT_EQ(plain.att.nPenStyle, 1);
  EXPECT_EQ(plain.nCode, 0u);
  const auto& marker = std::get<TEntJwwTen>(c.entities[1].record);
  EXPECT_EQ(marker.att.nPenStyle, 100);
  EXPECT_EQ(static_cast<int32_t>(marker.nCode), -7);
  EXPECT_EQ(marker.dBairitsu, 3.0);
  // The plain point ends after its temporary-point flag: tag, attribute, two Doubles, flag.
  EXPECT_EQ(c.entities[1].offset - c.entities[0].offset, 14 + 15 + 16 + 4u);
}

TEST_F(JwwFileWriterTest, TextSizesAreClampedAndTextsCleaned) {
  d_.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, -5, 0, 1, 0, u"Ｆ\x01", u"a^mb\\nc\td");
  d_.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1e20, -1e-12, 1, 0, u"", u"^m\\n");
  d_.EntLay[17].aStrLayName = u"layer\r\n1";
  d_.EntColS[20].astrUDColorName = u"\x02";
  d_.EntLtpS[3].astrUDLTypeName = u"\u3000";
  d_.EntMoj[0].adMojiX = 0;
  d_.Enthd.dMojiSizeY = -2;
  d_.Enthd.strMemo = u"line 1\r\nline 2";
  const JwwFileContents c = ReadBack(WriteBytes(d_, 600));
  const auto& first = std::get<TEntJwwMoji>(c.entities[0].record);
  EXPECT_EQ(first.dSizeX, 5.0);
  EXPECT_EQ(first.dSizeY, 1e-10);
  EXPECT_EQ(first.strFontName, u"Ｆ");
  EXPECT_EQ(first.str, u"abcd");
  const auto& second = std::get<TEntJwwMoji>(c.entities[1].record);
  EXPECT_EQ(second.dSizeX, 1e10);
  EXPECT_EQ(second.dSizeY, 1e-10);
  EXPECT_EQ(second.str, u" ");
  EXPECT_EQ(c.EntLay[17].aStrLayName, u"layer1");
  EXPECT_EQ(c.EntColS[20].astrUDColorName, u"Color_20");  // nothing visible left
  EXPECT_EQ(c.EntLtpS[3].astrUDLTypeName, u"LType_3");
  EXPECT_EQ(c.EntMoj[0].adMojiX, 1e-10);
  EXPECT_EQ(c.header.dMojiSizeY, 2.0);
  EXPECT_EQ(c.header.strMemo, u"line 1\r\nline 2");  // the memo is written as it stands
}

TEST_F(JwwFileWriterTest, HeaderLimitsOfPensAndLineTypes) {
  d_.EntCol[0].aPrtPenColor = 0x123456;
  d_.EntCol[1] = {-1, 0, 0x1000000, 900, 0.01};
  d_.EntCol[2] = {0xFFFFFF, 17, 5, 0, 11};
  d_.EntLtpS[1].alLType = 0;
  d_.EntLtpS[20].anUDLTypeSegment = 10;
  d_.EntLtpS[21].anUDLTypeSegment = 4;
  d_.EntLtpS[21].astrUDLTypeName = u"mine";
  d_.EntColS[20].aPrtPenColor = 0x111111;
  d_.EntColS[20].aPenColor = 0x222222;
  d_.EntColS[3].aPrtPenColor = 0x333333;
  d_.Enthd.nPrtDpi = 0;
  d_.Enthd.nPrtDispOnlyNonDraw = 1;
  const JwwFileContents c = ReadBack(WriteBytes(d_, 600));
  EXPECT_EQ(c.EntCol[0].aPrtPenColor, 0xFFFFFF);
  EXPECT_EQ(c.EntCol[1], (TEntJwwColorNo{0, 1, 0, 500, 0.1}));
  EXPECT_EQ(c.EntCol[2], (TEntJwwColorNo{0xFFFFFF, 16, 5, 1, 10}));
  EXPECT_EQ(c.EntLtpS[1].alLType, -1);
  const TEntJwwLineTypeExNo replaced{
      static_cast<int32_t>(0xC3C3C3C3), 8, 1, 8, u"LType_20", 2, {1, 1}};
  EXPECT_EQ(c.EntLtpS[20], replaced);
  EXPECT_EQ(c.EntLtpS[21].astrUDLTypeName, u"mine");
  EXPECT_EQ(c.EntLtpS[21].anUDLTypeSegment, 4);
  EXPECT_EQ(c.EntColS[20].aPrtPenColor, 0x222222);  // user colours print in their colour
  EXPECT_EQ(c.EntColS[3].aPrtPenColor, 0x333333);
  EXPECT_EQ(c.header.nPrtDpi, 1);
  EXPECT_EQ(c.header.nPrtDispOnlyNonDraw, 1);
}

TEST_F(JwwFileWriterTest, NonFiniteHeaderValuesAreWrittenAsZero) {
  d_.Enthd.dKageIdo = std::numeric_limits<double>::quiet_NaN();
  d_.EntColS[5].adPrtTenHankei = std::numeric_limits<double>::infinity();
  const JwwFileContents c = ReadBack(WriteBytes(d_, 700));
  EXPECT_EQ(c.header.dKageIdo, 0.0);
  EXPECT_EQ(c.EntColS[5].adPrtTenHankei, 0.0);
}

struct OptionCase {
  const char* name;
  int32_t option;
  const char16_t* text;
  const char16_t* written;
};

TEST_F(JwwFileWriterTest, ImageTextOptionsRewriteTextEntitiesOnly) {
  const OptionCase cases[] = {
      {"no option", 0, u"^@BM%temp%C:\\img\\pic.jpg,30,20", u"^@BM%temp%C:\\img\\pic.jpg,30,20"},
      {"bit 8 drops %temp%", 8, u"^@BM%temp%pic.jpg,30", u"^@BMpic.jpg,30"},
      {"bit 1 keeps the file name", 1, u"^@BMC:\\img\\pic.jpg,30", u"^@BMpic.jpg,30"},
      {"bit 1 with a slash path", 1, u"^@BM/img/pic.jpg,30,1", u"^@BMpic.jpg,30,1"},
      {"bit 1 on a blank name", 1, u"^@BM  ,30", u"^@BM,30"},
      {"bit 1 needs a comma", 1, u"^@BMC:\\pic.jpg", u"^@BMC:\\pic.jpg"},
      {"bits 8 and 1", 9, u"^@BM%temp%C:\\img\\pic.jpg,30", u"^@BMpic.jpg,30"},
      {"bit 32 has no effect on texts", 32, u"^@BM%temp%a,1", u"^@BM%temp%a,1"},
      {"other texts stay", 9, u"plain, text", u"plain, text"},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    d_ = jwwtest::DefaultDocument();
    d_.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"", c.text);
    d_.AddEntSunpo(jwwtest::PlainSunpo(c.text));
    d_.SetFileOutOption(c.option);
    const JwwFileContents read = ReadBack(WriteBytes(d_, 700));
    EXPECT_EQ(std::get<TEntJwwMoji>(read.entities[0].record).str, c.written);
    EXPECT_EQ(std::get<TEntJwwSunpo>(read.entities[1].record).Moji.str, c.text);
    EXPECT_EQ(d_.EntMoji[0].str, c.text);
  }
}

TEST_F(JwwFileWriterTest, SetFileOutOptionAcceptsZeroTo63) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {63, 63}, {64, 0}, {-1, 0}, {33, 33}};
  for (const auto& [given, kept] : cases) {
    d_.SetFileOutOption(given);
    EXPECT_EQ(d_.FileOutOpt, kept) << given;
  }
}

TEST_F(JwwFileWriterTest, InvalidOrderEntriesAreSkippedAndNotCounted) {
  d_.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d_.EntNo.push_back({8, 0});
  d_.EntNo.push_back({kJwwLine, 1});
  d_.EntNo.push_back({kJwwArc, 0});
  d_.EntNo.push_back({kJwwLine, -1});
  d_.EntNo.push_back({kJwwLine, 0});
  const JwwFileContents c = ReadBack(WriteBytes(d_, 600));
  EXPECT_EQ(c.entities.size(), 2u);
}

TEST_F(JwwFileWriterTest, OnlyReachedDefinitionsAreWrittenWithTheirNewNumbers) {
  for (const char16_t* name : {u"D0", u"D1", u"D2"}) d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, name);
  d_.AddBlkLine(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d_.AddBlkBlock(2, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0);
  d_.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 2, 0, 0, 1, 1, 0);
  d_.MakeBlockTree();
  const JwwFileContents c = ReadBack(WriteBytes(d_, 600));
  EXPECT_EQ(std::get<TEntJwwBlock>(c.entities[0].record).nNumber, 1u);
  ASSERT_EQ(c.blocks.size(), 2u);
  EXPECT_EQ(c.blocks[0].strName, u"D0@@SfigorgFlag@@1");
  EXPECT_EQ(c.blocks[0].nNumber, 0u);
  EXPECT_TRUE(c.blocks[0].entities.empty());
  EXPECT_EQ(c.blocks[1].nNumber, 1u);
  EXPECT_EQ(std::get<TEntJwwBlock>(c.blocks[1].entities[0].record).nNumber, 0u);
}

TEST_F(JwwFileWriterTest, DefinitionCountFollowsTheReferenceMarks) {
  // Marks set without MakeBlockTree: the count still matches what follows.
  d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"A");
  d_.EntBlockDef[0].ref_flag = true;
  d_.EntBlockDef[0].ref_no = 0;
  const JwwFileContents c = ReadBack(WriteBytes(d_, 600));
  EXPECT_EQ(c.blocks.size(), 1u);
}

struct VersionCase {
  int32_t version;
  size_t fixedHeaderBytes;  // without strings
  bool sxfTables;
};

TEST_F(JwwFileWriterTest, OlderVersionsDropTheirRowsAndStillReadBackWhole) {
  const VersionCase cases[] = {
      {700, 13532, true},
      {600, 13532, true},
      {420, 13532, true},
      {419, 13532 - 9468, false},
      {351, 13532 - 9468, false},
      {300, 13532 - 9468, false},
      {230, 13532 - 9468 - 16 - 280 + 96, false},
      {229, 13532 - 9468 - 16 - 280 + 96 - 8, false},
  };
  d_.AddEntLine(0, 0, 0, 1, 1, 500, 0, 0, 0, 1, 1);
  d_.Enthd.nMaxDrawWid = -300;
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.version);
    const std::string bytes = WriteBytes(d_, c.version);
    const JwwFileContents read = ReadBack(bytes);
    size_t strings = HeaderStringBytes(d_);
    if (!c.sxfTables) {
      for (const auto& color : d_.EntColS) strings -= 1 + color.astrUDColorName.size();
      for (const auto& type : d_.EntLtpS) strings -= 1 + type.astrUDLTypeName.size();
    }
    EXPECT_EQ(read.headerBytes, c.fixedHeaderBytes + strings);
    EXPECT_EQ(read.EntColS.size(), c.sxfTables ? 257u : 0u);
    EXPECT_EQ(read.header.nMaxDrawWid, c.version <= 420 ? -101 : -300);
    const auto& line = std::get<TEntJwwLine>(read.entities.at(0).record);
    EXPECT_EQ(line.att.nPenWidth, c.version >= 351 ? 500 : 0);
  }
}

TEST_F(JwwFileWriterTest, OldVersionsTranslateSxfStylesAndColours) {
  struct Case {
    int32_t kind;
    uint8_t style;
    uint16_t color;
    uint8_t oldStyle;
    uint16_t oldColor;
  };
  const Case cases[] = {
      {kJwwLine, 31, 101, 1, 2}, {kJwwLine, 32, 102, 4, 8}, {kJwwArc, 44, 107, 17, 1},
      {kJwwArc, 62, 116, 1, 2},  {kJwwLine, 39, 200, 7, 1}, {kJwwLine, 5, 9, 5, 9},
      {kJwwText, 3, 105, 3, 4},  {kJwwPoint, 1, 113, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.style) << "/" << c.color);
    d_ = jwwtest::DefaultDocument();
    const TEntJwwAttr att{0, c.style, c.color, 0, 0, 0, 0};
    if (c.kind == kJwwLine) d_.EntLine.push_back({att});
    if (c.kind == kJwwArc) d_.EntEnko.push_back({att});
    if (c.kind == kJwwText) {
      TEntJwwMoji text;
      text.att = att;
      d_.EntMoji.push_back(text);
    }
    if (c.kind == kJwwPoint) d_.EntTen.push_back({att});
    d_.EntNo.push_back({c.kind, 0});
    for (int32_t version : {400, 600}) {
      const JwwFileContents read = ReadBack(WriteBytes(d_, version));
      const TEntJwwAttr written =
          std::visit([](const auto& r) { return r.att; }, read.entities.at(0).record);
      EXPECT_EQ(written.nPenStyle, version < 420 ? c.oldStyle : c.style);
      EXPECT_EQ(written.nPenColor, version < 420 ? c.oldColor : c.color);
    }
  }
}

TEST_F(JwwFileWriterTest, DimensionPartsBecomeObjectsForOldVersions) {
  d_.AddEntSunpo(jwwtest::PlainSunpo());
  d_.EntSunpo[0].bSxfMode = 1;
  d_.EntSunpo[0].Ho1.end_x = 7;
  d_.EntSunpo[0].Kt1.start_x = 3;

  const JwwFileContents modern = ReadBack(WriteBytes(d_, 600));
  ASSERT_EQ(modern.entities.size(), 1u);
  EXPECT_EQ(std::get<TEntJwwSunpo>(modern.entities[0].record).Ho1.end_x, 7.0);

  const JwwFileContents old = ReadBack(WriteBytes(d_, 400));
  ASSERT_EQ(old.entities.size(), 7u);
  const char* classes[] = {"CDataSunpou", "CDataSen", "CDataSen", "CDataTen",
                           "CDataTen",    "CDataTen", "CDataTen"};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(old.entities[i].className, classes[i]);
  EXPECT_EQ(std::get<TEntJwwLine>(old.entities[1].record).end_x, 7.0);
  EXPECT_EQ(std::get<TEntJwwTen>(old.entities[3].record).bKariten, 0u);
  EXPECT_EQ(std::get<TEntJwwTen>(old.entities[5].record).bKariten, 1u);
  EXPECT_EQ(std::get<TEntJwwTen>(old.entities[5].record).start_x, 3.0);

  d_.Enthd.jwVer = 400;  // a document of an old version has no parts to split
  EXPECT_EQ(ReadBack(WriteBytes(d_, 400)).entities.size(), 1u);
}

TEST_F(JwwFileWriterTest, DocumentWithoutTablesIsNotWritten) {
  TJwwData empty;
  MemoryByteSink sink;
  EXPECT_FALSE(WriteJwwDocument(empty, 600, sink));
}

}  // namespace
}  // namespace tesmar
