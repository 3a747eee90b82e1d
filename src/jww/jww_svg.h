// The SVG picture of a JWW drawing (jwwdump --svg): the sheet at its size in
// millimetres, layer groups and layers as SVG groups named after them, and
// block insertions as groups named after their definitions.
#pragma once

#include <string>

#include "jww/jww_drawing_model.h"
#include "jww/jww_reader.h"

namespace tesmar {

std::string JwwDrawingToSvg(const JwwDrawing& drawing);

inline std::string JwwContentsToSvg(const JwwFileContents& contents) {
  return JwwDrawingToSvg(BuildJwwDrawing(contents));
}

}  // namespace tesmar
