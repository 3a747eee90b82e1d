// Document life cycle, defaults and the image-file clean-up.
#include "jww/jww_data.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "jww_test_support.h"

namespace tesmar {
namespace {

TEST(JwwDataTest, NewDocumentIsEmptyWithInitialScales) {
  const TJwwData d;
  EXPECT_EQ(d.EntLineN() + d.EntEnkoN() + d.EntTenN() + d.EntMojiN() + d.EntSunpoN() +
                d.EntSolidN() + d.EntBlockN() + d.EntBlockDefN() + d.EntBlockTreeN(),
            0);
  EXPECT_TRUE(d.EntNo.empty());
  EXPECT_TRUE(d.EntLgrp.empty());
  EXPECT_TRUE(d.EntColS.empty());
  EXPECT_EQ(d.EntBlockNum, 0);
  EXPECT_EQ(d.Enthd.n1, 0);
  EXPECT_EQ(d.Enthd.n2, 0);
  EXPECT_EQ(d.Enthd.jwID, u"");
  EXPECT_EQ(d.Enthd.jwVer, 0);
  EXPECT_EQ(d.Enthd.dMemoriHyoujiMin, 1.0);
  EXPECT_EQ(d.Enthd.dZoomJumpBairitsu[8], 1.0);
  EXPECT_EQ(d.Enthd.nZoomJumpGLay[1], -1);
  EXPECT_EQ(d.Enthd.dKageIdo, 0.0);
}

TEST(JwwDataTest, DefaultSetFillsTheNineTables) {
  const TJwwData d = jwwtest::DefaultDocument();
  EXPECT_EQ(d.EntLgrp.size(), 16u);
  EXPECT_EQ(d.EntLay.size(), 256u);
  EXPECT_EQ(d.EntCol.size(), 10u);
  EXPECT_EQ(d.EntLtp1.size(), 8u);
  EXPECT_EQ(d.EntLtp2.size(), 5u);
  EXPECT_EQ(d.EntLtp3.size(), 4u);
  EXPECT_EQ(d.EntColS.size(), 257u);
  EXPECT_EQ(d.EntLtpS.size(), 33u);
  EXPECT_EQ(d.EntMoj.size(), 10u);

  EXPECT_EQ(d.EntLgrp[0].anGLay, 3);
  EXPECT_EQ(d.EntLgrp[5].anGLay, 2);
  EXPECT_EQ(d.EntLay[32].aanLay, 3);
  EXPECT_EQ(d.EntLay[33].aanLay, 2);
  EXPECT_EQ(d.EntCol[8], (TEntJwwColorNo{0x8000FF, 5, 0x0000FF, 68, 0.5}));
  EXPECT_EQ(d.EntLtp1[0].alLType, static_cast<int32_t>(0x99999999));
  EXPECT_EQ(d.EntLtp2[4], (TEntJwwRandomLineNo{static_cast<int32_t>(0xCCB2B32A), 2, 7, 2, 25}));
  EXPECT_EQ(d.EntLtp3[3], (TEntJwwLineTypeNo{static_cast<int32_t>(0xFFFE7FFF), 32, 4, 40}));
  EXPECT_EQ(d.EntMoj[1], (TEntJwwMojiType{2.5, 2.5, 0, 1}));
}

TEST(JwwDataTest, DefaultSxfTablesHaveTheirNamesAndOddEntries) {
  const TJwwData d = jwwtest::DefaultDocument();
  EXPECT_EQ(d.EntColS[0].astrUDColorName, u"Color_0");
  EXPECT_EQ(d.EntColS[0].aPrtPenColor, 400);
  EXPECT_EQ(d.EntColS[10].aPenColor, 0x4080C0);
  EXPECT_EQ(d.EntColS[16].astrUDColorName, u"darkgray");
  EXPECT_EQ(d.EntColS[256].astrUDColorName, u"Color_256");
  EXPECT_EQ(d.EntColS[256].aPrtPenColor, 0xC0C0C0);
  EXPECT_EQ(d.EntColS[256].adPrtTenHankei, 0.18);

  EXPECT_EQ(d.EntLtpS[0].astrUDLTypeName, u"Ltype_0");
  const TEntJwwLineTypeExNo& last = d.EntLtpS[15];
  EXPECT_EQ(last.astrUDLTypeName, u"double-dashed triplicate-dotted");
  EXPECT_EQ(last.alLType, static_cast<int32_t>(0xF9FF249F));
  EXPECT_EQ(last.anUDLTypeSegment, 10);
  EXPECT_EQ(last.aadUDLTypePitch[9], 1.5);
  EXPECT_EQ(d.EntLtpS[32].astrUDLTypeName, u"LType_32");
  EXPECT_EQ(d.EntLtpS[32].anPrtTokushuSenPich, 48);
  EXPECT_EQ(d.EntLtpS[32].aadUDLTypePitch[1], 6.0);
  EXPECT_EQ(d.EntLtpS[32].aadUDLTypePitch[2], 0.0);
}

// Entries 0 to 16 of the SXF colour table, whole: every converted entity
// takes its colour from here.
TEST(JwwDataTest, DefaultPredefinedSxfColours) {
  const struct {
    const char16_t* name;
    int32_t color, printColor;
  } cases[] = {
      {u"Color_0", 0x000000, 400},         {u"black", 0x000000, 0x000000},
      {u"red", 0x0000FF, 0x0000FF},        {u"green", 0x00FF00, 0x00FF00},
      {u"blue", 0xFF0000, 0xFF0000},       {u"yellow", 0x00FFFF, 0x00FFFF},
      {u"magenta", 0xFF00FF, 0xFF00FF},    {u"cyan", 0xFFFF00, 0xFFFF00},
      {u"white", 0xFFFFFF, 0xFFFFFF},      {u"deeppink", 0x8000C0, 0x8000C0},
      {u"brown", 0x4080C0, 0x4080C0},      {u"orange", 0x0080FF, 0x0080FF},
      {u"lightgreen", 0x80C080, 0x80C080}, {u"lightblue", 0xFF8000, 0xFF8000},
      {u"lavender", 0xFF4080, 0xFF4080},   {u"lightgray", 0xC0C0C0, 0xC0C0C0},
      {u"darkgray", 0x808080, 0x808080},
  };
  const TJwwData d = jwwtest::DefaultDocument();
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const TEntJwwColorExNo expected{cases[k].color, 18, cases[k].name, cases[k].printColor, 18, 0.18};
    EXPECT_EQ(d.EntColS[k], expected) << "SXF colour " << k;
  }
}

// Entries 0 to 16 of the SXF line-type table, whole, pitches beyond the
// segment count 0.
TEST(JwwDataTest, DefaultPredefinedSxfLineTypes) {
  const struct {
    const char16_t* name;
    uint32_t pattern;
    int32_t dots, printPitch, segments;
    std::array<double, 10> pitch;
  } cases[] = {
      {u"Ltype_0", 0xFFFFFFFF, 32, 10, 0, {}},
      {u"continuous", 0xFFFFFFFF, 32, 10, 0, {}},
      {u"dashed", 0xFE3FFE3F, 16, 15, 2, {6, 1.5}},
      {u"dashed spaced", 0xF00FF00F, 16, 24, 2, {6, 6}},
      {u"long dashed dotted", 0xFFFBBFFF, 32, 15, 4, {12, 1.5, 0.25, 1.5}},
      {u"long dashed double-dotted", 0xFFEEEFFF, 32, 17, 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"long dashed triplicate-dotted", 0xFFBBBBFF, 32, 19, 8,
       {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"dotted", 0x10101010, 8, 7, 2, {0.25, 1.5}},
      {u"chain", 0xFFFDBFFF, 32, 19, 4, {12, 1.5, 3.5, 1.5}},
      {u"chain double dash", 0xFFF6DFFF, 32, 24, 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
      {u"dashed dotted", 0xFFE083FF, 32, 9, 4, {6, 1.5, 0.25, 1.5}},
      {u"double-dashed dotted", 0xFC7FF11F, 32, 17, 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
      {u"dashed double-dotted", 0xFF8421FF, 32, 11, 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"double-dashed double-dotted", 0xF8FF888F, 32, 19, 8,
       {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"dashed triplicate-dotted", 0xFE10843F, 32, 13, 8,
       {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"double-dashed triplicate-dotted", 0xF9FF249F, 32, 20, 10,
       {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"undefined", 0xFFFFFFFF, 32, 10, 0, {}},
  };
  const TJwwData d = jwwtest::DefaultDocument();
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const auto& c = cases[k];
    const TEntJwwLineTypeExNo expected{static_cast<int32_t>(c.pattern), c.dots, 1, c.printPitch,
                                       c.name, c.segments, c.pitch};
    EXPECT_EQ(d.EntLtpS[k], expected) << "SXF line type " << k;
  }
}

TEST(JwwDataTest, DefaultHeaderValues) {
  const TEntJwwHeader& h = jwwtest::DefaultDocument().Enthd;
  EXPECT_EQ(h.jwID, u"JwwData.");
  EXPECT_EQ(h.jwVer, 600);
  EXPECT_EQ(h.lnSunpou3, 50150030);
  EXPECT_EQ(h.nMaxDrawWid, -300);
  EXPECT_TRUE(h.bSenHaba100);
  EXPECT_EQ(h.adFukusenSuuchi[9], 500.0);
  EXPECT_EQ(h.dEye_H_Ichi_2, -4500);
  EXPECT_EQ(h.dEye_V_Ichi_3, 35.2643896827547);
  EXPECT_EQ(h.SolidColor, 0xC0C0C0);
  EXPECT_EQ(h.adMojiKijunZureY0, -1.0);
  EXPECT_EQ(h.adMojiKijunZureY2, 1.0);
  EXPECT_EQ(h.nPrtDpi, 1);
}

TEST(JwwDataTest, DefaultSetKeepsEntitiesAndCountsButResetsTables) {
  TJwwData d = jwwtest::DefaultDocument();
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"A");
  d.EntCol[1].aPenColor = 0x123456;
  d.Enthd.strMemo = u"memo";
  d.DataDefaultSet();
  EXPECT_EQ(d.EntLineN(), 1);
  EXPECT_EQ(d.EntBlockDefN(), 1);
  EXPECT_EQ(d.Enthd.n1, 1);
  EXPECT_EQ(d.Enthd.n2, 1);
  EXPECT_EQ(d.EntCol[1].aPenColor, 0xC0C000);
  EXPECT_EQ(d.Enthd.strMemo, u"");
}

TEST(JwwDataTest, FreeThenDefaultEqualsNewDocumentExceptImageSettings) {
  TJwwData used = jwwtest::DefaultDocument();
  used.BindImageFolder = "/images/";
  used.BindImageExp = true;
  used.BindImage.push_back({u"a.png", 0, false});
  used.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  used.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"A");
  used.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  used.MakeBlockTree();
  used.SetFileOutOption(32);
  used.DataFree();
  used.DataDefaultSet();

  const TJwwData fresh = jwwtest::DefaultDocument();
  EXPECT_EQ(used.Enthd, fresh.Enthd);
  EXPECT_EQ(used.EntLay, fresh.EntLay);
  EXPECT_EQ(used.EntLtpS, fresh.EntLtpS);
  EXPECT_TRUE(used.EntNo.empty());
  EXPECT_EQ(used.EntLineN() + used.EntBlockN() + used.EntBlockDefN() + used.EntBlockTreeN(), 0);
  EXPECT_EQ(used.EntBlockNum, 0);
  EXPECT_EQ(used.FileOutOpt, 0);
  EXPECT_EQ(used.BindImageN(), 0);
  EXPECT_EQ(used.BindImageFolder, "/images/");
  EXPECT_TRUE(used.BindImageExp);
}

class ImageCleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("jww_images_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    for (const char* name : {"a.png.gz", "a.png", "b.png", "c.txt"})
      std::ofstream(folder_ / name) << "x";
    d_.BindImageFolder = folder_.string() + "/";
    d_.BindImage = {{u"a.png.gz", 0, false}, {u"b.png", 0, false}};
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  bool Exists(const char* name) const { return std::filesystem::exists(folder_ / name); }

  std::filesystem::path folder_;
  TJwwData d_;
};

TEST_F(ImageCleanupTest, GzDeletionRemovesOnlyCompressedImages) {
  d_.BindImageDeleteGzFile();
  EXPECT_FALSE(Exists("a.png.gz"));
  EXPECT_TRUE(Exists("a.png"));
  EXPECT_TRUE(Exists("b.png"));
}

TEST_F(ImageCleanupTest, NonGzDeletionRemovesTheUncompressedNames) {
  d_.BindImageDeleteNonGzFile();
  EXPECT_TRUE(Exists("a.png.gz"));
  EXPECT_FALSE(Exists("a.png"));
  EXPECT_FALSE(Exists("b.png"));
  EXPECT_TRUE(Exists("c.txt"));
  d_.BindImageDeleteNonGzFile();  // missing files are no error
}

}  // namespace
}  // namespace tesmar
