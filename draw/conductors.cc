#include "draw/conductors.h"

#include <array>
#include <cmath>

#include "raster/canvas.h"

namespace ferrodyn {
namespace {

constexpr int kSymbolSteps = 24;  // 15 degrees
constexpr int kIronSteps = 72;    // 5 degrees

// Angle of circle point K of a circle with N steps: K * (1/N) * 2pi, clockwise on the screen.
// Each step rounded to extended precision's 64-bit significand (ToExtended: nothing on x87), so
// that a symbol's points that land on a pixel's half land there in every format.
long double CircleAngle(int K, int N) noexcept {
  const long double Step = ToExtended(1.0L / N);
  return ToExtended(ToExtended(ToExtended(static_cast<long double>(K) * Step) * 2.0L) *
                    ToExtended(kPi));
}

// Point K of the circle of radius R (already in extended precision) about (CX, CY).
TPoint CirclePoint(float CX, float CY, long double R, int K, int N) noexcept {
  const long double A = CircleAngle(K, N);
  const long double X = ToExtended(R * ToExtended(std::cos(A)));
  const long double Y = ToExtended(R * ToExtended(std::sin(A)));
  return {RoundPixel(CX + X), RoundPixel(CY + Y)};
}

// The N + 1 points of a closed circle; the last repeats the first.
template <int N>
std::array<TPoint, N + 1> Circle(float CX, float CY, long double R) noexcept {
  std::array<TPoint, N + 1> Points;
  for (int K = 0; K <= N; ++K) Points[K] = CirclePoint(CX, CY, R, K, N);
  return Points;
}

}  // namespace

void DrawConductorIn(TCanvas& Canvas, TColor Color, float CX, float CY, float R) {
  const auto Outline = Circle<kSymbolSteps>(CX, CY, R);

  const TColor SavedBrush = Canvas.Brush.Color;
  const TColor SavedPen = Canvas.Pen.Color;
  Canvas.Brush.Color = Color;
  Canvas.Pen.Color = Color;
  Canvas.Polyline(Outline);

  const long double E = R / std::sqrt(2.0L);
  Canvas.MoveTo(RoundPixel(CX - E), RoundPixel(CY - E));
  Canvas.LineTo(RoundPixel(CX + E), RoundPixel(CY + E));
  Canvas.MoveTo(RoundPixel(CX + E), RoundPixel(CY - E));
  Canvas.LineTo(RoundPixel(CX - E), RoundPixel(CY + E));

  Canvas.Brush.Color = SavedBrush;
  Canvas.Pen.Color = SavedPen;
}

void DrawConductorOut(TCanvas& Canvas, TColor Color, float CX, float CY, float R) {
  const auto Outline = Circle<kSymbolSteps>(CX, CY, R);
  // The factor 0.3 multiplies the radius before the sine or cosine does.
  const auto Dot = Circle<kSymbolSteps>(CX, CY, ToExtended(ToExtended(0.3L) * R));

  const TColor SavedBrush = Canvas.Brush.Color;
  const TColor SavedPen = Canvas.Pen.Color;
  Canvas.Brush.Color = Color;
  Canvas.Pen.Color = Color;
  Canvas.Polyline(Outline);
  Canvas.Polygon(Dot);

  Canvas.Brush.Color = SavedBrush;
  Canvas.Pen.Color = SavedPen;
}

void DrawIronRings(TCanvas& Canvas, TColor RingColor, TColor DiscColor, float DiscRadius,
                   float RingInner, float RingOuter, float CX, float CY) {
  constexpr int kCirclePoints = kIronSteps + 1;
  std::array<TPoint, kCirclePoints> Disc;
  std::array<TPoint, 2 * kCirclePoints> Ring;  // inner circle, then outer, both from angle 0
  for (int K = 0; K <= kIronSteps; ++K) {
    Disc[K] = CirclePoint(CX, CY, DiscRadius, K, kIronSteps);
    Ring[K] = CirclePoint(CX, CY, RingInner, K, kIronSteps);
    Ring[kCirclePoints + K] = CirclePoint(CX, CY, RingOuter, K, kIronSteps);
  }

  const TColor SavedBrush = Canvas.Brush.Color;
  const TColor SavedPen = Canvas.Pen.Color;
  Canvas.Brush.Color = RingColor;
  Canvas.Pen.Color = RingColor;
  Canvas.Polygon(Ring);
  Canvas.Brush.Color = DiscColor;
  Canvas.Pen.Color = DiscColor;
  Canvas.Polygon(Disc);

  Canvas.Brush.Color = SavedBrush;
  Canvas.Pen.Color = SavedPen;
}

}  // namespace ferrodyn
