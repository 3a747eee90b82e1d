// Reads the parameters of one feature statement in order, one reader per
// parameter kind: integer (I), real (R), text (T) and list (L).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sxf/sfc_tokens.h"

namespace tesmar {

class SfcParamReader {
 public:
  // params: the statement text after its first "(".
  explicit SfcParamReader(std::u16string_view params)
      : rest_(params),
        countBound_(static_cast<int32_t>(std::min<std::size_t>(params.size(), INT32_MAX))),
        escapedTexts_(FindEscapedQuote(params) != std::u16string_view::npos) {}

  int32_t Int();
  double Real();
  // A text parameter. Some writers put texts between plain apostrophes like
  // every other parameter; a statement without any "\'" is taken to be one of
  // theirs, and its texts read as value parameters in the same place.
  std::u16string Text();

  // A count that sizes a following list: below 0 gives 0, and no more than
  // the statement has characters, so a count from the file cannot make the
  // reader allocate beyond a bound proportional to the input.
  int32_t Count();

  // `count` items of a list; items missing from the list read 0, surplus
  // items are passed over.
  void RealList(int32_t count, std::vector<double>& out);
  void IntList(int32_t count, std::vector<int32_t>& out);
  // All items of a list as written, at most `maxItems`.
  void RawList(std::size_t maxItems, std::vector<std::u16string_view>& out);
  // The number of items of the next list; nothing is read.
  std::size_t ListCount() const;

  bool AtEnd() const { return rest_.empty(); }

 private:
  std::u16string_view rest_;
  int32_t countBound_;
  bool escapedTexts_;
  std::vector<std::u16string_view> items_;
};

}  // namespace tesmar
