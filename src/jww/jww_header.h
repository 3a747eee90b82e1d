// The settings of a JWW drawing that precede its tables and entities, in file
// order. Array fields keep the JWW index ranges: the zoom-jump arrays use
// indexes 1..8 (index 0 is unused).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tesmar {

struct TEntJwwHeader {
  static constexpr std::array<uint8_t, 56> BlankReservedBytes() {
    std::array<uint8_t, 56> bytes{};
    bytes.fill(0x20);
    return bytes;
  }

  std::u16string jwID;
  int32_t jwVer = 0;
  std::u16string strMemo;
  int32_t nZumen = 0;
  int32_t nWriteGLay = 0;
  // The 56 bytes after the layer states and the Integer after lnSunpou5 have
  // no meaning for the conversion: our writer always writes blanks and 0 and
  // ignores these fields, other writers leave other values, and the reader
  // keeps whatever the file holds so that the two can be compared.
  std::array<uint8_t, 56> reservedBytes = BlankReservedBytes();
  int32_t lnSunpou1 = 0;
  int32_t lnSunpou2 = 0;
  int32_t lnSunpou3 = 0;
  int32_t lnSunpou4 = 0;
  int32_t lnSunpou5 = 0;
  int32_t reservedInteger = 0;
  int32_t nMaxDrawWid = 0;
  bool bSenHaba100 = false;
  int32_t nMaxDrawWidBak = 0;
  double DPPrtGenten_x = 0.0;
  double DPPrtGenten_y = 0.0;
  double dPrtBairitsu = 0.0;
  int32_t nPrtSet = 0;
  int32_t nMemoriMode = 0;
  double dMemoriHyoujiMin = 0.0;
  double dMemoriX = 0.0;
  double dMemoriY = 0.0;
  double DpMemoriKjTen_x = 0.0;
  double DpMemoriKjTen_y = 0.0;
  double dKageLevel = 0.0;
  double dKageIdo = 0.0;
  int32_t nKage9_15JiFlg = 0;
  double dKabeKageLevel = 0.0;
  double dTenkuuZuLevel = 0.0;
  double dTenkuuZuEnkoR = 0.0;
  int32_t nMMTani3D = 0;
  double dBairitsu = 0.0;
  double DPGenten_x = 0.0;
  double DPGenten_y = 0.0;
  double dHanniBairitsu = 0.0;
  double DPHanniGenten_x = 0.0;
  double DPHanniGenten_y = 0.0;
  std::array<double, 9> dZoomJumpBairitsu{};   // [1..8]
  std::array<double, 9> DPZoomJumpGenten_x{};  // [1..8]
  std::array<double, 9> DPZoomJumpGenten_y{};  // [1..8]
  std::array<int32_t, 9> nZoomJumpGLay{};      // [1..8]
  double dDm11 = 0.0;
  double dDm12 = 0.0;
  double dDm13 = 0.0;
  int32_t lnDm1 = 0;
  double dDm21 = 0.0;
  double dDm22 = 0.0;
  double dMojiBG = 0.0;
  int32_t nMojiBG = 0;
  std::array<double, 10> adFukusenSuuchi{};  // [0..9]
  double dRyougawaFukusenTomeDe = 0.0;
  int32_t nDrawGamenTen = 0;
  int32_t nDrawPrtTen = 0;
  int32_t nBitMapFirstDraw = 0;
  int32_t nGyakuDraw = 0;
  int32_t nGyakuSearch = 0;
  int32_t nColorPrint = 0;
  int32_t nLayJunPrint = 0;
  int32_t nColJunPrint = 0;
  int32_t nPrtRenzoku = 0;
  int32_t nPrtKyoutsuuGray = 0;
  int32_t nPrtDispOnlyNonDraw = 0;
  int32_t nPrtDpi = 0;
  int32_t lnDrawTime = 0;
  int32_t nEyeInit = 0;
  int32_t dEye_H_Ichi_1 = 0;  // an Integer despite its prefix
  int32_t dEye_H_Ichi_2 = 0;
  int32_t dEye_H_Ichi_3 = 0;
  double dEye_Z_Ichi_1 = 0.0;
  double dEye_Y_Ichi_1 = 0.0;
  double dEye_Z_Ichi_2 = 0.0;
  double dEye_Y_Ichi_2 = 0.0;
  double dEye_V_Ichi_3 = 0.0;
  double dSenNagasaSnpou = 0.0;
  double dBoxSunpouX = 0.0;
  double dBoxSunpouY = 0.0;
  double dEnHankeiSnpou = 0.0;
  int32_t nSolidNinniColor = 0;
  int32_t SolidColor = 0;
  double dMojiSizeX = 0.0;
  double dMojiSizeY = 0.0;
  double dMojiKankaku = 0.0;
  int32_t nMojiColor = 0;
  int32_t nMojiShu = 0;
  double dMojiSeiriGyouKan = 0.0;
  double dMojiSeiriSuu = 0.0;
  int32_t nMojiKijunZureOn = 0;
  double adMojiKijunZureX0 = 0.0;
  double adMojiKijunZureX1 = 0.0;
  double adMojiKijunZureX2 = 0.0;
  double adMojiKijunZureY0 = 0.0;
  double adMojiKijunZureY1 = 0.0;
  double adMojiKijunZureY2 = 0.0;
  int32_t n1 = 0;  // entries of EntNo
  int32_t n2 = 0;  // block definitions

  bool operator==(const TEntJwwHeader&) const = default;
};

}  // namespace tesmar
