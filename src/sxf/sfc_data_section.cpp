// The data section: statements collected between block markers, read in two
// passes (attribute tables first, then everything else). Both passes read the
// same statements in the same order, so the lines are walked once, by the
// first pass, which keeps the statements for the second.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "common/conversions.h"
#include "common/strings.h"
#include "sxf/sfc_data_parts.h"
#include "sxf/sfc_dispatch.h"
#include "sxf/sfc_line_keys.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

constexpr std::u16string_view kDefaultFont = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // "ＭＳ ゴシック"

bool IsBlank(char16_t c) { return c <= u' ' || c == u'\u3000'; }

// The id between "#" and "=" without its blanks (StrNoBlank). Blanks around
// it ("#10 = ...") are passed over; only blanks inside it take a copy.
int StatementId(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (std::any_of(text.begin(), text.end(), IsBlank)) return StrToIntZero(StrNoBlank(text));
  return StrToIntZero(text);
}

using Statement = SfcStatement;

// False for a statement without "#" and "=", which both passes ignore.
bool SplitStatement(std::u16string_view text, Statement& out) {
  const std::size_t hash = text.find(u'#');
  if (hash == std::u16string_view::npos) return false;
  const std::u16string_view afterHash = text.substr(hash + 1);
  const std::size_t equals = afterHash.find(u'=');
  if (equals == std::u16string_view::npos) return false;
  out.id = StatementId(afterHash.substr(0, equals));
  out.body = afterHash.substr(equals + 1);
  return true;
}

// The statements of the data section in order. A statement of one line, as
// nearly all are, is a view of its line; the joined text of a longer one is
// kept here (elements of a deque never move).
struct DataStatements {
  std::vector<Statement> list;
  std::deque<std::u16string> joined;
};

// The lines of the statement being collected: the first as a view, later
// ones joined into a copy.
class StatementLines {
 public:
  void clear() {
    lines_ = 0;
    joined_.clear();
  }

  void append(std::u16string_view line) {
    if (lines_ == 0) {
      first_ = line;
    } else {
      if (lines_ == 1) joined_.assign(first_);
      joined_.append(line);
    }
    ++lines_;
  }

  // The statement's text, valid as long as the lines and `out` are.
  std::u16string_view text(DataStatements& out) const {
    if (lines_ == 0) return {};
    if (lines_ == 1) return first_;
    return out.joined.emplace_back(joined_);
  }

 private:
  std::size_t lines_ = 0;
  std::u16string_view first_;
  std::u16string joined_;
};

// The first pass: walks lines [first, last) up to the first "ENDSEC;", finds
// the features each statement names and hands it to the table reader while it
// is still in the cache, and keeps it in `out`. Records "DATA;" and returns
// the index of "ENDSEC;", or -1 when there is none.
int32_t ReadTablesAndCollect(TSXFmodel& model, std::size_t first, std::size_t last,
                             DataStatements& out) {
  StatementLines statement;
  for (std::size_t i = first; i < last; ++i) {
    switch (model.buffer.kind(i)) {
      case SfcLineKind::kData: model.DataStart = static_cast<int32_t>(i); break;
      case SfcLineKind::kEndSec: return static_cast<int32_t>(i);
      case SfcLineKind::kEmpty: break;
      case SfcLineKind::kBlockOpen: statement.clear(); break;
      case SfcLineKind::kBlockClose: {
        // Emptied once read: a further closing marker must not read it again,
        // and every line is then read as part of one statement only.
        Statement s;
        if (SplitStatement(statement.text(out), s)) {
          const SfcFeatureKeys keys = FindFeatureKeys(s.body);
          ReadTableFeature(model, s.id, s.body, keys.table);
          s.entity = static_cast<uint32_t>(keys.entity);
          out.list.push_back(s);
        }
        statement.clear();
        break;
      }
      default: statement.append(model.buffer[i]); break;
    }
  }
  return -1;
}

}  // namespace

void TSXFmodel::LoadSFC_SetData() {
  DataStart = DataEnd = -1;
  const std::size_t first = static_cast<std::size_t>(HeaderInfoEnd + 1);
  DataStatements statements;
  // Each statement takes a line of its own and a closing marker, so this is
  // enough room, and only the room used is ever touched.
  statements.list.reserve((buffer.size() - std::min(first, buffer.size())) / 2);
  DataEnd = ReadTablesAndCollect(*this, first, buffer.size(), statements);
  // The statements view the text; the lines are not walked again, and their
  // index would only add to the peak while the entities are read.
  buffer.ReleaseLineIndex();
  ReadEntityStatements(*this, statements.list, EntityStatementsSplit(statements.list.size()));
  if (DataTable.Font.empty()) DataTable.Font.emplace_back(kDefaultFont);
}

}  // namespace tesmar
