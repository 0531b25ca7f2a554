// A scene's geometry as a vector renderer takes it: fills and strokes in device units, at any
// scale, drawn at the unrounded positions. The sharp renderer, the SVG writer and the PDF writer
// each draw what this gives, so all three agree.
//
// The exact raster puts a 1-pixel line through the pixels' centres and fills the pixels whose
// centres lie inside a polygon, both half a pixel from the points; a wider pen's band is centred
// on the points themselves. So a point P of the picture lands at Scale * (P + 1/2) in the
// first case and at Scale * P in the second, and pens are Scale times as wide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "scene/scene.h"

namespace ferrodyn {

struct TDevicePoint {
  double X = 0;
  double Y = 0;
};

class TGeometrySink {
 public:
  virtual ~TGeometrySink() = default;
  // Points filled by the even-odd rule in Color.
  virtual void Fill(std::span<const TDevicePoint> Points, TColor Color) = 0;
  // Points joined by a line Width across, with round ends and joins; closed back to the first.
  virtual void Stroke(std::span<const TDevicePoint> Points, bool Closed, double Width,
                      TColor Color) = 0;
  // Words' outlines: the contours Points[0 .. Ends[0]), Points[Ends[0] .. Ends[1]), ... filled
  // together by the non-zero rule in Color.
  virtual void FillContours(std::span<const TDevicePoint> Points,
                            std::span<const std::uint32_t> Ends, TColor Color) = 0;
  // How far a word's flattened curves may stray from the glyphs', device units: a picture's
  // pixel's tenth; finer for a file that is zoomed into.
  [[nodiscard]] virtual double TextTolerance() const { return 0.1; }
  // What follows until EndLayer is clipped to the rectangle (Left, Top) .. (Right, Bottom); an
  // opaque layer first covers it with white (a copy), a clear one draws only its primitives
  // (an AND-mask of black lines on white).
  virtual void BeginLayer(double Left, double Top, double Right, double Bottom, bool Opaque) = 0;
  virtual void EndLayer() = 0;
};

// Scene's primitives in order, at Scale device units per pixel, into Sink; words as their
// glyphs' outlines, Scale times their size, their point placed as a 1-pixel line's is. Consecutive
// lines of one pen that continue each other are one stroke. Colours of a monochrome layer are
// mapped to black or white as the raster maps them. Only the shapes From .. To - 1 of Scene itself
// are drawn (a layer's shapes all, with it); a run of lines does not reach past To.
void DrawGeometry(const TScene& Scene, double Scale, TGeometrySink& Sink, std::size_t From = 0,
                  std::size_t To = SIZE_MAX);

// A picture's size at Scale: Width and Height times Scale, rounded, at least 1.
[[nodiscard]] int ScaledSize(int Size, double Scale) noexcept;

}  // namespace ferrodyn
