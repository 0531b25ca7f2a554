// The window's client area as one picture, without a toolkit or an encoder: what the exporter
// writes as window.png, the desktop copies and the page saves.
#pragma once

#include <memory>

#include "raster/bitmap.h"

namespace ferrodyn {

class TForm1;

// A picture of the window's client size, white, with the three views' pictures at their places.
[[nodiscard]] std::unique_ptr<TBitmap> WindowPicture(TForm1& Form);

}  // namespace ferrodyn
