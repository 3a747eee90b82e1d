#include "sxf/sfc_data_walk.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/conversions.h"
#include "common/run_beside.h"
#include "common/strings.h"
#include "sxf/sfc_data_parts.h"
#include "sxf/sfc_dispatch.h"
#include "sxf/sfc_line_keys.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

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

constexpr std::size_t kMinLinesForTwoWalks = 2 * kMinStatementsForTwoParts;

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

bool IsBlankStatement(std::u16string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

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

// What a walk of lines saw besides the statements.
struct WalkEnd {
  int32_t dataLine = -1;  // the last "DATA;" line
  int32_t endSec = -1;    // the "ENDSEC;" the walk stopped at
};

// Walks lines [first, last) up to the first "ENDSEC;", finds the features
// each statement names and keeps the statement in `out`, after handing it to
// tableFound(statement, table key) while it is still in the cache.
template <class TableFound>
WalkEnd WalkStatements(const TSXFLineBuffer& lines, std::size_t first, std::size_t last,
                       DataStatements& out, TableFound&& tableFound) {
  WalkEnd end;
  StatementLines statement;
  for (std::size_t i = first; i < last; ++i) {
    switch (lines.kind(i)) {
      case SfcLineKind::kData: end.dataLine = static_cast<int32_t>(i); break;
      case SfcLineKind::kEndSec: end.endSec = static_cast<int32_t>(i); return end;
      case SfcLineKind::kEmpty: break;
      case SfcLineKind::kBlockOpen: statement.clear(); break;
      case SfcLineKind::kBlockClose: {
        // Emptied once read: a further closing marker must not read it again,
        // and every line is then read as part of one statement only.
        Statement s;
        const std::u16string_view text = statement.text(out);
        if (SplitStatement(text, s)) {
          const SfcFeatureKeys keys = FindFeatureKeys(s.body);
          s.entity = static_cast<uint32_t>(keys.entity);
          if (keys.table >= kSfcTableFeatureCount && keys.entity >= kSfcEntityFeatureCount)
            ++out.unknown;
          tableFound(s, keys.table);
          out.list.push_back(s);
        } else if (!IsBlankStatement(text)) {
          ++out.malformed;
        }
        statement.clear();
        break;
      }
      default: statement.append(lines[i]); break;
    }
  }
  return end;
}

void CountPassedOver(TSXFmodel& model, const DataStatements& statements) {
  model.leftOut.Add(LeftOutKind::kMalformedStatement, statements.malformed);
  model.leftOut.Add(LeftOutKind::kUnknownFeature, statements.unknown);
  model.FeatureStatements += statements.list.size() - statements.unknown;
}

}  // namespace

std::size_t DataWalkSplit(const TSXFLineBuffer& lines, std::size_t first, std::size_t last) {
  if (last - std::min(first, last) < kMinLinesForTwoWalks) return last;
  for (std::size_t i = first + (last - first) / 2; i < last; ++i)
    if (lines.kind(i) == SfcLineKind::kBlockOpen) return i;
  return last;
}

int32_t ReadTablesAndCollect(TSXFmodel& model, std::size_t first, std::size_t last,
                             std::size_t split, DataStatements& out, DataStatements& later) {
  const auto readTable = [&](const Statement& s, std::size_t table) {
    ReadTableFeature(model, s.id, s.body, table);
  };
  split = std::clamp(split, std::min(first, last), last);
  if (split == last) {
    const WalkEnd end = WalkStatements(model.buffer, first, last, out, readTable);
    if (end.dataLine >= 0) model.DataStart = end.dataLine;
    CountPassedOver(model, out);
    return end.endSec;
  }
  // The later half's table features are only noted on its thread, and read
  // here once the first half has read its own.
  std::vector<std::pair<std::size_t, std::size_t>> laterTables;  // (statement, table key)
  WalkEnd end, laterEnd;
  later.list.reserve((last - split) / 2);
  RunBeside([&] { end = WalkStatements(model.buffer, first, split, out, readTable); },
            [&] {
              laterEnd = WalkStatements(model.buffer, split, last, later,
                                        [&](const Statement&, std::size_t table) {
                                          if (table < kSfcTableFeatureCount)
                                            laterTables.emplace_back(later.list.size(), table);
                                        });
            });
  if (end.dataLine >= 0) model.DataStart = end.dataLine;
  CountPassedOver(model, out);
  if (end.endSec >= 0) {  // the section ended before the later half
    std::vector<SfcStatement>().swap(later.list);  // its joined texts stay
    return end.endSec;
  }
  CountPassedOver(model, later);
  for (const auto& [k, table] : laterTables) readTable(later.list[k], table);
  if (laterEnd.dataLine >= 0) model.DataStart = laterEnd.dataLine;
  return laterEnd.endSec;
}

}  // namespace tesmar
