// The data section: statements collected between block markers, read in two
// passes (attribute tables first, then everything else).
#include "common/conversions.h"
#include "common/strings.h"
#include "sxf/sfc_line_keys.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

constexpr std::u16string_view kDefaultFont = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // "ＭＳ ゴシック"

using StatementSink = void (TSXFmodel::*)(int id, std::u16string_view s);

// "#id = body": hands id and body to the pass; anything else is ignored.
void ProcessStatement(TSXFmodel& model, StatementSink sink, std::u16string_view statement) {
  const std::size_t hash = statement.find(u'#');
  if (hash == std::u16string_view::npos) return;
  const std::u16string_view afterHash = statement.substr(hash + 1);
  const std::size_t equals = afterHash.find(u'=');
  if (equals == std::u16string_view::npos) return;
  const int id = StrToIntZero(StrNoBlank(afterHash.substr(0, equals)));
  (model.*sink)(id, afterHash.substr(equals + 1));
}

// Walks lines [first, last) up to the first "ENDSEC;" and returns its index,
// or -1 when there is none. The first pass also records "DATA;".
int32_t WalkDataLines(TSXFmodel& model, std::size_t first, std::size_t last, StatementSink sink,
                      bool firstPass) {
  std::u16string statement;
  for (std::size_t i = first; i < last; ++i) {
    const std::u16string_view line = model.buffer[i];
    switch (ClassifySfcLine(line)) {
      case SfcLineKind::kData:
        if (firstPass) model.DataStart = static_cast<int32_t>(i);
        break;
      case SfcLineKind::kEndSec: return static_cast<int32_t>(i);
      case SfcLineKind::kEmpty: break;
      case SfcLineKind::kBlockOpen: statement.clear(); break;
      case SfcLineKind::kBlockClose:
        // Emptied once read: a further closing marker must not read it again,
        // and every line is then read as part of one statement only.
        ProcessStatement(model, sink, statement);
        statement.clear();
        break;
      default: statement.append(line); break;
    }
  }
  return -1;
}

}  // namespace

void TSXFmodel::LoadSFC_SetData() {
  DataStart = DataEnd = -1;
  const std::size_t first = static_cast<std::size_t>(HeaderInfoEnd + 1);
  const std::size_t lines = buffer.size();
  DataEnd = WalkDataLines(*this, first, lines, &TSXFmodel::LoadSFC_SetDataSub1, /*firstPass=*/true);
  const std::size_t last = DataEnd == -1 ? lines : static_cast<std::size_t>(DataEnd);
  WalkDataLines(*this, first, last, &TSXFmodel::LoadSFC_SetDataSub2, /*firstPass=*/false);
  if (DataTable.Font.empty()) DataTable.Font.emplace_back(kDefaultFont);
}

}  // namespace tesmar
