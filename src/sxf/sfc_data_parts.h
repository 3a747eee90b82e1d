// The entity pass over a large data section, read as two parts on two threads.
//
// The pass appends each feature to the open block definition, and three
// features close it: a composite curve takes the open block's curve members
// and empties it, a block definition names it and opens the next, the drawing
// sheet names it and ends the reading. A part read on its own, from an empty
// open block, differs from the same statements read after the part before it
// only in what the first of these closures saw, and in the numbers of
// definitions named for want of a name. Both are put right when the part is
// joined, so the model is the one reading all statements in one go gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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

// Where ReadEntityStatements splits `count` statements: in the middle, or at
// the end (one thread) when there are too few.
std::size_t EntityStatementsSplit(std::size_t count);

// The entity pass: statements [0, split) into the model on this thread and,
// when split lies inside, [split, end) into a part of its own on a second
// thread, joined to the model afterwards. The table pass must have run: the
// part repairs codes against the model's tables.
void ReadEntityStatements(TSXFmodel& model, std::span<const SfcStatement> statements,
                          std::size_t split);
// The same with the statements given as the two parts: the first, then the later.
void ReadEntityStatements(TSXFmodel& model, std::span<const SfcStatement> first,
                          std::span<const SfcStatement> later);

}  // namespace tesmar
