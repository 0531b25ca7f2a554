// The window driven as a user drives it, for the window's tests: the slider moved the way a
// shell reports a user's move, and the pixels a picture shows.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/bitmap.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

// The user moved the slider to Position: the track bar's own report of a scroll, which keeps the
// position within range and raises OnChange through Dispatch, as every shell's input does.
inline void MoveSlider(TForm1& Form, int Position) {
  Form.TrackBar1->Scrolled(Position);
}

using TPixels = std::vector<std::uint32_t>;

// Every pixel's colour, row by row from the top, for colour and monochrome bitmaps alike.
inline TPixels PixelsOf(const TBitmap& Picture) {
  TPixels Colours;
  Colours.reserve(static_cast<std::size_t>(Picture.Width()) *
                  static_cast<std::size_t>(Picture.Height()));
  for (int Y = 0; Y < Picture.Height(); ++Y)
    for (int X = 0; X < Picture.Width(); ++X) Colours.push_back(Picture.Pixel(X, Y));
  return Colours;
}

// What a picture shows.
inline TPixels Shown(TImage& Image) {
  return PixelsOf(Image.Picture());
}

}  // namespace ferrodyn
