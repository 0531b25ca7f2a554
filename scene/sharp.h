// The sharp renderer: a scene drawn antialiased at any scale, in the same code in every build
// (the desktop, the page in WebAssembly, the exporter). Coverage and blending are computed as
// Anti-Grain Geometry computes them (scene/coverage.h), from its headers only: nothing is linked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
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

// Renders the scenes one view shows, one after another, each exactly as Render draws it. What a
// scene shares with the last one from its start (the iron of the cross-section, a chart's axes
// and curve) is drawn once and kept: a picture is that kept start with the rest drawn on it,
// made from the last picture by putting back the kept start where that one was drawn on. The
// start kept grows only when two scenes in a row share more; a scene the same as the last keeps
// the last picture. A shell keeps one for each view.
class TSharpRenderer {
 public:
  // Scene drawn at Scale, as Render(Scene, Scale) draws it; valid until the next call.
  [[nodiscard]] const TSharpPicture& Render(const TScene& Scene, double Scale);

  // The picture drawn last.
  [[nodiscard]] const TSharpPicture& Picture() const noexcept { return FPicture; }

  // The shapes of the last scene taken as they were drawn before, from the kept start or the
  // last picture (0: all drawn anew).
  [[nodiscard]] std::size_t Kept() const noexcept { return FTaken; }

 private:
  TScene FLast;            // the last scene drawn, its shapes, vertices and words (not layers)
  double FScale = 0;       // and its scale
  std::size_t FKept = 0;   // the shapes drawn on FBackground
  std::size_t FWant = 0;   // the most the last scene could have kept
  std::size_t FTaken = 0;  // Kept()
  TSharpPicture FBackground;
  TSharpPicture FPicture;
  // For each row of FPicture, the columns (first, last) drawn on since it was the kept start.
  std::vector<std::pair<int, int>> FTouched;
};

}  // namespace ferrodyn
