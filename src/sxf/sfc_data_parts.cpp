#include "sxf/sfc_data_parts.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

#include "common/conversions.h"
#include "common/run_beside.h"
#include "sxf/sfc_dispatch.h"
#include "sxf/sxf_record_fields.h"

namespace tesmar {

namespace {

using KindShifts = std::array<int32_t, kSxfEntityTypeCount + 1>;  // by entity type

template <class Fn, int... E>
void ForEachKindOf(Fn&& fn, std::integer_sequence<int, E...>) {
  (fn(std::integral_constant<int, E + 1>{}), ...);
}

// fn(std::integral_constant<int, etp>) for every entity type.
template <class Fn>
void ForEachKind(Fn&& fn) {
  ForEachKindOf(fn, std::make_integer_sequence<int, kSxfEntityTypeCount>{});
}

template <class T>
void MoveAppend(std::vector<T>& to, std::vector<T>& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  from.clear();
}

// Appends order entries, each moved on by the length its list had before.
void AppendOrder(std::vector<TSXFDataEntField>& to, const std::vector<TSXFDataEntField>& from,
                 const KindShifts& shift) {
  to.reserve(to.size() + from.size());
  for (const TSXFDataEntField& e : from) {
    const bool known = e.etp >= 1 && e.etp <= kSxfEntityTypeCount;
    to.push_back({e.etp, e.eno + (known ? shift[static_cast<std::size_t>(e.etp)] : 0)});
  }
}

// `to` continued by `from`, which takes over the name and kind.
void AppendBlock(TSXFDataBlockDefField& to, TSXFDataBlockDefField& from) {
  KindShifts shift{};
  ForEachKind([&](auto etp) {
    auto& list = EntityList<etp.value>(to);
    shift[etp.value] = static_cast<int32_t>(list.size());
    MoveAppend(list, EntityList<etp.value>(from));
  });
  AppendOrder(to.eNo, from.eNo, shift);
  to.nam = std::move(from.nam);
  to.flg = from.flg;
}

template <class T>
void MovePrepend(std::vector<T>& front, std::vector<T>& list, KindShifts& shift, int etp) {
  shift[static_cast<std::size_t>(etp)] = static_cast<int32_t>(front.size());
  MoveAppend(front, list);
  list = std::move(front);
  front.clear();
}

// The curve a part made of its share of the open block, given the curve
// members that the open block held before the part began, in front.
void PrependCurveMembers(TSXFDataBlockDefField& open, TSXFDataCurveDefField& curve) {
  std::vector<TSXFDataEntField> order;
  for (const TSXFDataEntField& e : open.eNo) {
    if (IsCurveMemberType(e.etp)) order.push_back(e);
  }
  KindShifts shift{};
  MovePrepend(open.ePln, curve.ePln, shift, kEtpPolyline);
  MovePrepend(open.eArc, curve.eArc, shift, kEtpArc);
  MovePrepend(open.eEla, curve.eEla, shift, kEtpElliArc);
  MovePrepend(open.eSpl, curve.eSpl, shift, kEtpSpline);
  MovePrepend(open.eClo, curve.eClo, shift, kEtpClothoid);
  AppendOrder(order, curve.eNo, shift);
  curve.eNo = std::move(order);
}

// Joins `part`, read from the lines right after those read into `model`.
void JoinPart(TSXFmodel& model, TSXFmodel& part) {
  if (model.PaperFlag) return;  // the drawing sheet ended the reading before the part
  const std::size_t base = model.EntBlkDef.size() - 1;  // the part's first block continues it
  TSXFDataBlockDefField& open = model.EntBlkDef.back();
  TSXFDataBlockDefField& first = part.EntBlkDef.front();
  if (part.FirstClosure == TSXFmodel::Closure::kCurve) {
    // That curve also took the open block's earlier members, and emptied it.
    PrependCurveMembers(open, part.EntCrvDef.front());
    open = std::move(first);
  } else {
    AppendBlock(open, first);
  }
  model.EntBlkDef.reserve(base + part.EntBlkDef.size());
  for (std::size_t i = 1; i < part.EntBlkDef.size(); ++i)
    model.EntBlkDef.push_back(std::move(part.EntBlkDef[i]));
  MoveAppend(model.EntCrvDef, part.EntCrvDef);
  for (int32_t local : part.GeneratedNames) {
    const std::size_t global = base + static_cast<std::size_t>(local);
    model.EntBlkDef[global].nam = u"FIG_" + IntToText(static_cast<int64_t>(global + 1));
    model.GeneratedNames.push_back(static_cast<int32_t>(global));
  }
  if (model.FirstClosure == TSXFmodel::Closure::kNone) model.FirstClosure = part.FirstClosure;
  if (!part.PaperFlag) return;
  model.PaperName = std::move(part.PaperName);
  model.PaperType = part.PaperType;
  model.PaperDir = part.PaperDir;
  model.PaperX = part.PaperX;
  model.PaperY = part.PaperY;
  model.PaperFlag = true;
}

// Reads the statements in order. The text they view is given back behind
// them as the reading goes, so that the text of a large file and the model
// read from it are not both whole at the peak.
void ReadStatements(TSXFmodel& into, std::span<const SfcStatement> statements,
                    TSXFLineBuffer& lines) {
  const char16_t* readUpTo = nullptr;  // where the text not yet given back begins
  for (const SfcStatement& s : statements) {
    if (lines.HoldsText(s.body)) {
      readUpTo = readUpTo ? lines.DiscardText(readUpTo, s.body.data()) : s.body.data();
    }
    ReadEntityFeature(into, s.id, s.body, s.entity);
  }
}

}  // namespace

std::size_t EntityStatementsSplit(std::size_t count) {
  return count < kMinStatementsForTwoParts ? count : count / 2;
}

void ReadEntityStatements(TSXFmodel& model, std::span<const SfcStatement> statements,
                          std::size_t split) {
  split = std::min(split, statements.size());
  ReadEntityStatements(model, statements.first(split), statements.subspan(split));
}

void ReadEntityStatements(TSXFmodel& model, std::span<const SfcStatement> first,
                          std::span<const SfcStatement> later) {
  if (first.empty() || later.empty()) {
    ReadStatements(model, first, model.buffer);
    ReadStatements(model, later, model.buffer);
    return;
  }
  TSXFmodel part;
  part.DataTable = model.DataTable;
  part.EntBlkDef.emplace_back();
  // Each thread gives back only text between its own statements.
  RunBeside([&] { ReadStatements(model, first, model.buffer); },
            [&] { ReadStatements(part, later, model.buffer); });
  if (model.PaperFlag) {
    // The drawing sheet ended the reading before the part: all of it is passed over.
    const auto namesEntity = [](const SfcStatement& s) { return s.entity < kSfcEntityFeatureCount; };
    model.leftOut.Add(LeftOutKind::kAfterDrawingSheet,
                      static_cast<uint64_t>(std::count_if(later.begin(), later.end(), namesEntity)));
    return;
  }
  model.leftOut.AddAll(part.leftOut);
  JoinPart(model, part);
}

}  // namespace tesmar
