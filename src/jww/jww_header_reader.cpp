// Reading the fixed part of a JWW file, row by row as the format describes it.
#include <algorithm>

#include "jww/jww_reader_parts.h"

namespace tesmar {

namespace {

constexpr std::string_view kSignature = "JwwData.";

void ReadOpening(JwwArchiveReader& r, JwwFileContents& out) {
  ReadCursor& in = r.in();
  TEntJwwHeader& h = out.header;
  if (in.Bytes(kSignature.size()) != kSignature) {
    in.Fail("no \"JwwData.\" signature");
    return;
  }
  h.jwID = u"JwwData.";
  out.version = in.I32();
  r.set_version(out.version);
  if (in.ok() && (out.version <= 0 || out.version > 0xFFFF))
    in.Fail("version " + std::to_string(out.version) + " is not a JWW version");
  h.strMemo = r.String();
  h.nZumen = in.I32();
  h.nWriteGLay = in.I32();
  out.EntLgrp.resize(kJwwLayerGroupCount);
  out.EntLay.resize(kJwwLayerCount);
  for (int g = 0; g < kJwwLayerGroupCount; ++g) {
    TEntJwwLayerGroup& group = out.EntLgrp[g];
    group.anGLay = in.I32();
    group.anWriteLay = in.I32();
    group.adScale = in.F64();
    group.anGLayProtect = in.I32();
    for (int l = 0; l < 16; ++l) {
      out.EntLay[g * 16 + l].aanLay = in.I32();
      out.EntLay[g * 16 + l].aanLayProtect = in.I32();
    }
  }
  // Reserved values are kept as found: other writers fill them differently.
  const std::string_view reserved = in.Bytes(h.reservedBytes.size());
  if (in.ok()) std::copy(reserved.begin(), reserved.end(), h.reservedBytes.begin());
  h.lnSunpou1 = in.I32();
  h.lnSunpou2 = in.I32();
  h.lnSunpou3 = in.I32();
  h.lnSunpou4 = in.I32();
  h.lnSunpou5 = in.I32();
  h.reservedInteger = in.I32();
  h.nMaxDrawWid = in.I32();
  h.DPPrtGenten_x = in.F64();
  h.DPPrtGenten_y = in.F64();
  h.dPrtBairitsu = in.F64();
  h.nPrtSet = in.I32();
  h.nMemoriMode = in.I32();
  h.dMemoriHyoujiMin = in.F64();
  h.dMemoriX = in.F64();
  h.dMemoriY = in.F64();
  h.DpMemoriKjTen_x = in.F64();
  h.DpMemoriKjTen_y = in.F64();
}

void ReadNamesAndViews(JwwArchiveReader& r, JwwFileContents& out) {
  ReadCursor& in = r.in();
  TEntJwwHeader& h = out.header;
  for (TEntJwwLayer& layer : out.EntLay) layer.aStrLayName = r.String();
  for (TEntJwwLayerGroup& group : out.EntLgrp) group.aStrGLayName = r.String();
  h.dKageLevel = in.F64();
  h.dKageIdo = in.F64();
  h.nKage9_15JiFlg = in.I32();
  h.dKabeKageLevel = in.F64();
  if (r.version() >= 300) {
    h.dTenkuuZuLevel = in.F64();
    h.dTenkuuZuEnkoR = in.F64();
  }
  h.nMMTani3D = in.I32();
  h.dBairitsu = in.F64();
  h.DPGenten_x = in.F64();
  h.DPGenten_y = in.F64();
  h.dHanniBairitsu = in.F64();
  h.DPHanniGenten_x = in.F64();
  h.DPHanniGenten_y = in.F64();
  const bool fullZoom = r.version() > 230;
  for (int i = 1; i <= (fullZoom ? 8 : 4); ++i) {
    h.dZoomJumpBairitsu[i] = in.F64();
    h.DPZoomJumpGenten_x[i] = in.F64();
    h.DPZoomJumpGenten_y[i] = in.F64();
    if (fullZoom) h.nZoomJumpGLay[i] = in.I32();
  }
  if (!fullZoom) return;
  h.dDm11 = in.F64();
  h.dDm12 = in.F64();
  h.dDm13 = in.F64();
  h.lnDm1 = in.I32();
  h.dDm21 = in.F64();
  h.dDm22 = in.F64();
  h.dMojiBG = in.F64();
  h.nMojiBG = in.I32();
}

TEntJwwLineTypeNo ReadPattern(ReadCursor& in) {
  TEntJwwLineTypeNo t;
  t.alLType = in.I32();
  t.anTokushuSenUintDot = in.I32();
  t.anTokushuSenPich = in.I32();
  t.anPrtTokushuSenPich = in.I32();
  return t;
}

void ReadPensAndLineTypes(JwwArchiveReader& r, JwwFileContents& out) {
  ReadCursor& in = r.in();
  for (double& v : out.header.adFukusenSuuchi) v = in.F64();
  out.header.dRyougawaFukusenTomeDe = in.F64();
  out.EntCol.resize(kJwwPenCount);
  for (TEntJwwColorNo& pen : out.EntCol) {
    pen.aPenColor = in.I32();
    pen.anPenWidth = in.I32();
  }
  for (TEntJwwColorNo& pen : out.EntCol) {
    pen.aPrtPenColor = in.I32();
    pen.anPrtPenWidth = in.I32();
    pen.adPrtTenHankei = in.F64();
  }
  out.EntLtp1.resize(kJwwLineType1Count);
  for (TEntJwwLineTypeNo& t : out.EntLtp1) t = ReadPattern(in);
  out.EntLtp2.resize(kJwwRandomLineCount);
  for (TEntJwwRandomLineNo& t : out.EntLtp2) {
    t.alLType = in.I32();
    t.anRandSenWide = in.I32();
    t.anTokushuSenPich = in.I32();
    t.anPrtRandSenWide = in.I32();
    t.anPrtTokushuSenPich = in.I32();
  }
  out.EntLtp3.resize(kJwwLineType3Count);
  for (TEntJwwLineTypeNo& t : out.EntLtp3) t = ReadPattern(in);
}

void ReadDrawSettings(JwwArchiveReader& r, JwwFileContents& out) {
  ReadCursor& in = r.in();
  TEntJwwHeader& h = out.header;
  for (int32_t* v :
       {&h.nDrawGamenTen, &h.nDrawPrtTen, &h.nBitMapFirstDraw, &h.nGyakuDraw, &h.nGyakuSearch,
        &h.nColorPrint, &h.nLayJunPrint, &h.nColJunPrint, &h.nPrtRenzoku, &h.nPrtKyoutsuuGray})
    *v = in.I32();
  const int32_t dispOnly = in.I32();
  if (r.version() >= 600) {
    // The print resolution rides in the tens.
    h.nPrtDpi = dispOnly / 10;
    h.nPrtDispOnlyNonDraw = dispOnly % 10;
  } else {
    h.nPrtDispOnlyNonDraw = dispOnly;
  }
  if (r.version() >= 223) {
    for (int32_t* v :
         {&h.lnDrawTime, &h.nEyeInit, &h.dEye_H_Ichi_1, &h.dEye_H_Ichi_2, &h.dEye_H_Ichi_3})
      *v = in.I32();
    for (double* v :
         {&h.dEye_Z_Ichi_1, &h.dEye_Y_Ichi_1, &h.dEye_Z_Ichi_2, &h.dEye_Y_Ichi_2, &h.dEye_V_Ichi_3})
      *v = in.F64();
  }
  if (r.version() >= 225)
    for (double* v : {&h.dSenNagasaSnpou, &h.dBoxSunpouX, &h.dBoxSunpouY, &h.dEnHankeiSnpou})
      *v = in.F64();
  if (r.version() >= 230) {
    h.nSolidNinniColor = in.I32();
    h.SolidColor = in.I32();
  }
}

void ReadSxfTables(JwwArchiveReader& r, JwwFileContents& out) {
  ReadCursor& in = r.in();
  out.EntColS.resize(kJwwSxfColorCount);
  for (TEntJwwColorExNo& c : out.EntColS) {
    c.aPenColor = in.I32();
    c.anPenWidth = in.I32();
  }
  for (TEntJwwColorExNo& c : out.EntColS) {
    c.astrUDColorName = r.String();
    c.aPrtPenColor = in.I32();
    c.anPrtPenWidth = in.I32();
    c.adPrtTenHankei = in.F64();
  }
  out.EntLtpS.resize(kJwwSxfLineTypeCount);
  for (TEntJwwLineTypeExNo& t : out.EntLtpS) {
    t.alLType = in.I32();
    t.anTokushuSenUintDot = in.I32();
    t.anTokushuSenPich = in.I32();
    t.anPrtTokushuSenPich = in.I32();
  }
  for (TEntJwwLineTypeExNo& t : out.EntLtpS) {
    t.astrUDLTypeName = r.String();
    t.anUDLTypeSegment = in.I32();
    for (double& v : t.aadUDLTypePitch) v = in.F64();
  }
}

void ReadTextSettings(JwwArchiveReader& r, JwwFileContents& out) {
  ReadCursor& in = r.in();
  TEntJwwHeader& h = out.header;
  out.EntMoj.resize(kJwwTextTypeCount);
  for (TEntJwwMojiType& t : out.EntMoj) {
    t.adMojiX = in.F64();
    t.adMojiY = in.F64();
    t.adMojiD = in.F64();
    t.anMojiCol = in.I32();
  }
  h.dMojiSizeX = in.F64();
  h.dMojiSizeY = in.F64();
  h.dMojiKankaku = in.F64();
  h.nMojiColor = in.I32();
  h.nMojiShu = in.I32();
  h.dMojiSeiriGyouKan = in.F64();
  h.dMojiSeiriSuu = in.F64();
  h.nMojiKijunZureOn = in.I32();
  for (double* v : {&h.adMojiKijunZureX0, &h.adMojiKijunZureX1, &h.adMojiKijunZureX2,
                    &h.adMojiKijunZureY0, &h.adMojiKijunZureY1, &h.adMojiKijunZureY2})
    *v = in.F64();
}

}  // namespace

void ReadJwwHeader(JwwArchiveReader& in, JwwFileContents& out) {
  ReadOpening(in, out);
  if (!in.in().ok()) return;
  ReadNamesAndViews(in, out);
  ReadPensAndLineTypes(in, out);
  ReadDrawSettings(in, out);
  if (in.version() >= 420) ReadSxfTables(in, out);
  ReadTextSettings(in, out);
  out.headerBytes = in.in().offset();
}

}  // namespace tesmar
