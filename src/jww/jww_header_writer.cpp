// The fixed part of a JWW file: signature, version, settings and tables, in
// file order, with the version thresholds of older files.
#include <algorithm>

#include "common/conversions.h"
#include "common/strings.h"
#include "jww/jww_file_writer.h"
#include "jww/jww_write_rules.h"

namespace tesmar {

namespace {

constexpr std::string_view kSignature = "JwwData.";
constexpr int kBlankFieldBytes = 56;
constexpr int32_t kMaxRgb = 0xFFFFFF;
constexpr int32_t kBackgroundPrintColor = 0xFFFFFF;
constexpr int kLastPredefinedSxfEntry = 16;

int32_t RgbOrZero(int32_t color) { return color >= 0 && color <= kMaxRgb ? color : 0; }

// Settings before the layer names (rows 1 to 11).
void WriteOpening(JwwArchiveWriter& out, const TJwwData& d) {
  ByteSink& s = out.sink();
  const TEntJwwHeader& h = d.Enthd;
  const int32_t ver = out.version();
  s.PutBytes(kSignature);
  s.PutI32(ver);
  out.PutString(h.strMemo);
  s.PutI32(h.nZumen);
  s.PutI32(h.nWriteGLay);
  for (int g = 0; g < kJwwLayerGroupCount; ++g) {
    const TEntJwwLayerGroup& group = d.EntLgrp[g];
    s.PutI32(group.anGLay);
    s.PutI32(group.anWriteLay);
    s.PutF64(group.adScale);
    s.PutI32(group.anGLayProtect);
    for (int l = 0; l < 16; ++l) {
      s.PutI32(d.EntLay[g * 16 + l].aanLay);
      s.PutI32(d.EntLay[g * 16 + l].aanLayProtect);
    }
  }
  for (int i = 0; i < kBlankFieldBytes; ++i) s.PutU8(0x20);
  for (int32_t v : {h.lnSunpou1, h.lnSunpou2, h.lnSunpou3, h.lnSunpou4, h.lnSunpou5}) s.PutI32(v);
  s.PutI32(0);
  s.PutI32(ver <= 420 ? std::max(h.nMaxDrawWid, -101) : h.nMaxDrawWid);
  s.PutF64(h.DPPrtGenten_x);
  s.PutF64(h.DPPrtGenten_y);
  s.PutF64(h.dPrtBairitsu);
  s.PutI32(h.nPrtSet);
  s.PutI32(h.nMemoriMode);
  for (double v :
       {h.dMemoriHyoujiMin, h.dMemoriX, h.dMemoriY, h.DpMemoriKjTen_x, h.DpMemoriKjTen_y})
    s.PutF64(v);
}

// Layer and group names, shadow and 3D settings, view scales (rows 12 to 19).
void WriteNamesAndViews(JwwArchiveWriter& out, const TJwwData& d) {
  ByteSink& s = out.sink();
  const TEntJwwHeader& h = d.Enthd;
  const int32_t ver = out.version();
  for (const TEntJwwLayer& layer : d.EntLay) out.PutString(CleanText(layer.aStrLayName));
  for (const TEntJwwLayerGroup& group : d.EntLgrp) out.PutString(CleanText(group.aStrGLayName));
  s.PutF64(h.dKageLevel);
  s.PutF64(h.dKageIdo);
  s.PutI32(h.nKage9_15JiFlg);
  s.PutF64(h.dKabeKageLevel);
  if (ver >= 300) {
    s.PutF64(h.dTenkuuZuLevel);
    s.PutF64(h.dTenkuuZuEnkoR);
  }
  s.PutI32(h.nMMTani3D);
  for (double v : {h.dBairitsu, h.DPGenten_x, h.DPGenten_y, h.dHanniBairitsu, h.DPHanniGenten_x,
                   h.DPHanniGenten_y})
    s.PutF64(v);
  if (ver > 230) {
    for (int i = 1; i <= 8; ++i) {
      s.PutF64(h.dZoomJumpBairitsu[i]);
      s.PutF64(h.DPZoomJumpGenten_x[i]);
      s.PutF64(h.DPZoomJumpGenten_y[i]);
      s.PutI32(h.nZoomJumpGLay[i]);
    }
    s.PutF64(h.dDm11);
    s.PutF64(h.dDm12);
    s.PutF64(h.dDm13);
    s.PutI32(h.lnDm1);
    s.PutF64(h.dDm21);
    s.PutF64(h.dDm22);
    s.PutF64(h.dMojiBG);
    s.PutI32(h.nMojiBG);
  } else {
    for (int i = 1; i <= 4; ++i) {
      s.PutF64(h.dZoomJumpBairitsu[i]);
      s.PutF64(h.DPZoomJumpGenten_x[i]);
      s.PutF64(h.DPZoomJumpGenten_y[i]);
    }
  }
}

// Parallel-line distances, pens and line types (rows 20 to 26).
void WritePensAndLineTypes(JwwArchiveWriter& out, const TJwwData& d) {
  ByteSink& s = out.sink();
  for (double v : d.Enthd.adFukusenSuuchi) s.PutF64(v);
  s.PutF64(d.Enthd.dRyougawaFukusenTomeDe);
  for (const TEntJwwColorNo& pen : d.EntCol) {
    s.PutI32(RgbOrZero(pen.aPenColor));
    s.PutI32(std::clamp(pen.anPenWidth, 1, 16));
  }
  for (int i = 0; i < kJwwPenCount; ++i) {
    const TEntJwwColorNo& pen = d.EntCol[i];
    s.PutI32(i == 0 ? kBackgroundPrintColor : RgbOrZero(pen.aPrtPenColor));
    s.PutI32(std::clamp(pen.anPrtPenWidth, 1, 500));
    // NaN is written as the smallest radius.
    s.PutF64(pen.adPrtTenHankei >= 0.1 ? std::min(pen.adPrtTenHankei, 10.0) : 0.1);
  }
  auto putPattern = [&](const TEntJwwLineTypeNo& t) {
    s.PutI32(t.alLType);
    s.PutI32(t.anTokushuSenUintDot);
    s.PutI32(t.anTokushuSenPich);
    s.PutI32(t.anPrtTokushuSenPich);
  };
  for (const TEntJwwLineTypeNo& t : d.EntLtp1) putPattern(t);
  for (const TEntJwwRandomLineNo& t : d.EntLtp2)
    for (int32_t v : {t.alLType, t.anRandSenWide, t.anTokushuSenPich, t.anPrtRandSenWide,
                      t.anPrtTokushuSenPich})
      s.PutI32(v);
  for (const TEntJwwLineTypeNo& t : d.EntLtp3) putPattern(t);
}

// Drawing and print switches, eye point, dimension and solid settings (rows 27 to 31).
void WriteDrawSettings(JwwArchiveWriter& out, const TJwwData& d) {
  ByteSink& s = out.sink();
  const TEntJwwHeader& h = d.Enthd;
  const int32_t ver = out.version();
  for (int32_t v :
       {h.nDrawGamenTen, h.nDrawPrtTen, h.nBitMapFirstDraw, h.nGyakuDraw, h.nGyakuSearch,
        h.nColorPrint, h.nLayJunPrint, h.nColJunPrint, h.nPrtRenzoku, h.nPrtKyoutsuuGray})
    s.PutI32(v);
  // From 600 on the print resolution rides in the tens of this field.
  int32_t dispOnly = h.nPrtDispOnlyNonDraw;
  if (ver >= 600) dispOnly += h.nPrtDpi > 0 ? h.nPrtDpi * 10 : 10;
  s.PutI32(dispOnly);
  if (ver >= 223) {
    for (int32_t v : {h.lnDrawTime, h.nEyeInit, h.dEye_H_Ichi_1, h.dEye_H_Ichi_2, h.dEye_H_Ichi_3})
      s.PutI32(v);
    for (double v :
         {h.dEye_Z_Ichi_1, h.dEye_Y_Ichi_1, h.dEye_Z_Ichi_2, h.dEye_Y_Ichi_2, h.dEye_V_Ichi_3})
      s.PutF64(v);
  }
  if (ver >= 225)
    for (double v : {h.dSenNagasaSnpou, h.dBoxSunpouX, h.dBoxSunpouY, h.dEnHankeiSnpou})
      s.PutF64(v);
  if (ver >= 230) {
    s.PutI32(h.nSolidNinniColor);
    s.PutI32(h.SolidColor);
  }
}

bool IsUsableSegmentCount(int32_t n) { return n == 2 || n == 4 || n == 6 || n == 8; }

// Name as written: cleaned, or the numbered default when nothing visible is left.
std::u16string NameOrDefault(const std::u16string& name, std::u16string_view prefix, int k) {
  std::u16string cleaned = CleanText(name);
  if (StrNoBlank(cleaned).empty()) return std::u16string(prefix) + IntToText(k);
  return cleaned;
}

// SXF colours and line types (rows 32 to 35).
void WriteSxfTables(JwwArchiveWriter& out, const TJwwData& d) {
  ByteSink& s = out.sink();
  for (const TEntJwwColorExNo& c : d.EntColS) {
    s.PutI32(c.aPenColor);
    s.PutI32(c.anPenWidth);
  }
  for (int k = 0; k < kJwwSxfColorCount; ++k) {
    const TEntJwwColorExNo& c = d.EntColS[k];
    out.PutString(NameOrDefault(c.astrUDColorName, u"Color_", k));
    s.PutI32(k <= kLastPredefinedSxfEntry ? c.aPrtPenColor : c.aPenColor);
    s.PutI32(c.anPrtPenWidth);
    s.PutF64(c.adPrtTenHankei);
  }
  auto replaced = [](int k, const TEntJwwLineTypeExNo& t) {
    return k > kLastPredefinedSxfEntry && !IsUsableSegmentCount(t.anUDLTypeSegment);
  };
  for (int k = 0; k < kJwwSxfLineTypeCount; ++k) {
    const TEntJwwLineTypeExNo& t = d.EntLtpS[k];
    if (replaced(k, t)) {
      for (int32_t v : {static_cast<int32_t>(0xC3C3C3C3), 8, 1, 8}) s.PutI32(v);
      continue;
    }
    s.PutI32(t.alLType == 0 ? -1 : t.alLType);
    s.PutI32(t.anTokushuSenUintDot);
    s.PutI32(t.anTokushuSenPich);
    s.PutI32(t.anPrtTokushuSenPich);
  }
  for (int k = 0; k < kJwwSxfLineTypeCount; ++k) {
    const TEntJwwLineTypeExNo& t = d.EntLtpS[k];
    if (replaced(k, t)) {
      out.PutString(u"LType_" + IntToText(k));
      s.PutI32(2);
      for (double v : {1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}) s.PutF64(v);
      continue;
    }
    out.PutString(NameOrDefault(t.astrUDLTypeName, u"LType_", k));
    s.PutI32(t.anUDLTypeSegment);
    for (double v : t.aadUDLTypePitch) s.PutF64(v);
  }
}

// Text types and text settings (rows 36 to 38).
void WriteTextSettings(JwwArchiveWriter& out, const TJwwData& d) {
  ByteSink& s = out.sink();
  const TEntJwwHeader& h = d.Enthd;
  for (const TEntJwwMojiType& t : d.EntMoj) {
    s.PutF64(ClampTextSize(t.adMojiX));
    s.PutF64(ClampTextSize(t.adMojiY));
    s.PutF64(t.adMojiD);
    s.PutI32(t.anMojiCol);
  }
  s.PutF64(ClampTextSize(h.dMojiSizeX));
  s.PutF64(ClampTextSize(h.dMojiSizeY));
  s.PutF64(h.dMojiKankaku);
  s.PutI32(h.nMojiColor);
  s.PutI32(h.nMojiShu);
  s.PutF64(h.dMojiSeiriGyouKan);
  s.PutF64(h.dMojiSeiriSuu);
  s.PutI32(h.nMojiKijunZureOn);
  for (double v : {h.adMojiKijunZureX0, h.adMojiKijunZureX1, h.adMojiKijunZureX2,
                   h.adMojiKijunZureY0, h.adMojiKijunZureY1, h.adMojiKijunZureY2})
    s.PutF64(v);
}

}  // namespace

void WriteJwwHeader(JwwArchiveWriter& out, const TJwwData& d) {
  WriteOpening(out, d);
  WriteNamesAndViews(out, d);
  WritePensAndLineTypes(out, d);
  WriteDrawSettings(out, d);
  if (out.version() >= kJwwVersionSxf) WriteSxfTables(out, d);
  WriteTextSettings(out, d);
}

}  // namespace tesmar
