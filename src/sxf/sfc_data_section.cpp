// The data section, read in two passes: the attribute tables first, while
// the lines are walked (sfc_data_walk.h), then everything else.
#include <algorithm>
#include <string_view>

#include "sxf/sfc_data_parts.h"
#include "sxf/sfc_data_walk.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

constexpr std::u16string_view kDefaultFont = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // "ＭＳ ゴシック"

}  // namespace

void TSXFmodel::LoadSFC_SetData() {
  DataStart = DataEnd = -1;
  const std::size_t first = static_cast<std::size_t>(HeaderInfoEnd + 1);
  DataStatements statements, later;
  // Each statement takes a line of its own and a closing marker, so this is
  // enough room, and only the room used is ever touched.
  statements.list.reserve((buffer.size() - std::min(first, buffer.size())) / 2);
  DataEnd = ReadTablesAndCollect(*this, first, buffer.size(),
                                 DataWalkSplit(buffer, first, buffer.size()), statements, later);
  // The statements view the text; the lines are not walked again, and their
  // index would only add to the peak while the entities are read.
  buffer.ReleaseLineIndex();
  // The halves of a walk in two are those of the entity pass.
  if (!later.list.empty())
    ReadEntityStatements(*this, statements.list, later.list);
  else
    ReadEntityStatements(*this, statements.list, EntityStatementsSplit(statements.list.size()));
  if (DataTable.Font.empty()) DataTable.Font.emplace_back(kDefaultFont);
}

}  // namespace tesmar
