// The part of the drawing plane a picture must show: the sheet and every
// shape drawn, whatever reaches past the sheet.
#pragma once

#include "jww/jww_drawing_model.h"

namespace tesmar {

struct DrawBounds {
  double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;  // drawing coordinates, y upwards
};

// The sheet (centred on the origin) joined with the extent of every shape;
// values that are not finite are passed over.
DrawBounds PictureBounds(const JwwDrawing& drawing);

}  // namespace tesmar
