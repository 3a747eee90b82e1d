// Printing what the JWW reader found: the full JSON dump and a short summary.
#pragma once

#include <string>

#include "jww/jww_reader.h"

namespace tesmar {

// Keys: version, stringForm, header (every field, layer groups and layers,
// the tables), entities (file order, each with its class and every field),
// blocks (each with its number, strName and entities) and images.
std::string JwwContentsToJson(const JwwFileContents& contents);

// Version, string form, entities per class, block definitions, images and
// the layers in use, one item a line.
std::string JwwContentsSummary(const JwwFileContents& contents);

}  // namespace tesmar
