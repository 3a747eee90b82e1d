#include "sxf/sxf_json.h"

#include <array>
#include <utility>
#include <variant>

#include "sxf/sxf_json_writer.h"
#include "sxf/sxf_record_fields.h"

namespace tesmar {

namespace {

void WriteValue(JsonWriter& w, int32_t v) { w.Int(v); }
void WriteValue(JsonWriter& w, double v) { w.Real(v); }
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

constexpr bool IsCurveMemberType(int etp) {
  return etp == kEtpPolyline || etp == kEtpArc || etp == kEtpElliArc || etp == kEtpSpline ||
         etp == kEtpClothoid;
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
  w.Key("FSize"), w.Int(m.FSize);
  w.Key("CRcode"), w.String(m.CRcode);
  w.Key("bufferN"), w.Int(static_cast<int64_t>(m.buffer.size()));
  w.Key("HeaderInfoStart"), w.Int(m.HeaderInfoStart);
  w.Key("HeaderInfoEnd"), w.Int(m.HeaderInfoEnd);
  w.Key("DataStart"), w.Int(m.DataStart);
  w.Key("DataEnd"), w.Int(m.DataEnd);
  const TSXFHeaderInfoField& h = m.HeaderInfo;
  w.Key("Dsc");
  w.BeginObject(/*isInline=*/true);
  WriteTexts(w, "txt", h.Dsc.txt);
  w.Key("ver"), w.String(h.Dsc.ver);
  w.EndObject();
  w.Key("Nam");
  w.BeginObject(/*isInline=*/true);
  w.Key("name"), w.String(h.Nam.name);
  w.Key("date"), w.String(h.Nam.date);
  WriteTexts(w, "txt1", h.Nam.txt1);
  WriteTexts(w, "txt2", h.Nam.txt2);
  w.Key("api"), w.String(h.Nam.api);
  w.Key("app"), w.String(h.Nam.app);
  w.Key("txt3"), w.String(h.Nam.txt3);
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
    w.Key("nam"), w.String(e.nam);
    w.Key("dsp"), w.Int(e.dsp);
  });
  WriteTable(w, "colors", t.Color, [&](const TSXFDataColorField& e) {
    w.Key("nam"), w.String(e.nam);
    w.Key("val"), w.Int(e.val);
    w.Key("r"), w.Int(e.r);
    w.Key("g"), w.Int(e.g);
    w.Key("b"), w.Int(e.b);
    w.Key("ff"), w.Bool(e.ff);
  });
  WriteTable(w, "ltypes", t.Ltype, [&](const TSXFDataLtypeField& e) {
    w.Key("nam"), w.String(e.nam);
    w.Key("seg"), w.Int(e.seg);
    w.Key("pit"), WriteValue(w, e.pit);
    w.Key("ff"), w.Bool(e.ff);
  });
  WriteTable(w, "widths", t.Width, [&](const TSXFDataWidthField& e) {
    w.Key("val"), w.Real(e.val);
    w.Key("ff"), w.Bool(e.ff);
  });
  WriteTable(w, "fonts", t.Font, [&](const std::u16string& e) { w.Key("nam"), w.String(e); });
  w.EndObject();
}

void WriteBlocks(JsonWriter& w, const std::vector<TSXFDataBlockDefField>& blocks) {
  w.Key("blocks");
  w.BeginArray();
  for (const TSXFDataBlockDefField& block : blocks) {
    w.BeginObject();
    w.Key("nam"), w.String(block.nam);
    w.Key("flg"), w.Int(block.flg);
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
    w.Key("col"), w.Int(curve.col);
    w.Key("ltp"), w.Int(curve.ltp);
    w.Key("wid"), w.Int(curve.wid);
    w.Key("dsp"), w.Int(curve.dsp);
    WriteEntities(w, curve);
    w.EndObject();
  }
  w.EndArray();
}

void WriteSheet(JsonWriter& w, const TSXFmodel& m) {
  w.Key("sheet");
  w.BeginObject();
  w.Key("PaperName"), w.String(m.PaperName);
  w.Key("PaperType"), w.Int(m.PaperType);
  w.Key("PaperDir"), w.Int(m.PaperDir);
  w.Key("PaperX"), w.Real(m.PaperX);
  w.Key("PaperY"), w.Real(m.PaperY);
  w.Key("PaperFlag"), w.Bool(m.PaperFlag);
  w.EndObject();
}

}  // namespace

std::string SxfModelToJson(const TSXFmodel& model) {
  std::string out;
  JsonWriter w(out);
  w.BeginObject();
  WriteHeader(w, model);
  WriteTables(w, model.DataTable);
  WriteBlocks(w, model.EntBlkDef);
  WriteCurves(w, model.EntCrvDef);
  WriteSheet(w, model);
  w.EndObject();
  return out;
}

}  // namespace tesmar
