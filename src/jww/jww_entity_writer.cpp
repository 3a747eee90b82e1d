// Entity objects of the drawing and of the block definitions.
#include <unordered_map>

#include "jww/jww_file_writer.h"
#include "jww/jww_write_rules.h"

namespace tesmar {

namespace {

constexpr uint8_t kMarkerPointStyle = 100;
constexpr uint16_t kSolidOwnColor = 10;
constexpr int kDimensionPartObjects = 6;

// One order list with the lists it indexes: the drawing's or a definition's.
struct EntityLists {
  const std::vector<TEntJwwNo>& order;
  const std::vector<TEntJwwLine>& lines;
  const std::vector<TEntJwwEnko>& arcs;
  const std::vector<TEntJwwTen>& points;
  const std::vector<TEntJwwMoji>& texts;
  const std::vector<TEntJwwSunpo>& dimensions;
  const std::vector<TEntJwwSolid>& solids;
  const std::vector<TEntJwwBlock>& blocks;

  size_t CountOf(int32_t kind) const {
    switch (kind) {
      case kJwwLine: return lines.size();
      case kJwwArc: return arcs.size();
      case kJwwPoint: return points.size();
      case kJwwText: return texts.size();
      case kJwwDimension: return dimensions.size();
      case kJwwSolid: return solids.size();
      case kJwwBlockInsert: return blocks.size();
      default: return 0;
    }
  }
  // Entries of another kind, or past the end of their list, are not written.
  bool IsWritten(const TEntJwwNo& e) const {
    return e.EntNo >= 0 && static_cast<size_t>(e.EntNo) < CountOf(e.EntType);
  }
};

EntityLists DrawingLists(const TJwwData& d) {
  return {d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, d.EntBlock};
}

EntityLists MemberLists(const TEntJwwBlockDef& def) {
  return {def.mNo, def.mLine, def.mEnko, def.mTen, def.mMoji, def.mSunpo, def.mSolid, def.mBlock};
}

class EntityWriter {
 public:
  EntityWriter(JwwArchiveWriter& out, const TJwwData& d)
      : out_(out),
        s_(out.sink()),
        d_(d),
        version_(out.version()),
        splitsDimensions_(version_ < kJwwVersionSxf && d.Enthd.jwVer >= kJwwVersionSxf) {
    for (const TEntJwwBlockDef& def : d.EntBlockDef)
      writtenNumber_.emplace(def.nNumber,
                             def.ref_flag ? static_cast<uint32_t>(def.ref_no) : def.nNumber);
  }

  uint32_t CountObjects(const EntityLists& lists) const {
    uint32_t count = 0;
    for (const TEntJwwNo& e : lists.order) {
      if (!lists.IsWritten(e)) continue;
      ++count;
      if (e.EntType == kJwwDimension && SplitsParts(lists.dimensions[e.EntNo]))
        count += kDimensionPartObjects;
    }
    return count;
  }

  void WriteList(const EntityLists& lists) {
    out_.PutCount(CountObjects(lists));
    for (const TEntJwwNo& e : lists.order)
      if (lists.IsWritten(e)) WriteObject(lists, e);
  }

  void WriteDefinition(const TEntJwwBlockDef& def) {
    out_.BeginObject(JwwClass::kList);
    PutAttr(def.att, kJwwBlockDef);
    s_.PutU32(BlockNumber(def.nNumber));
    s_.PutU32(def.bRefferd);
    s_.PutU32(def.dtime);
    out_.PutString(CleanText(def.strName));
    const EntityLists members = MemberLists(def);
    out_.PutCount(CountObjects(members));
    out_.EndObject();
    for (const TEntJwwNo& e : members.order)
      if (members.IsWritten(e)) WriteObject(members, e);
  }

 private:
  // Versions without dimension parts carry them as objects of their own.
  bool SplitsParts(const TEntJwwSunpo& dim) const { return splitsDimensions_ && dim.bSxfMode != 0; }

  // The number of a definition in the file: the first definition with that number decides.
  uint32_t BlockNumber(uint32_t nNumber) const {
    const auto found = writtenNumber_.find(nNumber);
    return found == writtenNumber_.end() ? 0 : found->second;
  }

  void PutAttr(const TEntJwwAttr& stored, int32_t kind) {
    const TEntJwwAttr att = ValidatedAttr(stored, kind, version_);
    s_.PutU32(att.lGroup);
    s_.PutU8(att.nPenStyle);
    s_.PutU16(att.nPenColor);
    if (version_ >= kJwwVersionPenWidth) s_.PutU16(att.nPenWidth);
    s_.PutU16(att.nLayer);
    s_.PutU16(att.nGLayer);
    s_.PutU16(att.sFlg);
  }

  void PutLine(const TEntJwwLine& e) {
    PutAttr(e.att, kJwwLine);
    for (double v : {e.start_x, e.start_y, e.end_x, e.end_y}) s_.PutF64(v);
  }

  void PutArc(const TEntJwwEnko& e) {
    PutAttr(e.att, kJwwArc);
    for (double v : {e.start_x, e.start_y, e.dHankei, e.radKaishiKaku, e.radEnkoKaku,
                     e.radKatamukiKaku, e.dHenpeiRitsu})
      s_.PutF64(v);
    s_.PutU32(e.bZenEnFlg);
  }

  void PutPoint(const TEntJwwTen& e, bool asTemporary = false) {
    PutAttr(e.att, kJwwPoint);
    s_.PutF64(e.start_x);
    s_.PutF64(e.start_y);
    s_.PutU32(asTemporary ? 1 : e.bKariten);
    if (e.att.nPenStyle == kMarkerPointStyle) {
      s_.PutU32(e.nCode);
      s_.PutF64(e.radKaitenKaku);
      s_.PutF64(e.dBairitsu);
    }
  }

  // isEntity: a "CDataMoji" object, whose text takes the image options.
  void PutText(const TEntJwwMoji& e, bool isEntity) {
    PutAttr(e.att, kJwwText);
    for (double v : {e.start_x, e.start_y, e.end_x, e.end_y}) s_.PutF64(v);
    s_.PutU32(e.nMojiShu);
    s_.PutF64(ClampTextSize(e.dSizeX));
    s_.PutF64(ClampTextSize(e.dSizeY));
    s_.PutF64(e.dKankaku);
    s_.PutF64(e.degKakudo);
    out_.PutString(CleanText(e.strFontName));
    std::u16string text = CleanText(e.str);
    if (isEntity) text = ApplyImageTextOptions(std::move(text), d_.FileOutOpt);
    out_.PutString(text);
  }

  void PutDimension(const TEntJwwSunpo& e) {
    PutAttr(e.att, kJwwDimension);
    PutLine(e.Sen);
    PutText(e.Moji, /*isEntity=*/false);
    if (version_ < kJwwVersionSxf) return;
    s_.PutU16(e.bSxfMode);
    PutLine(e.Ho1);
    PutLine(e.Ho2);
    for (const TEntJwwTen* part : {&e.Te1, &e.Te2, &e.Kt1, &e.Kt2}) PutPoint(*part);
  }

  void PutDimensionPartsAsObjects(const TEntJwwSunpo& e) {
    for (const TEntJwwLine* line : {&e.Ho1, &e.Ho2}) {
      out_.BeginObject(JwwClass::kSen);
      PutLine(*line);
      out_.EndObject();
    }
    for (const TEntJwwTen* point : {&e.Te1, &e.Te2, &e.Kt1, &e.Kt2}) {
      out_.BeginObject(JwwClass::kTen);
      PutPoint(*point, /*asTemporary=*/point == &e.Kt1 || point == &e.Kt2);
      out_.EndObject();
    }
  }

  void PutSolid(const TEntJwwSolid& e) {
    PutAttr(e.att, kJwwSolid);
    for (double v : {e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x,
                     e.DPoint3_y})
      s_.PutF64(v);
    if (e.att.nPenColor == kSolidOwnColor) s_.PutU32(e.Color);
  }

  void PutInsertion(const TEntJwwBlock& e) {
    PutAttr(e.att, kJwwBlockInsert);
    for (double v : {e.DPKijunTen_x, e.DPKijunTen_y, e.dBairitsuX, e.dBairitsuY, e.radKaitenKaku})
      s_.PutF64(v);
    s_.PutU32(BlockNumber(e.nNumber));
  }

  void WriteObject(const EntityLists& lists, const TEntJwwNo& e) {
    const size_t i = static_cast<size_t>(e.EntNo);
    switch (e.EntType) {
      case kJwwLine: Object(JwwClass::kSen, [&] { PutLine(lists.lines[i]); }); break;
      case kJwwArc: Object(JwwClass::kEnko, [&] { PutArc(lists.arcs[i]); }); break;
      case kJwwPoint: Object(JwwClass::kTen, [&] { PutPoint(lists.points[i]); }); break;
      case kJwwText: Object(JwwClass::kMoji, [&] { PutText(lists.texts[i], true); }); break;
      case kJwwDimension:
        Object(JwwClass::kSunpou, [&] { PutDimension(lists.dimensions[i]); });
        if (SplitsParts(lists.dimensions[i])) PutDimensionPartsAsObjects(lists.dimensions[i]);
        break;
      case kJwwSolid: Object(JwwClass::kSolid, [&] { PutSolid(lists.solids[i]); }); break;
      case kJwwBlockInsert: Object(JwwClass::kBlock, [&] { PutInsertion(lists.blocks[i]); }); break;
      default: break;
    }
  }

  template <class PutData>
  void Object(JwwClass c, PutData putData) {
    out_.BeginObject(c);
    putData();
    out_.EndObject();
  }

  JwwArchiveWriter& out_;
  ByteSink& s_;
  const TJwwData& d_;
  int32_t version_;
  bool splitsDimensions_;
  std::unordered_map<uint32_t, uint32_t> writtenNumber_;
};

}  // namespace

void WriteJwwEntities(JwwArchiveWriter& out, const TJwwData& d) {
  out.ResetObjects();
  EntityWriter(out, d).WriteList(DrawingLists(d));
}

void WriteJwwBlockDefinitions(JwwArchiveWriter& out, const TJwwData& d) {
  // The count written is the number of definitions that follow, which is
  // EntBlockNum whenever MakeBlockTree ran after the last builder call.
  uint32_t referenced = 0;
  for (const TEntJwwBlockDef& def : d.EntBlockDef) referenced += def.ref_flag ? 1 : 0;
  out.PutCount(referenced);
  EntityWriter writer(out, d);
  for (const TEntJwwBlockDef& def : d.EntBlockDef)
    if (def.ref_flag) writer.WriteDefinition(def);
}

}  // namespace tesmar
