// The entity pass over a large data section, read as runs of statements on
// two threads, each run after the first into a part of its own.
//
// The pass appends each feature to the open block definition, and three
// features close it: a composite curve takes the open block's curve members
// and empties it, a block definition names it and opens the next, the drawing
// sheet names it and ends the reading. A part read on its own, from an empty
// open block, differs from the same statements read after the ones before it
// only in what the first of these closures saw, and in the numbers of
// definitions named for want of a name. Both are put right when the part is
// joined, so the model is the one reading all statements in one go gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sxf/sxf_model.h"

namespace tesmar {

// "#id = body" of the data section, as both passes read it, and the entity
// feature it names for the second pass (an index into the dispatch table).
struct SfcStatement {
  std::u16string_view body;
  int id = 0;
  uint32_t entity = 0;
};

// Fewer statements are read on one thread.
inline constexpr std::size_t kMinStatementsForTwoParts = 10'000;
// How many runs the statements of a long pass are cut into.
inline constexpr std::size_t kStatementRuns = 32;

// Runs of statements that follow each other.
using StatementRuns = std::vector<std::span<const SfcStatement>>;

// The statements `first`, then `later`, as runs for ReadEntityStatements:
// about kStatementRuns of them when there are many statements, else each
// list that is not empty as a run of its own.
StatementRuns EntityStatementRuns(std::span<const SfcStatement> first,
                                  std::span<const SfcStatement> later);

// The entity pass over the runs. With two runs or more this thread reads runs
// from the first on into the model while a second thread reads them from the
// last back, each into a part of its own, until the two meet, so that the
// quicker thread reads more; the parts are joined to the model in order
// afterwards. The table pass must have run: the parts repair codes against
// the model's tables.
void ReadEntityStatements(TSXFmodel& model, const StatementRuns& runs);

}  // namespace tesmar
