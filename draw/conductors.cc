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
TPlacedPoint CirclePoint(float CX, float CY, TRadius Radius, int K, int N) noexcept {
  return Decide([&](auto& M) {
    using std::cos;
    using std::sin;
    const auto R = Radius(M);
    const auto A = CircleAngle(M, K, N);
    const auto X = M.Extended(R * M.Extended(cos(A)));
    const auto Y = M.Extended(R * M.Extended(sin(A)));
    return M.Place(CX + X, CY + Y);
  });
}

// A radius that is a single.
auto Exactly(float R) noexcept {
  return [R](auto& M) { return RealOf<decltype(M)>(R); };
}

// The Count points of a polygon or polyline with their positions.
template <std::size_t Count>
struct TPlacedPoints {
  std::array<TPoint, Count> Pixels;
  std::array<TPosition, Count> At;
  void Set(std::size_t K, const TPlacedPoint& P) {
    Pixels[K] = P.Pixel;
    At[K] = P.At;
  }
};

// The N + 1 points of a closed circle; the last repeats the first.
template <int N, class TRadius>
TPlacedPoints<N + 1> Circle(float CX, float CY, TRadius Radius) noexcept {
  TPlacedPoints<N + 1> Points;
  for (int K = 0; K <= N; ++K) Points.Set(K, CirclePoint(CX, CY, Radius, K, N));
  return Points;
}

}  // namespace

void DrawConductorIn(TCanvas& Canvas, TColor Color, float CX, float CY, float R) {
  const auto Outline = Circle<kSymbolSteps>(CX, CY, Exactly(R));

  const TColor SavedBrush = Canvas.Brush.Color;
  const TColor SavedPen = Canvas.Pen.Color;
  Canvas.Brush.Color = Color;
  Canvas.Pen.Color = Color;
  Canvas.Polyline(Outline.Pixels, Outline.At);

  // The cross's ends, R / sqrt(2) from the centre along both diagonals.
  const std::array<TPlacedPoint, 2> Ends = Decide([&](auto& M) {
    using Real = RealOf<decltype(M)>;
    using std::sqrt;
    const Real E = Real(R) / sqrt(Real(2));
    return std::array<TPlacedPoint, 2>{M.Place(CX - E, CY - E), M.Place(CX + E, CY + E)};
  });
  const TPoint A = Ends[0].Pixel;
  const TPoint B = Ends[1].Pixel;
  const TPosition AAt = Ends[0].At;
  const TPosition BAt = Ends[1].At;
  Canvas.MoveTo(A, AAt);
  Canvas.LineTo(B, BAt);
  Canvas.MoveTo({B.X, A.Y}, {BAt.X, AAt.Y});
  Canvas.LineTo({A.X, B.Y}, {AAt.X, BAt.Y});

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
  Canvas.Polyline(Outline.Pixels, Outline.At);
  Canvas.Polygon(Dot.Pixels, Dot.At);

  Canvas.Brush.Color = SavedBrush;
  Canvas.Pen.Color = SavedPen;
}

void DrawIronRings(TCanvas& Canvas, TColor RingColor, TColor DiscColor, float DiscRadius,
                   float RingInner, float RingOuter, float CX, float CY) {
  constexpr int kCirclePoints = kIronSteps + 1;
  TPlacedPoints<kCirclePoints> Disc;
  TPlacedPoints<2 * kCirclePoints> Ring;  // inner circle, then outer, both from angle 0
  for (int K = 0; K <= kIronSteps; ++K) {
    Disc.Set(K, CirclePoint(CX, CY, Exactly(DiscRadius), K, kIronSteps));
    Ring.Set(K, CirclePoint(CX, CY, Exactly(RingInner), K, kIronSteps));
    Ring.Set(kCirclePoints + K, CirclePoint(CX, CY, Exactly(RingOuter), K, kIronSteps));
  }

  const TColor SavedBrush = Canvas.Brush.Color;
  const TColor SavedPen = Canvas.Pen.Color;
  Canvas.Brush.Color = RingColor;
  Canvas.Pen.Color = RingColor;
  Canvas.Polygon(Ring.Pixels, Ring.At);
  Canvas.Brush.Color = DiscColor;
  Canvas.Pen.Color = DiscColor;
  Canvas.Polygon(Disc.Pixels, Disc.At);

  Canvas.Brush.Color = SavedBrush;
  Canvas.Pen.Color = SavedPen;
}

}  // namespace ferrodyn
