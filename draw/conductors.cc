#include "draw/conductors.h"

#include <array>
#include <cmath>

#include "raster/bounded.h"
#include "raster/canvas.h"

namespace ferrodyn {
namespace {

constexpr int kSymbolSteps = 24;  // 15 degrees
constexpr int kIronSteps = 72;    // 5 degrees

// Angle of circle point K of a circle with N steps: K * (1/N) * 2pi, clockwise on the screen.
// Each step rounded to extended precision's 64-bit significand (ToExtended: nothing on x87), so
// that a symbol's points that land on a pixel's half land there in every format.
template <class TMath>
RealOf<TMath> CircleAngle(TMath& M, int K, int N) noexcept {
  using Real = RealOf<TMath>;
  const Real Step = M.Extended(Real(1) / N);
  return M.Extended(M.Extended(M.Extended(Real(K) * Step) * Real(2)) * M.Extended(M.Constant(kPi)));
}

// Point K of the circle of radius Radius(M) (formed in extended precision) about (CX, CY);
// decided in double where that gives the same pixel (raster/bounded.h), as most points are:
// those that land on a pixel's half, or near one, are formed in extended precision.
template <class TRadius>
TPoint CirclePoint(float CX, float CY, TRadius Radius, int K, int N) noexcept {
  return Decide([&](auto& M) {
    using std::cos;
    using std::sin;
    const auto R = Radius(M);
    const auto A = CircleAngle(M, K, N);
    const auto X = M.Extended(R * M.Extended(cos(A)));
    const auto Y = M.Extended(R * M.Extended(sin(A)));
    return TPoint{M.Pixel(CX + X), M.Pixel(CY + Y)};
  });
}

// A radius that is a single.
auto Exactly(float R) noexcept {
  return [R](auto& M) { return RealOf<decltype(M)>(R); };
}

// The N + 1 points of a closed circle; the last repeats the first.
template <int N, class TRadius>
std::array<TPoint, N + 1> Circle(float CX, float CY, TRadius Radius) noexcept {
  std::array<TPoint, N + 1> Points;
  for (int K = 0; K <= N; ++K) Points[K] = CirclePoint(CX, CY, Radius, K, N);
  return Points;
}

}  // namespace

void DrawConductorIn(TCanvas& Canvas, TColor Color, float CX, float CY, float R) {
  const auto Outline = Circle<kSymbolSteps>(CX, CY, Exactly(R));

  const TColor SavedBrush = Canvas.Brush.Color;
  const TColor SavedPen = Canvas.Pen.Color;
  Canvas.Brush.Color = Color;
  Canvas.Pen.Color = Color;
  Canvas.Polyline(Outline);

  // The cross's ends, R / sqrt(2) from the centre along both diagonals.
  const std::array<TPoint, 2> Ends = Decide([&](auto& M) {
    using Real = RealOf<decltype(M)>;
    using std::sqrt;
    const Real E = Real(R) / sqrt(Real(2));
    return std::array<TPoint, 2>{TPoint{M.Pixel(CX - E), M.Pixel(CY - E)},
                                 TPoint{M.Pixel(CX + E), M.Pixel(CY + E)}};
  });
  Canvas.MoveTo(Ends[0].X, Ends[0].Y);
  Canvas.LineTo(Ends[1].X, Ends[1].Y);
  Canvas.MoveTo(Ends[1].X, Ends[0].Y);
  Canvas.LineTo(Ends[0].X, Ends[1].Y);

  Canvas.Brush.Color = SavedBrush;
  Canvas.Pen.Color = SavedPen;
}

void DrawConductorOut(TCanvas& Canvas, TColor Color, float CX, float CY, float R) {
  const auto Outline = Circle<kSymbolSteps>(CX, CY, Exactly(R));
  // The factor 0.3 multiplies the radius before the sine or cosine does.
  const auto Dot = Circle<kSymbolSteps>(
      CX, CY, [R](auto& M) { return M.Extended(M.Extended(M.Constant(0.3L)) * R); });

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
    Disc[K] = CirclePoint(CX, CY, Exactly(DiscRadius), K, kIronSteps);
    Ring[K] = CirclePoint(CX, CY, Exactly(RingInner), K, kIronSteps);
    Ring[kCirclePoints + K] = CirclePoint(CX, CY, Exactly(RingOuter), K, kIronSteps);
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
