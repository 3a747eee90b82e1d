#include "sxf/sxf_json.h"

#include <array>
#include <utility>
#include <variant>

#include "common/json_writer.h"
#include "sxf/sxf_record_fields.h"

namespace tesmar {

namespace {

void WriteValue(JsonWriter& w, int32_t v) { w.Int(v); }
void WriteValue(JsonWriter& w, double v) { w.Double(v); }
void WriteValue(JsonWriter& w, const std::u16string& v) { w.String(v); }

template <class Sequence>
void WriteSequence(JsonWriter& w, const Sequence& values) {
  w.BeginArray(/*isInline=*/true);
  for (const auto& v : values) WriteValue(w, v);
  w.EndArray();
}
void WriteValue(JsonWriter& w, const std::vector<double>& v) { WriteSequence(w, v); }
void WriteValue(JsonWriter& w, const std::vector<int32_t>& v) { WriteSequence(w, v); }
template <class T, std::size_t N>
void WriteValue(JsonWriter& w, const std::array<T, N>& v) {
  WriteSequence(w, v);
}

void Field(JsonWriter& w, const char* key, int64_t v) {
  w.Key(key);
  w.Int(v);
}
void Field(JsonWriter& w, const char* key, int32_t v) { Field(w, key, int64_t{v}); }
void Field(JsonWriter& w, const char* key, double v) {
  w.Key(key);
  w.Double(v);
}
void Field(JsonWriter& w, const char* key, bool v) {
  w.Key(key);
  w.Bool(v);
}
void Field(JsonWriter& w, const char* key, std::u16string_view v) {
  w.Key(key);
  w.String(v);
}

template <class R>
void WriteRecord(JsonWriter& w, const TSXFDataEntField& order, const R& rec) {
  w.BeginObject(/*isInline=*/true);
  w.Key("etp");
  w.Int(order.etp);
  w.Key("eno");
  w.Int(order.eno);
  for (const SxfField<R>& field : SxfRecordFields<R>::kFields) {
    w.Key(field.name);
    std::visit([&](auto member) { WriteValue(w, rec.*member); }, field.member);
  }
  w.EndObject();
}

// Writes entity `order` of a block definition or composite curve.
template <int Etp, class Container>
void WriteEntityOf(JsonWriter& w, const Container& c, const TSXFDataEntField& order) {
  if constexpr (Etp >= 1 && (std::is_same_v<Container, TSXFDataBlockDefField> || IsCurveMemberType(Etp))) {
    const auto& list = EntityList<Etp>(c);
    if (order.eno >= 0 && static_cast<std::size_t>(order.eno) < list.size()) {
      WriteRecord(w, order, list[order.eno]);
      return;
    }
  }
  // An entry that points nowhere would break the model's invariant; show it.
  w.BeginObject(/*isInline=*/true);
  w.Key("etp");
  w.Int(order.etp);
  w.Key("eno");
  w.Int(order.eno);
  w.Key("missing");
  w.Bool(true);
  w.EndObject();
}

template <class Container>
using EntityWriter = void (*)(JsonWriter&, const Container&, const TSXFDataEntField&);

template <class Container, int... Index>
constexpr auto MakeEntityWriters(std::integer_sequence<int, Index...>) {
  return std::array<EntityWriter<Container>, sizeof...(Index)>{
      &WriteEntityOf<Index + 1, Container>...};
}

template <class Container>
void WriteEntities(JsonWriter& w, const Container& c) {
  static constexpr auto kWriters =
      MakeEntityWriters<Container>(std::make_integer_sequence<int, kSxfEntityTypeCount>{});
  w.Key("entities");
  w.BeginArray();
  for (const TSXFDataEntField& order : c.eNo) {
    if (order.etp >= 1 && order.etp <= kSxfEntityTypeCount) {
      kWriters[order.etp - 1](w, c, order);
    } else {
      WriteEntityOf<0, Container>(w, c, order);
    }
  }
  w.EndArray();
}

void WriteTexts(JsonWriter& w, const char* key, const std::vector<std::u16string>& texts) {
  w.Key(key);
  w.BeginArray(/*isInline=*/true);
  for (const std::u16string& t : texts) w.String(t);
  w.EndArray();
}

void WriteHeader(JsonWriter& w, const TSXFmodel& m) {
  w.Key("header");
  w.BeginObject();
  Field(w, "FSize", m.FSize);
  Field(w, "CRcode", m.CRcode);
  Field(w, "bufferN", static_cast<int64_t>(m.buffer.size()));
  Field(w, "HeaderInfoStart", m.HeaderInfoStart);
  Field(w, "HeaderInfoEnd", m.HeaderInfoEnd);
  Field(w, "DataStart", m.DataStart);
  Field(w, "DataEnd", m.DataEnd);
  const TSXFHeaderInfoField& h = m.HeaderInfo;
  w.Key("Dsc");
  w.BeginObject(/*isInline=*/true);
  WriteTexts(w, "txt", h.Dsc.txt);
  Field(w, "ver", h.Dsc.ver);
  w.EndObject();
  w.Key("Nam");
  w.BeginObject(/*isInline=*/true);
  Field(w, "name", h.Nam.name);
  Field(w, "date", h.Nam.date);
  WriteTexts(w, "txt1", h.Nam.txt1);
  WriteTexts(w, "txt2", h.Nam.txt2);
  Field(w, "api", h.Nam.api);
  Field(w, "app", h.Nam.app);
  Field(w, "txt3", h.Nam.txt3);
  w.EndObject();
  w.Key("Scm");
  w.BeginObject(/*isInline=*/true);
  WriteTexts(w, "txt", h.Scm.txt);
  w.EndObject();
  w.EndObject();
}

template <class Entry, class WriteFields>
void WriteTable(JsonWriter& w, const char* key, const std::vector<Entry>& table,
                WriteFields writeFields) {
  w.Key(key);
  w.BeginArray();
  for (const Entry& entry : table) {
    w.BeginObject(/*isInline=*/true);
    writeFields(entry);
    w.EndObject();
  }
  w.EndArray();
}

void WriteTables(JsonWriter& w, const TSXFDataTableField& t) {
  w.Key("tables");
  w.BeginObject();
  WriteTable(w, "layers", t.Layer, [&](const TSXFDataLayerField& e) {
    Field(w, "nam", e.nam);
    Field(w, "dsp", e.dsp);
  });
  WriteTable(w, "colors", t.Color, [&](const TSXFDataColorField& e) {
    Field(w, "nam", e.nam);
    Field(w, "val", e.val);
    Field(w, "r", e.r);
    Field(w, "g", e.g);
    Field(w, "b", e.b);
    Field(w, "ff", e.ff);
  });
  WriteTable(w, "ltypes", t.Ltype, [&](const TSXFDataLtypeField& e) {
    Field(w, "nam", e.nam);
    Field(w, "seg", e.seg);
    w.Key("pit");
    WriteValue(w, e.pit);
    Field(w, "ff", e.ff);
  });
  WriteTable(w, "widths", t.Width, [&](const TSXFDataWidthField& e) {
    Field(w, "val", e.val);
    Field(w, "ff", e.ff);
  });
  WriteTable(w, "fonts", t.Font, [&](const std::u16string& e) { Field(w, "nam", e); });
  w.EndObject();
}

void WriteBlocks(JsonWriter& w, const std::vector<TSXFDataBlockDefField>& blocks) {
  w.Key("blocks");
  w.BeginArray();
  for (const TSXFDataBlockDefField& block : blocks) {
    w.BeginObject();
    Field(w, "nam", block.nam);
    Field(w, "flg", block.flg);
    WriteEntities(w, block);
    w.EndObject();
  }
  w.EndArray();
}

void WriteCurves(JsonWriter& w, const std::vector<TSXFDataCurveDefField>& curves) {
  w.Key("curves");
  w.BeginArray();
  for (const TSXFDataCurveDefField& curve : curves) {
    w.BeginObject();
    Field(w, "col", curve.col);
    Field(w, "ltp", curve.ltp);
    Field(w, "wid", curve.wid);
    Field(w, "dsp", curve.dsp);
    WriteEntities(w, curve);
    w.EndObject();
  }
  w.EndArray();
}

void WriteSheet(JsonWriter& w, const TSXFmodel& m) {
  w.Key("sheet");
  w.BeginObject();
  Field(w, "PaperName", m.PaperName);
  Field(w, "PaperType", m.PaperType);
  Field(w, "PaperDir", m.PaperDir);
  Field(w, "PaperX", m.PaperX);
  Field(w, "PaperY", m.PaperY);
  Field(w, "PaperFlag", m.PaperFlag);
  w.EndObject();
}

}  // namespace

std::string SxfModelToJson(const TSXFmodel& model) {
  JsonWriter w;
  w.BeginObject();
  WriteHeader(w, model);
  WriteTables(w, model.DataTable);
  WriteBlocks(w, model.EntBlkDef);
  WriteCurves(w, model.EntCrvDef);
  WriteSheet(w, model);
  w.EndObject();
  return w.str();
}

}  // namespace tesmar
