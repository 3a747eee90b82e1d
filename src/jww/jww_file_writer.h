// The JWW file writer in its parts. FileOut of TJwwData puts a file sink
// behind WriteJwwDocument; tests put a memory sink behind it.
#pragma once

#include <cstdint>

#include "jww/byte_sink.h"
#include "jww/jww_archive_writer.h"
#include "jww/jww_data.h"

namespace tesmar {

// Writes the whole file for version `version` into the sink (strings in the
// form of FileOutOpt bit 32). Sets jwID and the image marks of the document.
// False when the document lacks its tables, an image cannot be read, or the
// sink failed.
bool WriteJwwDocument(TJwwData& d, int32_t version, ByteSink& sink);

// Signature, settings and tables (everything before the entities).
void WriteJwwHeader(JwwArchiveWriter& out, const TJwwData& d);

// Entity list and block definitions.
void WriteJwwDrawing(JwwArchiveWriter& out, const TJwwData& d);

// Selects the images the texts name (sets their exf marks) and writes the
// trailer of version 700; false when a selected image cannot be read.
bool WriteJwwImages(JwwArchiveWriter& out, TJwwData& d);

}  // namespace tesmar
