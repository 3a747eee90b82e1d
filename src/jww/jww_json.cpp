#include "jww/jww_json.h"

#include <array>
#include <map>
#include <type_traits>

#include "common/json_writer.h"

namespace tesmar {

namespace {

constexpr uint8_t kMarkerPointStyle = 100;
constexpr uint16_t kSolidOwnColor = 10;
constexpr int32_t kFirstVersionWithDimensionParts = 420;

const char* StringForm(const JwwFileContents& c) {
  if (c.mixedStringForms) return "mixed";
  return c.utf16Strings ? "utf16" : "ansi";
}

// Two hexadecimal digits per byte, in file order.
template <size_t N>
std::string HexDigits(const std::array<uint8_t, N>& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(2 * N);
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

class ContentsPrinter {
 public:
  explicit ContentsPrinter(const JwwFileContents& c) : c_(c) {}

  std::string Print() {
    j_.BeginObject();
    j_.Field("version", c_.version);
    j_.Field("stringForm", StringForm(c_));
    j_.Key("header");
    Header();
    j_.Key("entities");
    Entities(c_.entities);
    j_.Key("blocks");
    Blocks();
    j_.Key("images");
    Images();
    j_.EndObject();
    return j_.str();
  }

 private:
  void Attr(const TEntJwwAttr& a) {
    j_.Key("att");
    j_.BeginObject(/*compact=*/true);
    j_.Field("lGroup", a.lGroup);
    j_.Field("nPenStyle", a.nPenStyle);
    j_.Field("nPenColor", a.nPenColor);
    j_.Field("nPenWidth", a.nPenWidth);
    j_.Field("nLayer", a.nLayer);
    j_.Field("nGLayer", a.nGLayer);
    j_.Field("sFlg", a.sFlg);
    j_.EndObject();
  }

  void Fields(const TEntJwwLine& e) {
    Attr(e.att);
    j_.Field("start_x", e.start_x);
    j_.Field("start_y", e.start_y);
    j_.Field("end_x", e.end_x);
    j_.Field("end_y", e.end_y);
  }

  void Fields(const TEntJwwEnko& e) {
    Attr(e.att);
    j_.Field("start_x", e.start_x);
    j_.Field("start_y", e.start_y);
    j_.Field("dHankei", e.dHankei);
    j_.Field("radKaishiKaku", e.radKaishiKaku);
    j_.Field("radEnkoKaku", e.radEnkoKaku);
    j_.Field("radKatamukiKaku", e.radKatamukiKaku);
    j_.Field("dHenpeiRitsu", e.dHenpeiRitsu);
    j_.Field("bZenEnFlg", e.bZenEnFlg);
  }

  void Fields(const TEntJwwTen& e) {
    Attr(e.att);
    j_.Field("start_x", e.start_x);
    j_.Field("start_y", e.start_y);
    j_.Field("bKariten", e.bKariten);
    if (e.att.nPenStyle != kMarkerPointStyle) return;
    j_.Field("nCode", static_cast<int32_t>(e.nCode));
    j_.Field("radKaitenKaku", e.radKaitenKaku);
    j_.Field("dBairitsu", e.dBairitsu);
  }

  void Fields(const TEntJwwMoji& e) {
    Attr(e.att);
    j_.Field("start_x", e.start_x);
    j_.Field("start_y", e.start_y);
    j_.Field("end_x", e.end_x);
    j_.Field("end_y", e.end_y);
    j_.Field("nMojiShu", e.nMojiShu);
    j_.Field("dSizeX", e.dSizeX);
    j_.Field("dSizeY", e.dSizeY);
    j_.Field("dKankaku", e.dKankaku);
    j_.Field("degKakudo", e.degKakudo);
    j_.Field("strFontName", e.strFontName);
    j_.Field("str", e.str);
  }

  template <class Part>
  void Nested(std::string_view key, const Part& part) {
    j_.Key(key);
    j_.BeginObject(/*compact=*/true);
    Fields(part);
    j_.EndObject();
  }

  void Fields(const TEntJwwSunpo& e) {
    Attr(e.att);
    Nested("Sen", e.Sen);
    Nested("Moji", e.Moji);
    if (c_.version < kFirstVersionWithDimensionParts) return;
    j_.Field("bSxfMode", e.bSxfMode);
    Nested("Ho1", e.Ho1);
    Nested("Ho2", e.Ho2);
    Nested("Te1", e.Te1);
    Nested("Te2", e.Te2);
    Nested("Kt1", e.Kt1);
    Nested("Kt2", e.Kt2);
  }

  void Fields(const TEntJwwSolid& e) {
    Attr(e.att);
    j_.Field("start_x", e.start_x);
    j_.Field("start_y", e.start_y);
    j_.Field("end_x", e.end_x);
    j_.Field("end_y", e.end_y);
    j_.Field("DPoint2_x", e.DPoint2_x);
    j_.Field("DPoint2_y", e.DPoint2_y);
    j_.Field("DPoint3_x", e.DPoint3_x);
    j_.Field("DPoint3_y", e.DPoint3_y);
    if (e.att.nPenColor == kSolidOwnColor) j_.Field("Color", e.Color);
  }

  void Fields(const TEntJwwBlock& e) {
    Attr(e.att);
    j_.Field("DPKijunTen_x", e.DPKijunTen_x);
    j_.Field("DPKijunTen_y", e.DPKijunTen_y);
    j_.Field("dBairitsuX", e.dBairitsuX);
    j_.Field("dBairitsuY", e.dBairitsuY);
    j_.Field("radKaitenKaku", e.radKaitenKaku);
    j_.Field("nNumber", e.nNumber);
  }

  void Entities(const std::vector<JwwReadEntity>& entities) {
    j_.BeginArray();
    for (const JwwReadEntity& e : entities) {
      j_.BeginObject(/*compact=*/true);
      j_.Field("class", e.className);
      j_.Field("offset", static_cast<int64_t>(e.offset));
      std::visit([&](const auto& record) { Fields(record); }, e.record);
      j_.EndObject();
    }
    j_.EndArray();
  }

  void Blocks() {
    j_.BeginArray();
    for (const JwwReadBlockDef& b : c_.blocks) {
      j_.BeginObject();
      j_.Field("offset", static_cast<int64_t>(b.offset));
      j_.Field("nNumber", b.nNumber);
      j_.Field("strName", b.strName);
      j_.Field("bRefferd", b.bRefferd);
      j_.Field("dtime", b.dtime);
      Attr(b.att);
      j_.Key("entities");
      Entities(b.entities);
      j_.EndObject();
    }
    j_.EndArray();
  }

  void Images() {
    j_.BeginArray();
    for (const JwwReadImage& image : c_.images) {
      j_.BeginObject(/*compact=*/true);
      j_.Field("name", image.name);
      j_.Field("size", image.size);
      j_.Field("offset", static_cast<int64_t>(image.offset));
      j_.EndObject();
    }
    j_.EndArray();
  }

  template <class T, size_t N>
  void NumberArray(std::string_view key, const std::array<T, N>& values, size_t first) {
    j_.Key(key);
    j_.BeginArray(/*compact=*/true);
    for (size_t i = first; i < N; ++i) {
      if constexpr (std::is_floating_point_v<T>)
        j_.Double(values[i]);
      else
        j_.Int(values[i]);
    }
    j_.EndArray();
  }

  void Header();
  void HeaderSettings();
  void HeaderTables();

  const JwwFileContents& c_;
  JsonWriter j_;
};

void ContentsPrinter::Header() {
  j_.BeginObject();
  HeaderSettings();
  HeaderTables();
  j_.EndObject();
}

void ContentsPrinter::HeaderSettings() {
  const TEntJwwHeader& h = c_.header;
  j_.Field("jwID", h.jwID);
  j_.Field("strMemo", h.strMemo);
  j_.Field("nZumen", h.nZumen);
  j_.Field("nWriteGLay", h.nWriteGLay);
  j_.Field("reservedBytes", HexDigits(h.reservedBytes));
  j_.Field("lnSunpou1", h.lnSunpou1);
  j_.Field("lnSunpou2", h.lnSunpou2);
  j_.Field("lnSunpou3", h.lnSunpou3);
  j_.Field("lnSunpou4", h.lnSunpou4);
  j_.Field("lnSunpou5", h.lnSunpou5);
  j_.Field("reservedInteger", h.reservedInteger);
  j_.Field("nMaxDrawWid", h.nMaxDrawWid);
  j_.Field("DPPrtGenten_x", h.DPPrtGenten_x);
  j_.Field("DPPrtGenten_y", h.DPPrtGenten_y);
  j_.Field("dPrtBairitsu", h.dPrtBairitsu);
  j_.Field("nPrtSet", h.nPrtSet);
  j_.Field("nMemoriMode", h.nMemoriMode);
  j_.Field("dMemoriHyoujiMin", h.dMemoriHyoujiMin);
  j_.Field("dMemoriX", h.dMemoriX);
  j_.Field("dMemoriY", h.dMemoriY);
  j_.Field("DpMemoriKjTen_x", h.DpMemoriKjTen_x);
  j_.Field("DpMemoriKjTen_y", h.DpMemoriKjTen_y);
  j_.Field("dKageLevel", h.dKageLevel);
  j_.Field("dKageIdo", h.dKageIdo);
  j_.Field("nKage9_15JiFlg", h.nKage9_15JiFlg);
  j_.Field("dKabeKageLevel", h.dKabeKageLevel);
  j_.Field("dTenkuuZuLevel", h.dTenkuuZuLevel);
  j_.Field("dTenkuuZuEnkoR", h.dTenkuuZuEnkoR);
  j_.Field("nMMTani3D", h.nMMTani3D);
  j_.Field("dBairitsu", h.dBairitsu);
  j_.Field("DPGenten_x", h.DPGenten_x);
  j_.Field("DPGenten_y", h.DPGenten_y);
  j_.Field("dHanniBairitsu", h.dHanniBairitsu);
  j_.Field("DPHanniGenten_x", h.DPHanniGenten_x);
  j_.Field("DPHanniGenten_y", h.DPHanniGenten_y);
  NumberArray("dZoomJumpBairitsu", h.dZoomJumpBairitsu, 1);
  NumberArray("DPZoomJumpGenten_x", h.DPZoomJumpGenten_x, 1);
  NumberArray("DPZoomJumpGenten_y", h.DPZoomJumpGenten_y, 1);
  NumberArray("nZoomJumpGLay", h.nZoomJumpGLay, 1);
  j_.Field("dDm11", h.dDm11);
  j_.Field("dDm12", h.dDm12);
  j_.Field("dDm13", h.dDm13);
  j_.Field("lnDm1", h.lnDm1);
  j_.Field("dDm21", h.dDm21);
  j_.Field("dDm22", h.dDm22);
  j_.Field("dMojiBG", h.dMojiBG);
  j_.Field("nMojiBG", h.nMojiBG);
  NumberArray("adFukusenSuuchi", h.adFukusenSuuchi, 0);
  j_.Field("dRyougawaFukusenTomeDe", h.dRyougawaFukusenTomeDe);
  j_.Field("nDrawGamenTen", h.nDrawGamenTen);
  j_.Field("nDrawPrtTen", h.nDrawPrtTen);
  j_.Field("nBitMapFirstDraw", h.nBitMapFirstDraw);
  j_.Field("nGyakuDraw", h.nGyakuDraw);
  j_.Field("nGyakuSearch", h.nGyakuSearch);
  j_.Field("nColorPrint", h.nColorPrint);
  j_.Field("nLayJunPrint", h.nLayJunPrint);
  j_.Field("nColJunPrint", h.nColJunPrint);
  j_.Field("nPrtRenzoku", h.nPrtRenzoku);
  j_.Field("nPrtKyoutsuuGray", h.nPrtKyoutsuuGray);
  j_.Field("nPrtDispOnlyNonDraw", h.nPrtDispOnlyNonDraw);
  j_.Field("nPrtDpi", h.nPrtDpi);
  j_.Field("lnDrawTime", h.lnDrawTime);
  j_.Field("nEyeInit", h.nEyeInit);
  j_.Field("dEye_H_Ichi_1", h.dEye_H_Ichi_1);
  j_.Field("dEye_H_Ichi_2", h.dEye_H_Ichi_2);
  j_.Field("dEye_H_Ichi_3", h.dEye_H_Ichi_3);
  j_.Field("dEye_Z_Ichi_1", h.dEye_Z_Ichi_1);
  j_.Field("dEye_Y_Ichi_1", h.dEye_Y_Ichi_1);
  j_.Field("dEye_Z_Ichi_2", h.dEye_Z_Ichi_2);
  j_.Field("dEye_Y_Ichi_2", h.dEye_Y_Ichi_2);
  j_.Field("dEye_V_Ichi_3", h.dEye_V_Ichi_3);
  j_.Field("dSenNagasaSnpou", h.dSenNagasaSnpou);
  j_.Field("dBoxSunpouX", h.dBoxSunpouX);
  j_.Field("dBoxSunpouY", h.dBoxSunpouY);
  j_.Field("dEnHankeiSnpou", h.dEnHankeiSnpou);
  j_.Field("nSolidNinniColor", h.nSolidNinniColor);
  j_.Field("SolidColor", h.SolidColor);
  j_.Field("dMojiSizeX", h.dMojiSizeX);
  j_.Field("dMojiSizeY", h.dMojiSizeY);
  j_.Field("dMojiKankaku", h.dMojiKankaku);
  j_.Field("nMojiColor", h.nMojiColor);
  j_.Field("nMojiShu", h.nMojiShu);
  j_.Field("dMojiSeiriGyouKan", h.dMojiSeiriGyouKan);
  j_.Field("dMojiSeiriSuu", h.dMojiSeiriSuu);
  j_.Field("nMojiKijunZureOn", h.nMojiKijunZureOn);
  j_.Field("adMojiKijunZureX0", h.adMojiKijunZureX0);
  j_.Field("adMojiKijunZureX1", h.adMojiKijunZureX1);
  j_.Field("adMojiKijunZureX2", h.adMojiKijunZureX2);
  j_.Field("adMojiKijunZureY0", h.adMojiKijunZureY0);
  j_.Field("adMojiKijunZureY1", h.adMojiKijunZureY1);
  j_.Field("adMojiKijunZureY2", h.adMojiKijunZureY2);
}

void ContentsPrinter::HeaderTables() {
  // Each table row on one line; T is the row type, print the row's fields.
  auto table = [&](std::string_view key, const auto& rows, auto printRow) {
    j_.Key(key);
    j_.BeginArray();
    for (const auto& row : rows) {
      j_.BeginObject(/*compact=*/true);
      printRow(row);
      j_.EndObject();
    }
    j_.EndArray();
  };
  table("EntLgrp", c_.EntLgrp, [&](const TEntJwwLayerGroup& g) {
    j_.Field("anGLay", g.anGLay);
    j_.Field("anWriteLay", g.anWriteLay);
    j_.Field("adScale", g.adScale);
    j_.Field("anGLayProtect", g.anGLayProtect);
    j_.Field("aStrGLayName", g.aStrGLayName);
  });
  table("EntLay", c_.EntLay, [&](const TEntJwwLayer& l) {
    j_.Field("aanLay", l.aanLay);
    j_.Field("aanLayProtect", l.aanLayProtect);
    j_.Field("aStrLayName", l.aStrLayName);
  });
  table("EntCol", c_.EntCol, [&](const TEntJwwColorNo& p) {
    j_.Field("aPenColor", p.aPenColor);
    j_.Field("anPenWidth", p.anPenWidth);
    j_.Field("aPrtPenColor", p.aPrtPenColor);
    j_.Field("anPrtPenWidth", p.anPrtPenWidth);
    j_.Field("adPrtTenHankei", p.adPrtTenHankei);
  });
  auto pattern = [&](const TEntJwwLineTypeNo& t) {
    j_.Field("alLType", t.alLType);
    j_.Field("anTokushuSenUintDot", t.anTokushuSenUintDot);
    j_.Field("anTokushuSenPich", t.anTokushuSenPich);
    j_.Field("anPrtTokushuSenPich", t.anPrtTokushuSenPich);
  };
  table("EntLtp1", c_.EntLtp1, pattern);
  table("EntLtp2", c_.EntLtp2, [&](const TEntJwwRandomLineNo& t) {
    j_.Field("alLType", t.alLType);
    j_.Field("anRandSenWide", t.anRandSenWide);
    j_.Field("anTokushuSenPich", t.anTokushuSenPich);
    j_.Field("anPrtRandSenWide", t.anPrtRandSenWide);
    j_.Field("anPrtTokushuSenPich", t.anPrtTokushuSenPich);
  });
  table("EntLtp3", c_.EntLtp3, pattern);
  table("EntColS", c_.EntColS, [&](const TEntJwwColorExNo& c) {
    j_.Field("aPenColor", c.aPenColor);
    j_.Field("anPenWidth", c.anPenWidth);
    j_.Field("astrUDColorName", c.astrUDColorName);
    j_.Field("aPrtPenColor", c.aPrtPenColor);
    j_.Field("anPrtPenWidth", c.anPrtPenWidth);
    j_.Field("adPrtTenHankei", c.adPrtTenHankei);
  });
  table("EntLtpS", c_.EntLtpS, [&](const TEntJwwLineTypeExNo& t) {
    j_.Field("alLType", t.alLType);
    j_.Field("anTokushuSenUintDot", t.anTokushuSenUintDot);
    j_.Field("anTokushuSenPich", t.anTokushuSenPich);
    j_.Field("anPrtTokushuSenPich", t.anPrtTokushuSenPich);
    j_.Field("astrUDLTypeName", t.astrUDLTypeName);
    j_.Field("anUDLTypeSegment", t.anUDLTypeSegment);
    NumberArray("aadUDLTypePitch", t.aadUDLTypePitch, 0);
  });
  table("EntMoj", c_.EntMoj, [&](const TEntJwwMojiType& t) {
    j_.Field("adMojiX", t.adMojiX);
    j_.Field("adMojiY", t.adMojiY);
    j_.Field("adMojiD", t.adMojiD);
    j_.Field("anMojiCol", t.anMojiCol);
  });
}

const TEntJwwAttr& AttrOf(const JwwEntityRecord& record) {
  return std::visit([](const auto& r) -> const TEntJwwAttr& { return r.att; }, record);
}

std::string LayerName(const TEntJwwAttr& att) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name;
  name.push_back(att.nGLayer < 16 ? kHex[att.nGLayer] : '?');
  name.push_back('-');
  name.push_back(att.nLayer < 16 ? kHex[att.nLayer] : '?');
  return name;
}

}  // namespace

std::string JwwContentsToJson(const JwwFileContents& contents) {
  return ContentsPrinter(contents).Print();
}

std::string JwwContentsSummary(const JwwFileContents& c) {
  std::map<std::string, size_t> perClass;
  std::map<std::string, size_t> perLayer;
  for (const JwwReadEntity& e : c.entities) {
    ++perClass[e.className];
    ++perLayer[LayerName(AttrOf(e.record))];
  }
  size_t members = 0;
  for (const JwwReadBlockDef& b : c.blocks) {
    members += b.entities.size();
    for (const JwwReadEntity& e : b.entities) ++perLayer[LayerName(AttrOf(e.record))];
  }
  const char* form = c.mixedStringForms ? " (Shift-JIS and UTF-16 strings)\n"
                     : c.utf16Strings     ? " (UTF-16 strings)\n"
                                          : " (Shift-JIS strings)\n";
  std::string out = "version: " + std::to_string(c.version) + form;
  out += "entities: " + std::to_string(c.entities.size()) + "\n";
  for (const auto& [name, count] : perClass)
    out += "  " + name + ": " + std::to_string(count) + "\n";
  out += "block definitions: " + std::to_string(c.blocks.size()) + " (" + std::to_string(members) +
         " member entities)\n";
  out += "images: " + std::to_string(c.images.size()) + "\n";
  out += "layers in use (group-layer: entities):";
  for (const auto& [name, count] : perLayer) out += " " + name + ":" + std::to_string(count);
  out += "\n";
  return out;
}

}  // namespace tesmar
