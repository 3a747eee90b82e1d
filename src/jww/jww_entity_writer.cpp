// Entity objects of the drawing and of the block definitions.
#include <unordered_map>
#include <vector>

#include "jww/jww_file_writer.h"
#include "jww/jww_write_rules.h"

namespace tesmar {

namespace {

constexpr uint8_t kMarkerPointStyle = 100;
constexpr uint16_t kSolidOwnColor = 10;
// Versions without dimension parts carry them as objects of their own, in this order.
constexpr JwwClass kDimensionPartClasses[] = {JwwClass::kSen, JwwClass::kSen, JwwClass::kTen,
                                              JwwClass::kTen, JwwClass::kTen, JwwClass::kTen};

JwwClass ClassOf(int32_t kind) {
  switch (kind) {
    case kJwwLine: return JwwClass::kSen;
    case kJwwArc: return JwwClass::kEnko;
    case kJwwPoint: return JwwClass::kTen;
    case kJwwText: return JwwClass::kMoji;
    case kJwwDimension: return JwwClass::kSunpou;
    case kJwwSolid: return JwwClass::kSolid;
    default: return JwwClass::kBlock;
  }
}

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

// The number of each definition in the file: the first definition with a
// number decides.
using BlockNumbers = std::unordered_map<uint32_t, uint32_t>;

BlockNumbers WrittenBlockNumbers(const TJwwData& d) {
  BlockNumbers numbers;
  for (const TEntJwwBlockDef& def : d.EntBlockDef)
    numbers.emplace(def.nNumber, def.ref_flag ? static_cast<uint32_t>(def.ref_no) : def.nNumber);
  return numbers;
}

// The objects that entries become for a file version, counted without writing them.
class EntityCounter {
 public:
  EntityCounter(const TJwwData& d, int32_t version)
      : splitsDimensions_(version < kJwwVersionSxf && d.Enthd.jwVer >= kJwwVersionSxf) {}

  // Versions without dimension parts carry them as objects of their own.
  bool SplitsParts(const TEntJwwSunpo& dim) const { return splitsDimensions_ && dim.bSxfMode != 0; }

  uint32_t CountObjects(const EntityLists& lists) const {
    uint32_t count = 0;
    for (const TEntJwwNo& e : lists.order) {
      if (!lists.IsWritten(e)) continue;
      ++count;
      if (e.EntType == kJwwDimension && SplitsParts(lists.dimensions[e.EntNo]))
        count += std::size(kDimensionPartClasses);
    }
    return count;
  }

 private:
  bool splitsDimensions_;
};

class EntityWriter {
 public:
  EntityWriter(JwwArchiveWriter& out, const TJwwData& d, const BlockNumbers& numbers)
      : out_(out),
        s_(out.sink()),
        d_(d),
        version_(out.version()),
        counter_(d, version_),
        numbers_(numbers) {}

  void WriteList(const EntityLists& lists) {
    out_.PutCount(counter_.CountObjects(lists));
    for (const TEntJwwNo& e : lists.order)
      if (lists.IsWritten(e)) WriteObject(lists, e);
  }

  void WriteDefinition(const TEntJwwBlockDef& def) {
    out_.BeginObject(JwwClass::kList);
    {
      Record r(s_);
      PutAttr(r, def.att, kJwwBlockDef);
      r.PutU32(BlockNumber(def.nNumber));
      r.PutU32(def.bRefferd);
      r.PutU32(def.dtime);
    }
    out_.PutString(CleanText(def.strName));
    const EntityLists members = MemberLists(def);
    out_.PutCount(counter_.CountObjects(members));
    out_.EndObject();
    for (const TEntJwwNo& e : members.order)
      if (members.IsWritten(e)) WriteObject(members, e);
  }

 private:
  uint32_t BlockNumber(uint32_t nNumber) const {
    const auto found = numbers_.find(nNumber);
    return found == numbers_.end() ? 0 : found->second;
  }

  // The fixed-size fields of an entity go into one record each (at most 90 bytes).
  using Record = ByteSink::Record;

  void PutAttr(Record& r, const TEntJwwAttr& stored, int32_t kind) {
    const TEntJwwAttr att = ValidatedAttr(stored, kind, version_);
    r.PutU32(att.lGroup);
    r.PutU8(att.nPenStyle);
    r.PutU16(att.nPenColor);
    if (version_ >= kJwwVersionPenWidth) r.PutU16(att.nPenWidth);
    r.PutU16(att.nLayer);
    r.PutU16(att.nGLayer);
    r.PutU16(att.sFlg);
  }

  void PutLine(const TEntJwwLine& e) {
    Record r(s_);
    PutAttr(r, e.att, kJwwLine);
    for (double v : {e.start_x, e.start_y, e.end_x, e.end_y}) r.PutF64(v);
  }

  void PutArc(const TEntJwwEnko& e) {
    Record r(s_);
    PutAttr(r, e.att, kJwwArc);
    for (double v : {e.start_x, e.start_y, e.dHankei, e.radKaishiKaku, e.radEnkoKaku,
                     e.radKatamukiKaku, e.dHenpeiRitsu})
      r.PutF64(v);
    r.PutU32(e.bZenEnFlg);
  }

  void PutPoint(const TEntJwwTen& e, bool asTemporary = false) {
    Record r(s_);
    PutAttr(r, e.att, kJwwPoint);
    r.PutF64(e.start_x);
    r.PutF64(e.start_y);
    r.PutU32(asTemporary ? 1 : e.bKariten);
    if (e.att.nPenStyle == kMarkerPointStyle) {
      r.PutU32(e.nCode);
      r.PutF64(e.radKaitenKaku);
      r.PutF64(e.dBairitsu);
    }
  }

  // isEntity: a "CDataMoji" object, whose text takes the image options.
  void PutText(const TEntJwwMoji& e, bool isEntity) {
    {
      Record r(s_);
      PutAttr(r, e.att, kJwwText);
      for (double v : {e.start_x, e.start_y, e.end_x, e.end_y}) r.PutF64(v);
      r.PutU32(e.nMojiShu);
      r.PutF64(ClampTextSize(e.dSizeX));
      r.PutF64(ClampTextSize(e.dSizeY));
      r.PutF64(e.dKankaku);
      r.PutF64(e.degKakudo);
    }
    out_.PutString(CleanText(e.strFontName));
    std::u16string text = CleanText(e.str);
    if (isEntity) text = ApplyImageTextOptions(std::move(text), d_.FileOutOpt);
    out_.PutString(text);
  }

  void PutDimension(const TEntJwwSunpo& e) {
    {
      Record r(s_);
      PutAttr(r, e.att, kJwwDimension);
    }
    PutLine(e.Sen);
    PutText(e.Moji, /*isEntity=*/false);
    if (version_ < kJwwVersionSxf) return;
    s_.PutU16(e.bSxfMode);
    PutLine(e.Ho1);
    PutLine(e.Ho2);
    for (const TEntJwwTen* part : {&e.Te1, &e.Te2, &e.Kt1, &e.Kt2}) PutPoint(*part);
  }

  // The objects of kDimensionPartClasses.
  void PutDimensionPartsAsObjects(const TEntJwwSunpo& e) {
    for (const TEntJwwLine* line : {&e.Ho1, &e.Ho2})
      Object(JwwClass::kSen, [&] { PutLine(*line); });
    for (const TEntJwwTen* point : {&e.Te1, &e.Te2, &e.Kt1, &e.Kt2})
      Object(JwwClass::kTen,
             [&] { PutPoint(*point, /*asTemporary=*/point == &e.Kt1 || point == &e.Kt2); });
  }

  void PutSolid(const TEntJwwSolid& e) {
    Record r(s_);
    PutAttr(r, e.att, kJwwSolid);
    for (double v : {e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x,
                     e.DPoint3_y})
      r.PutF64(v);
    if (e.att.nPenColor == kSolidOwnColor) r.PutU32(e.Color);
  }

  void PutInsertion(const TEntJwwBlock& e) {
    Record r(s_);
    PutAttr(r, e.att, kJwwBlockInsert);
    for (double v : {e.DPKijunTen_x, e.DPKijunTen_y, e.dBairitsuX, e.dBairitsuY, e.radKaitenKaku})
      r.PutF64(v);
    r.PutU32(BlockNumber(e.nNumber));
  }

  // An entry that IsWritten: its object, then any parts of its own.
  void WriteObject(const EntityLists& lists, const TEntJwwNo& e) {
    Object(ClassOf(e.EntType), [&] { PutData(lists, e); });
    if (e.EntType == kJwwDimension && counter_.SplitsParts(lists.dimensions[e.EntNo]))
      PutDimensionPartsAsObjects(lists.dimensions[e.EntNo]);
  }

  void PutData(const EntityLists& lists, const TEntJwwNo& e) {
    const size_t i = static_cast<size_t>(e.EntNo);
    switch (e.EntType) {
      case kJwwLine: return PutLine(lists.lines[i]);
      case kJwwArc: return PutArc(lists.arcs[i]);
      case kJwwPoint: return PutPoint(lists.points[i]);
      case kJwwText: return PutText(lists.texts[i], true);
      case kJwwDimension: return PutDimension(lists.dimensions[i]);
      case kJwwSolid: return PutSolid(lists.solids[i]);
      default: return PutInsertion(lists.blocks[i]);
    }
  }

  template <class Put>
  void Object(JwwClass c, Put put) {
    out_.BeginObject(c);
    put();
    out_.EndObject();
  }

  JwwArchiveWriter& out_;
  ByteSink& s_;
  const TJwwData& d_;
  int32_t version_;
  EntityCounter counter_;
  const BlockNumbers& numbers_;
};

using Definitions = std::vector<const TEntJwwBlockDef*>;

// The definitions written: those an insertion reaches. Their count is
// EntBlockNum whenever MakeBlockTree ran after the last builder call.
Definitions WrittenDefinitions(const TJwwData& d) {
  Definitions written;
  for (const TEntJwwBlockDef& def : d.EntBlockDef)
    if (def.ref_flag) written.push_back(&def);
  return written;
}

}  // namespace

void WriteJwwDrawing(JwwArchiveWriter& out, const TJwwData& d) {
  const Definitions written = WrittenDefinitions(d);
  const BlockNumbers numbers = WrittenBlockNumbers(d);
  out.ResetObjects();
  EntityWriter writer(out, d, numbers);
  writer.WriteList(DrawingLists(d));
  out.PutCount(static_cast<uint32_t>(written.size()));
  for (const TEntJwwBlockDef* def : written) writer.WriteDefinition(*def);
}

}  // namespace tesmar
