// Generic steps shared by the entity features: read a record from its field
// table, repair it by the field rules, append it to a block definition.
#pragma once

#include <new>
#include <string_view>
#include <utility>
#include <variant>

#include "sxf/sfc_params.h"
#include "sxf/sfc_repairs.h"
#include "sxf/sxf_model.h"
#include "sxf/sxf_record_fields.h"

namespace tesmar {

// The parameter text of a statement: everything after its first "(" at k.
inline std::u16string_view ParamsAfter(int k, std::u16string_view s) {
  if (k < 0 || static_cast<std::size_t>(k) >= s.size()) return {};
  return s.substr(static_cast<std::size_t>(k) + 1);
}

// Reads the fields of R in table order; list fields take as many items as
// the count field read before them.
template <class R>
R ReadRecord(SfcParamReader& in) {
  R rec{};
  int32_t count = 0;
  for (const SxfField<R>& field : SxfRecordFields<R>::kFields) {
    if (auto m = std::get_if<int32_t R::*>(&field.member)) {
      if (field.repair == SxfRepair::kCount) {
        count = in.Count();
        rec.*(*m) = count;
      } else {
        rec.*(*m) = in.Int();
      }
    } else if (auto m = std::get_if<double R::*>(&field.member)) {
      rec.*(*m) = in.Real();
    } else if (auto m = std::get_if<std::u16string R::*>(&field.member)) {
      rec.*(*m) = in.Text();
    } else if (auto m = std::get_if<std::vector<double> R::*>(&field.member)) {
      in.RealList(count, rec.*(*m));
    } else if (auto m = std::get_if<std::vector<int32_t> R::*>(&field.member)) {
      in.IntList(count, rec.*(*m));
    }
  }
  return rec;
}

template <class R>
R ReadRecordAfter(int k, std::u16string_view s) {
  SfcParamReader in(ParamsAfter(k, s));
  return ReadRecord<R>(in);
}

// Applies the repair rule of every integer and real field of R.
template <class R>
void RepairRecord(R& rec, const SxfTableCounts& counts) {
  for (const SxfField<R>& field : SxfRecordFields<R>::kFields) {
    if (field.repair == SxfRepair::kNone) continue;
    if (auto m = std::get_if<int32_t R::*>(&field.member)) {
      RepairInt(field.repair, counts, rec.*(*m));
    } else if (auto m = std::get_if<double R::*>(&field.member)) {
      RepairReal(field.repair, rec.*(*m));
    }
  }
}

// Appends rec to its list in block definition bn and to the entity order. A
// list that cannot grow leaves every count as it was and raises
// std::bad_alloc: the reading fails rather than drop an entity.
template <int Etp>
void AppendEntity(TSXFmodel& model, int bn, SxfEntityRecord<Etp>&& rec) {
  if (bn < 0 || bn >= static_cast<int>(model.EntBlkDef.size())) return;
  auto& list = EntityList<Etp>(model.EntBlkDef[bn]);
  list.push_back(std::move(rec));
  try {
    if (!model.AddDataENo(Etp, static_cast<int>(list.size()) - 1)) list.pop_back();
  } catch (const std::bad_alloc&) {
    list.pop_back();
    throw;
  }
}

}  // namespace tesmar
