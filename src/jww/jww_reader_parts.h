// The parts of the JWW reader, in file order.
#pragma once

#include "jww/jww_archive_reader.h"
#include "jww/jww_reader.h"

namespace tesmar {

// Signature, version, settings and tables up to the entity count.
void ReadJwwHeader(JwwArchiveReader& in, JwwFileContents& out);

// The drawing's object list: its count and that many entity objects.
void ReadJwwEntityList(JwwArchiveReader& in, std::vector<JwwReadEntity>& out);

// The block definitions: their count and that many "CDataList" objects.
void ReadJwwBlockDefinitions(JwwArchiveReader& in, std::vector<JwwReadBlockDef>& out);

}  // namespace tesmar
