// Reading entity objects and block definitions.
#include "jww/jww_reader_parts.h"

namespace tesmar {

namespace {

constexpr uint8_t kMarkerPointStyle = 100;
constexpr uint16_t kSolidOwnColor = 10;

class EntityReader {
 public:
  explicit EntityReader(JwwArchiveReader& r) : r_(r), in_(r.in()) {}

  // One entity object; false (with the cursor failed) for anything else.
  bool Entity(std::vector<JwwReadEntity>& out) {
    const size_t offset = in_.offset();
    const std::string name = r_.ClassTag();
    if (!in_.ok()) return false;
    JwwReadEntity entity{name, offset, TEntJwwLine{}};
    if (name == "CDataSen")
      entity.record = Line();
    else if (name == "CDataEnko")
      entity.record = Arc();
    else if (name == "CDataTen")
      entity.record = Point();
    else if (name == "CDataMoji")
      entity.record = Text();
    else if (name == "CDataSunpou")
      entity.record = Dimension();
    else if (name == "CDataSolid")
      entity.record = Solid();
    else if (name == "CDataBlock")
      entity.record = Insertion();
    else
      in_.Fail("\"" + name + "\" where an entity object belongs");
    if (!in_.ok()) return false;
    out.push_back(std::move(entity));
    return true;
  }

  bool Definition(std::vector<JwwReadBlockDef>& out) {
    JwwReadBlockDef def;
    def.offset = in_.offset();
    const std::string name = r_.ClassTag();
    if (in_.ok() && name != "CDataList")
      in_.Fail("\"" + name + "\" where a block definition belongs");
    def.att = Attr();
    def.nNumber = in_.U32();
    def.bRefferd = in_.U32();
    def.dtime = in_.U32();
    def.strName = r_.String();
    const uint32_t members = r_.Count();
    for (uint32_t i = 0; i < members && in_.ok(); ++i) Entity(def.entities);
    if (!in_.ok()) return false;
    out.push_back(std::move(def));
    return true;
  }

 private:
  TEntJwwAttr Attr() {
    TEntJwwAttr a;
    a.lGroup = in_.U32();
    a.nPenStyle = in_.U8();
    a.nPenColor = in_.U16();
    if (r_.version() >= 351) a.nPenWidth = in_.U16();
    a.nLayer = in_.U16();
    a.nGLayer = in_.U16();
    a.sFlg = in_.U16();
    return a;
  }

  TEntJwwLine Line() {
    TEntJwwLine e;
    e.att = Attr();
    e.start_x = in_.F64();
    e.start_y = in_.F64();
    e.end_x = in_.F64();
    e.end_y = in_.F64();
    return e;
  }

  TEntJwwEnko Arc() {
    TEntJwwEnko e;
    e.att = Attr();
    e.start_x = in_.F64();
    e.start_y = in_.F64();
    e.dHankei = in_.F64();
    e.radKaishiKaku = in_.F64();
    e.radEnkoKaku = in_.F64();
    e.radKatamukiKaku = in_.F64();
    e.dHenpeiRitsu = in_.F64();
    e.bZenEnFlg = in_.U32();
    return e;
  }

  TEntJwwTen Point() {
    TEntJwwTen e;
    e.att = Attr();
    e.start_x = in_.F64();
    e.start_y = in_.F64();
    e.bKariten = in_.U32();
    if (e.att.nPenStyle == kMarkerPointStyle) {
      e.nCode = in_.U32();
      e.radKaitenKaku = in_.F64();
      e.dBairitsu = in_.F64();
    }
    return e;
  }

  TEntJwwMoji Text() {
    TEntJwwMoji e;
    e.att = Attr();
    e.start_x = in_.F64();
    e.start_y = in_.F64();
    e.end_x = in_.F64();
    e.end_y = in_.F64();
    e.nMojiShu = in_.U32();
    e.dSizeX = in_.F64();
    e.dSizeY = in_.F64();
    e.dKankaku = in_.F64();
    e.degKakudo = in_.F64();
    e.strFontName = r_.String();
    e.str = r_.String();
    return e;
  }

  TEntJwwSunpo Dimension() {
    TEntJwwSunpo e;
    e.att = Attr();
    e.Sen = Line();
    e.Moji = Text();
    if (r_.version() < 420) return e;
    e.bSxfMode = in_.U16();
    e.Ho1 = Line();
    e.Ho2 = Line();
    e.Te1 = Point();
    e.Te2 = Point();
    e.Kt1 = Point();
    e.Kt2 = Point();
    return e;
  }

  TEntJwwSolid Solid() {
    TEntJwwSolid e;
    e.att = Attr();
    for (double* v : {&e.start_x, &e.start_y, &e.end_x, &e.end_y, &e.DPoint2_x, &e.DPoint2_y,
                      &e.DPoint3_x, &e.DPoint3_y})
      *v = in_.F64();
    if (e.att.nPenColor == kSolidOwnColor) e.Color = in_.U32();
    return e;
  }

  TEntJwwBlock Insertion() {
    TEntJwwBlock e;
    e.att = Attr();
    e.DPKijunTen_x = in_.F64();
    e.DPKijunTen_y = in_.F64();
    e.dBairitsuX = in_.F64();
    e.dBairitsuY = in_.F64();
    e.radKaitenKaku = in_.F64();
    e.nNumber = in_.U32();
    return e;
  }

  JwwArchiveReader& r_;
  ReadCursor& in_;
};

}  // namespace

void ReadJwwEntityList(JwwArchiveReader& in, std::vector<JwwReadEntity>& out) {
  in.ResetObjects();
  const uint32_t count = in.Count();
  EntityReader reader(in);
  for (uint32_t i = 0; i < count && reader.Entity(out); ++i) {
  }
}

void ReadJwwBlockDefinitions(JwwArchiveReader& in, std::vector<JwwReadBlockDef>& out) {
  const uint32_t count = in.Count();
  EntityReader reader(in);
  for (uint32_t i = 0; i < count && reader.Definition(out); ++i) {
  }
}

}  // namespace tesmar
