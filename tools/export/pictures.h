// The window's pictures as files: the three views as they are shown, and the three placed as in
// the window, without its controls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raster/bitmap.h"
#include "scene/sharp.h"
#include "state/windowpicture.h"  // WindowPicture, which window.png holds

namespace ferrodyn {

class TForm1;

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

// Writes PictureFiles(".png") into Folder: section.png, phasor.png, chart.png, window.png
// (WindowPicture) and power.png (kExportedPictures), each enlarged Scale times (EncodePng; Scale a
// whole number), or, Sharp, each scene drawn sharp at Scale (scene/sharp.h), with its words where
// Words says. All five are complete on disk before the first is renamed into place. Throws
// EExportError.
void WritePictures(TForm1& Form, const std::string& Folder, double Scale = 1, bool Sharp = false,
                   bool Words = true);

// The scenes of the five pictures of kExportedPictures, in that order, their field lines traced for
// Resolution (TForm1::SceneOf), with their words where Words says.
[[nodiscard]] std::vector<TScene> PictureScenes(const TForm1& Form, double Resolution = 1,
                                                bool Words = true);

// A sharp picture as a PNG file's bytes (8-bit RGB).
[[nodiscard]] std::vector<std::uint8_t> EncodePng(const TSharpPicture& Picture);

// The same five pictures, as they are shown, saved into Folder for a user: the folder is checked
// first as the exporter checks its --out (CheckPictureFolder). Returns "" when all five are
// written, else the problem in one line of plain words, naming no option; nothing is replaced.
[[nodiscard]] std::string SavePicturesInto(TForm1& Form, const std::string& Folder);

}  // namespace ferrodyn
