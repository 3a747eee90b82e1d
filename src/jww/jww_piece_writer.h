// A run of objects written as pieces on two threads, to the bytes the writing
// in one go gives.
//
// What an object's bytes depend on besides its own data is the object
// numbering before it (class tags), which counting the pieces before it gives
// without writing them. So each piece is written by an archive writer of its
// own that starts from the numbering counted up to it, the threads taking the
// pieces in order. Pieces reach the file in order: the piece next in line is
// written straight to it, the others go through memory and follow as soon as
// the pieces before them have; memory holds only pieces that are waiting.
#pragma once

#include <cstddef>
#include <functional>

#include "jww/jww_archive_writer.h"

namespace tesmar {

struct JwwPieces {
  std::size_t count = 0;
  // Advances the numbering over piece k as writing it would; called in order.
  std::function<void(std::size_t k, JwwObjectNumbering& numbering)> countObjects;
  // Writes piece k to the archive, whose numbering is the one before it.
  std::function<void(std::size_t k, JwwArchiveWriter& out)> write;
};

// Writes the pieces to `out` in order, from its numbering on; on return its
// numbering is the one after the last piece.
void WriteJwwPieces(JwwArchiveWriter& out, const JwwPieces& pieces);

}  // namespace tesmar
