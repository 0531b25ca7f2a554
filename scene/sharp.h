// The sharp renderer: a scene drawn antialiased at any scale, in the same code in every build
// (the desktop, the page in WebAssembly, the exporter). Anti-Grain Geometry's scanline rasteriser
// does the coverage; only its headers are used, so nothing is linked and nothing is ported.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/scene.h"

namespace ferrodyn {

// The smallest and largest scales the sharp pictures are drawn at.
inline constexpr double kMinSharpScale = 0.5;
inline constexpr double kMaxSharpScale = 8;

// Width x Height pixels, row by row from the top, each 0xFFBBGGRR: in memory R, G, B, A, as a
// TBitmap's, so a shell shows them as they are.
struct TSharpPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
};

// Scene drawn at Scale (kMinSharpScale .. kMaxSharpScale; outside, the nearest) on white:
// ScaledSize(Width) x ScaledSize(Height) pixels, pens Scale times as wide, every edge
// antialiased.
[[nodiscard]] TSharpPicture Render(const TScene& Scene, double Scale);

}  // namespace ferrodyn
