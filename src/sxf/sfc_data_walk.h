// The first pass over the data section: the lines walked once, statements
// collected between block markers, the attribute tables read on the way.
// Both passes read the same statements in the same order, so this pass keeps
// them for the second. A long walk runs as two halves on two threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "sxf/sfc_data_parts.h"

namespace tesmar {

class TSXFLineBuffer;
class TSXFmodel;

// The statements of the data section in order. A statement of one line, as
// nearly all are, is a view of its line; the joined text of a longer one is
// kept here (elements of a deque never move).
struct DataStatements {
  std::vector<SfcStatement> list;
  std::deque<std::u16string> joined;
  // Statements passed over: not of the form "#id = body", or naming no feature.
  uint64_t malformed = 0;
  uint64_t unknown = 0;
};

// Where the walk of lines [first, last) is cut in two: a block's opening
// marker about halfway, at which the statement collected so far is dropped
// whatever came before; last when the lines are too few or no marker is found.
std::size_t DataWalkSplit(const TSXFLineBuffer& lines, std::size_t first, std::size_t last);

// Walks the model's lines [first, last) up to the first "ENDSEC;", reads the
// attribute tables and keeps every statement, in order: those of lines
// before split in out.list, the others in later.list (lines from split on
// are walked on a second thread; split = last: none). A statement's joined
// text may live in either, which must live as long as the statements are
// read. Records "DATA;" and returns the index of "ENDSEC;", or -1 when there
// is none. Every split gives the same statements and tables.
int32_t ReadTablesAndCollect(TSXFmodel& model, std::size_t first, std::size_t last,
                             std::size_t split, DataStatements& out, DataStatements& later);

}  // namespace tesmar
