#include "sxf/sfc_params.h"

#include <algorithm>

#include "common/conversions.h"
#include "sxf/sfc_tokens.h"

namespace tesmar {

int32_t SfcParamReader::Int() { return StrToIntZero(GetQuotedStr(rest_)); }

double SfcParamReader::Real() { return StrToFloatZero(GetQuotedStr(rest_)); }

std::u16string SfcParamReader::Text() {
  return std::u16string(escapedTexts_ ? GetEscapedStr(rest_) : GetQuotedStr(rest_));
}

int32_t SfcParamReader::Count() { return std::clamp(Int(), 0, countBound_); }

void SfcParamReader::RealList(int32_t count, std::vector<double>& out) {
  const std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, countBound_));
  GetValueList(rest_, n, items_);
  out.assign(n, 0.0);
  for (std::size_t i = 0; i < items_.size(); ++i) out[i] = StrToFloatZero(items_[i]);
}

void SfcParamReader::IntList(int32_t count, std::vector<int32_t>& out) {
  const std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, countBound_));
  GetValueList(rest_, n, items_);
  out.assign(n, 0);
  for (std::size_t i = 0; i < items_.size(); ++i) out[i] = StrToIntZero(items_[i]);
}

void SfcParamReader::RawList(std::size_t maxItems, std::vector<std::u16string_view>& out) {
  GetValueList(rest_, maxItems, out);
}

std::size_t SfcParamReader::ListCount() const { return GetValueListCount(rest_); }

}  // namespace tesmar
