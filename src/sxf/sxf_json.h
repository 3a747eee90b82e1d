// The SXF model as JSON: header, tables, block definitions with every record
// (in entity order, every field under its own name), composite curves, sheet.
#pragma once

#include <string>

#include "sxf/sxf_model.h"

namespace tesmar {

std::string SxfModelToJson(const TSXFmodel& model);

}  // namespace tesmar
