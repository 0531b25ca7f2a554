// The drawing surface every picture of the program is made on: pen, brush, current position
// and copy mode, with the five primitives the views use. raster/bitmap.h paints it into pixels
// in memory; tests/support records it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "model/extended.h"

namespace ferrodyn {

// A colour as $00BBGGRR: red in the low byte, blue in the third.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// A pixel position on a canvas, x to the right and y downwards.
struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// The nearest pixel coordinate, ties to even (150.5 gives 150, 151.5 gives 152), as every
// coordinate formed in extended precision is rounded before it reaches a canvas. Coordinates
// outside the 32-bit range are the caller's to avoid.
[[nodiscard]] inline std::int32_t RoundPixel(long double X) noexcept {
  const long double Extended = ToExtended(X);
  // Decided in double, cheap where long double is emulated: rounding to the nearest double keeps
  // a value on its side of every pixel's half (each half of this range is a double), so where
  // the double is not itself a half, both lie strictly between the same two halves.
  const double Near = static_cast<double>(Extended);
  if (std::fabs(Near) < 0x1p31 && Near - std::floor(Near) != 0.5)
    return static_cast<std::int32_t>(std::lrint(Near));
  return static_cast<std::int32_t>(std::lrint(Extended));
}

// Where a point of a drawing lies before it is rounded to its pixel, canvas pixels: what a sharp
// renderer draws at. A routine that knows no finer position gives the pixel itself.
struct TPosition {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TPosition&, const TPosition&) = default;
};

[[nodiscard]] inline TPosition PositionOf(TPoint P) noexcept {
  return {static_cast<double>(P.X), static_cast<double>(P.Y)};
}

// A point as a canvas takes it, with the position it was rounded from.
struct TPlacedPoint {
  TPoint Pixel;
  TPosition At;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;  // pixels
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
  TColor Color = clWhite;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

// How Draw combines a copied bitmap with what the canvas holds.
enum class TCopyMode {
  SrcCopy,  // the source replaces the destination
  SrcAnd,   // bitwise AND of source and destination: black in the source stays black
};

// How a text stands at its point: Align across, Base up and down (Top at its capitals' top,
// Middle halfway up them, Baseline on its baseline, Bottom at its descenders' foot).
enum class TTextAlign : std::uint8_t { Left, Centre, Right };
enum class TTextBase : std::uint8_t { Top, Middle, Baseline, Bottom };

// A text's look: its size (the em, canvas pixels), its colour and where it stands.
struct TTextStyle {
  double Size = 11;
  TColor Color = clBlack;
  TTextAlign Align = TTextAlign::Left;
  TTextBase Base = TTextBase::Baseline;
  friend bool operator==(const TTextStyle&, const TTextStyle&) = default;
};

class TBitmap;

// What a canvas's drawing leaves for the next: its pen, brush, copy mode and current position.
struct TCanvasState {
  TPen Pen;
  TBrush Brush;
  TCopyMode CopyMode = TCopyMode::SrcCopy;
  TPoint PenPos;
  TPosition PenAt;
};

// A canvas starts with a black pen 1 pixel wide, a white brush, SrcCopy and the current
// position at (0, 0). The primitives read the pen and brush as they are at the call.
class TCanvas {
 public:
  TPen Pen;
  TBrush Brush;
  TCopyMode CopyMode = TCopyMode::SrcCopy;

  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  [[nodiscard]] TPoint PenPos() const { return FPenPos; }

  // The state as the drawing so far left it; set, the canvas goes on as one that had done that
  // drawing would (nothing is drawn).
  [[nodiscard]] TCanvasState State() const { return {Pen, Brush, CopyMode, FPenPos, FPenAt}; }
  void SetState(const TCanvasState& State) {
    Pen = State.Pen;
    Brush = State.Brush;
    CopyMode = State.CopyMode;
    FPenPos = State.PenPos;
    FPenAt = State.PenAt;
  }

  // Moves the current position; draws nothing.
  void MoveTo(int X, int Y) { MoveTo({X, Y}, {static_cast<double>(X), static_cast<double>(Y)}); }
  // A line with the pen from the current position to (X, Y), which becomes the current position.
  void LineTo(int X, int Y) { LineTo({X, Y}, {static_cast<double>(X), static_cast<double>(Y)}); }
  // Joins the points in order with the pen, neither closed nor filled. Fewer than two points
  // draw nothing. The current position is neither used nor moved.
  void Polyline(std::span<const TPoint> Points) { DoPolylineAt(Points, {}); }
  // Closes the points into a polygon, fills it with the brush by the even-odd rule and outlines
  // it with the pen. The current position is neither used nor moved.
  void Polygon(std::span<const TPoint> Points) { DoPolygonAt(Points, {}); }

  // The same, each point with the position it was rounded from (At: one for each point). A
  // canvas of pixels draws the pixels alone; a recording one (scene/scene.h) keeps both.
  void MoveTo(TPoint To, TPosition At) {
    FPenPos = To;
    FPenAt = At;
    DoMoveTo(FPenPos);
  }
  void LineTo(TPoint To, TPosition At) {
    const TPoint From = FPenPos;
    const TPosition FromAt = FPenAt;
    FPenPos = To;
    FPenAt = At;
    DoLineAt(From, FPenPos, FromAt, At);
  }
  void Polyline(std::span<const TPoint> Points, std::span<const TPosition> At) {
    DoPolylineAt(Points, At);
  }
  void Polygon(std::span<const TPoint> Points, std::span<const TPosition> At) {
    DoPolygonAt(Points, At);
  }
  // Copies Source with its top left corner at (X, Y), combined by CopyMode.
  void Draw(int X, int Y, const TBitmap& Source) { DoDraw(X, Y, Source); }
  // Words at At, marked up as the readouts are (<sub>...</sub>, font/font.h), as Style says.
  // They belong to the sharp pictures: a canvas of pixels draws nothing, a recording one
  // (scene/scene.h) keeps them. Pen, brush and the current position stay as they are.
  void Text(TPosition At, std::string_view MarkedUp, const TTextStyle& Style) {
    DoText(At, MarkedUp, Style);
  }

 protected:
  virtual void DoMoveTo(TPoint /*To*/) {}
  virtual void DoLine(TPoint From, TPoint To) = 0;
  virtual void DoPolyline(std::span<const TPoint> Points) = 0;
  virtual void DoPolygon(std::span<const TPoint> Points) = 0;
  virtual void DoDraw(int X, int Y, const TBitmap& Source) = 0;
  // With the unrounded positions (At empty: the pixels themselves); a canvas of pixels leaves
  // these as they are.
  virtual void DoLineAt(TPoint From, TPoint To, TPosition /*FromAt*/, TPosition /*ToAt*/) {
    DoLine(From, To);
  }
  virtual void DoPolylineAt(std::span<const TPoint> Points, std::span<const TPosition> /*At*/) {
    DoPolyline(Points);
  }
  virtual void DoPolygonAt(std::span<const TPoint> Points, std::span<const TPosition> /*At*/) {
    DoPolygon(Points);
  }
  virtual void DoText(TPosition /*At*/, std::string_view /*MarkedUp*/,
                      const TTextStyle& /*Style*/) {}

 private:
  TPoint FPenPos;
  TPosition FPenAt;
};

}  // namespace ferrodyn
