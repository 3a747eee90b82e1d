// Records of the JWW drawing: the common attribute, the entity kinds, block
// definitions and the insertion tree. Plain values; strings and lists are owned
// by the record. Field names and widths are those of the JWW file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmar {

// Entity kinds as stored in TEntJwwNo::EntType.
enum JwwKind : int32_t {
  kJwwLine = 1,
  kJwwArc = 2,
  kJwwPoint = 3,
  kJwwText = 4,
  kJwwDimension = 5,
  kJwwSolid = 6,
  kJwwBlockInsert = 7,
  kJwwBlockDef = 8,  // only as an attribute kind of the writer, never in an order list
};

// One entry of a drawing order: which list (EntType) and which index in it (EntNo).
struct TEntJwwNo {
  int32_t EntType = 0;
  int32_t EntNo = 0;
  bool operator==(const TEntJwwNo&) const = default;
};

// The attribute every entity record starts with.
struct TEntJwwAttr {
  uint32_t lGroup = 0;     // curve number shared by the pieces of one curve; 0 = none
  uint8_t nPenStyle = 0;   // line type; points: 1 plain, 100 with marker code
  uint16_t nPenColor = 0;  // 1..9 pens, 10 solid's own colour, 101..356 SXF colours
  uint16_t nPenWidth = 0;  // hundredths of a millimetre
  uint16_t nLayer = 0;     // 0..15 within the group
  uint16_t nGLayer = 0;    // 0..15
  uint16_t sFlg = 0;
  bool operator==(const TEntJwwAttr&) const = default;
};

struct TEntJwwLine {
  TEntJwwAttr att;
  double start_x = 0.0;
  double start_y = 0.0;
  double end_x = 0.0;
  double end_y = 0.0;
  bool operator==(const TEntJwwLine&) const = default;
};

// Arc, circle or elliptic arc. Angles in radians.
struct TEntJwwEnko {
  TEntJwwAttr att;
  double start_x = 0.0;  // centre
  double start_y = 0.0;
  double dHankei = 0.0;          // radius along the inclined axis
  double radKaishiKaku = 0.0;    // start angle
  double radEnkoKaku = 0.0;      // swept angle, negative for clockwise
  double radKatamukiKaku = 0.0;  // inclination of the axis of dHankei
  double dHenpeiRitsu = 0.0;     // other radius / dHankei
  uint32_t bZenEnFlg = 0;        // 1 = full circle or ellipse
  bool operator==(const TEntJwwEnko&) const = default;
};

struct TEntJwwTen {
  TEntJwwAttr att;
  double start_x = 0.0;
  double start_y = 0.0;
  uint32_t bKariten = 0;  // 1 = temporary (construction) point
  uint32_t nCode = 0;     // marker code -7..11 stored as its two's complement; 0 = none
  double radKaitenKaku = 0.0;
  double dBairitsu = 0.0;
  bool operator==(const TEntJwwTen&) const = default;
};

struct TEntJwwMoji {
  TEntJwwAttr att;
  double start_x = 0.0;
  double start_y = 0.0;
  double end_x = 0.0;
  double end_y = 0.0;
  uint32_t nMojiShu = 0;  // text type 1..10 (or 0) plus option multiples of 10000
  double dSizeX = 0.0;
  double dSizeY = 0.0;
  double dKankaku = 0.0;
  double degKakudo = 0.0;  // degrees
  std::u16string strFontName;
  std::u16string str;
  bool operator==(const TEntJwwMoji&) const = default;
};

struct TEntJwwSunpo {
  TEntJwwAttr att;
  TEntJwwLine Sen;
  TEntJwwMoji Moji;
  uint16_t bSxfMode = 0;  // non-zero: the six parts below are meaningful
  TEntJwwLine Ho1;
  TEntJwwLine Ho2;
  TEntJwwTen Te1;
  TEntJwwTen Te2;
  TEntJwwTen Kt1;
  TEntJwwTen Kt2;
  bool operator==(const TEntJwwSunpo&) const = default;
};

struct TEntJwwSolid {
  TEntJwwAttr att;
  double start_x = 0.0;
  double start_y = 0.0;
  double end_x = 0.0;
  double end_y = 0.0;
  double DPoint2_x = 0.0;
  double DPoint2_y = 0.0;
  double DPoint3_x = 0.0;
  double DPoint3_y = 0.0;
  uint32_t Color = 0;  // 0x00BBGGRR, used when att.nPenColor is 10
  bool operator==(const TEntJwwSolid&) const = default;
};

struct TEntJwwBlock {
  TEntJwwAttr att;
  double DPKijunTen_x = 0.0;
  double DPKijunTen_y = 0.0;
  double dBairitsuX = 0.0;
  double dBairitsuY = 0.0;
  double radKaitenKaku = 0.0;
  uint32_t nNumber = 0;  // nNumber of the inserted definition
  bool operator==(const TEntJwwBlock&) const = default;
};

// A block definition with its member entities in its own coordinates. The
// member counts (N, mLineN, ...) are the sizes of the lists.
struct TEntJwwBlockDef {
  TEntJwwAttr att;
  uint32_t nNumber = 0;
  uint32_t bRefferd = 0;
  uint32_t dtime = 0;
  std::u16string strName;
  std::vector<TEntJwwNo> mNo;
  std::vector<TEntJwwLine> mLine;
  std::vector<TEntJwwEnko> mEnko;
  std::vector<TEntJwwTen> mTen;
  std::vector<TEntJwwMoji> mMoji;
  std::vector<TEntJwwSunpo> mSunpo;
  std::vector<TEntJwwSolid> mSolid;
  std::vector<TEntJwwBlock> mBlock;
  bool ref_flag = false;  // reached by some insertion (MakeBlockTree)
  int32_t ref_no = -1;    // number among the reached definitions, -1 otherwise

  int32_t N() const { return static_cast<int32_t>(mNo.size()); }
  int32_t mLineN() const { return static_cast<int32_t>(mLine.size()); }
  int32_t mEnkoN() const { return static_cast<int32_t>(mEnko.size()); }
  int32_t mTenN() const { return static_cast<int32_t>(mTen.size()); }
  int32_t mMojiN() const { return static_cast<int32_t>(mMoji.size()); }
  int32_t mSunpoN() const { return static_cast<int32_t>(mSunpo.size()); }
  int32_t mSolidN() const { return static_cast<int32_t>(mSolid.size()); }
  int32_t mBlockN() const { return static_cast<int32_t>(mBlock.size()); }
};

// One node per insertion reached from the drawing. (x, y, r1..r4) maps a point
// (u, v) of the definition to (x + r1 u + r2 v, y + r3 u + r4 v).
struct TEntJwwBlockTree {
  TEntJwwAttr att;
  int32_t level = 0;
  int32_t parent = -1;
  uint32_t no = 0;      // nNumber of the inserted definition
  int32_t defno = -1;   // its index in EntBlockDef, -1 when none has that number
  std::u16string name;  // its strName
  double x = 0.0;
  double y = 0.0;
  double r1 = 1.0;
  double r2 = 0.0;
  double r3 = 0.0;
  double r4 = 1.0;
};

// An image file the document may bind into a version-700 file.
struct TBindImageType {
  std::u16string Fname;  // relative to BindImageFolder
  int32_t Fsize = 0;     // not used by the writer
  bool exf = false;      // writer's mark: embed this file
};

}  // namespace tesmar
