// The window's pictures as files: the three views as they are shown, and the three placed as in
// the window, without its controls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raster/bitmap.h"

namespace ferrodyn {

class TForm1;

// A picture of the window's client size, white, with the three views' pictures at their places.
[[nodiscard]] std::unique_ptr<TBitmap> WindowPicture(TForm1& Form);

// Picture as a PNG file's bytes, decoding to exactly its colours: a palette of 1, 2, 4 or 8 bits
// a pixel for up to 256 colours, else 8-bit RGB. Scale > 1 enlarges it by nearest neighbour,
// each pixel a Scale x Scale square, with the same palette; Scale 1 is the picture itself.
// Throws EExportError for an empty picture or when libpng fails.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const TBitmap& Picture, int Scale = 1);

// A picture with transparency, such as the program's icon: Width x Height pixels row by row
// from the top, each 0xAABBGGRR (in memory R, G, B, A, as a bitmap's pixels), alpha 0 clear.
struct TRgbaPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
};

// Picture as an 8-bit RGBA PNG file's bytes, decoding to exactly its pixels. Throws
// EExportError for an empty picture or when libpng fails.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const TRgbaPicture& Picture);

// Writes section.png, phasor.png, chart.png and window.png into Folder, each enlarged Scale
// times (EncodePng). All four are complete on disk before the first is renamed into place.
// Throws EExportError.
void WritePictures(TForm1& Form, const std::string& Folder, int Scale = 1);

}  // namespace ferrodyn
