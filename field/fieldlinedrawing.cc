#include "field/fieldlinedrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace ferrodyn {

namespace {

// Whether X, a coordinate formed in double precision, rounds to the same pixel as the same
// coordinate formed in extended precision. Both lie within 2^-52 Scale of the exact value (Scale
// bounds the radius times the angle's size, the centre and the result: the double angle's
// rounding, cos and sin within an ulp, one product and one sum), so a coordinate farther than
// 2^-50 Scale from a pixel's half rounds alike in both. In range only: far-off coordinates take
// the extended path as they always did.
bool ClearOfHalf(double X, double Scale) {
  constexpr double kLimit = 1 << 30;
  if (!(std::fabs(X) < kLimit) || !(Scale < kLimit)) return false;
  const double Margin = 0x1p-50 * Scale;
  return std::fabs(X - std::floor(X) - 0.5) > Margin;
}

template <int Capacity>
void DrawLines(TCanvas& Canvas, const TFieldLineSetOf<Capacity>& Lines, TColor Color, float CenterX,
               float CenterY, float Rotation) {
  std::array<TPoint, 2 * Capacity> Traced;
  std::array<TPoint, 2 * Capacity> Reflected;
  std::array<TPosition, 2 * Capacity> TracedAt;
  std::array<TPosition, 2 * Capacity> ReflectedAt;
  const std::int32_t DoubleCX = RoundPixel(2.0L * CenterX);
  const std::int32_t DoubleCY = RoundPixel(2.0L * CenterY);
  // The pole's turn k pi / p, k < p, in extended precision and in double (0 for the first).
  long double PoleTurn = 0;
  double PoleTurnD = 0;
  const auto Pixel = [&](float R, float Theta) -> TPlacedPoint {
    // Most points are decided in double precision (see ClearOfHalf); a point near a pixel's
    // half is formed again in extended precision, whose rounding is the point's.
    const double AD = static_cast<double>(Theta) + static_cast<double>(Rotation) + PoleTurnD;
    const double XD = std::cos(AD) * R + CenterX;
    const double YD = CenterY - std::sin(AD) * R;
    const double Scale = std::fabs(R) * (2 + std::fabs(AD)) + std::fabs(CenterX) +
                         std::fabs(CenterY) + std::fabs(XD) + std::fabs(YD);
    if (ClearOfHalf(XD, Scale) && ClearOfHalf(YD, Scale))
      return {
          {static_cast<std::int32_t>(std::lrint(XD)), static_cast<std::int32_t>(std::lrint(YD))},
          {XD, YD}};
    const long double A = static_cast<long double>(Theta) + Rotation + PoleTurn;
    const long double X = std::cos(A) * R + CenterX;
    const long double Y = CenterY - std::sin(A) * R;
    return {{RoundPixel(X), RoundPixel(Y)}, {static_cast<double>(X), static_cast<double>(Y)}};
  };

  const TColor SavedPen = Canvas.Pen.Color;
  Canvas.Pen.Color = Color;
  const int LineCount = std::clamp(Lines.Count, 0, kFieldLineCount);
  const int Pairs = std::clamp(Lines.PolePairs, 1, kMaxPolePairs);
  for (int I = 0; I < LineCount * Pairs; ++I) {
    const TFieldLineOf<Capacity>& Line = Lines.Lines[I / Pairs];
    const int N = std::clamp(Line.Count, 0, Capacity);
    PoleTurn = ToExtended(kPi * (I % Pairs) / Pairs);
    PoleTurnD = static_cast<double>(PoleTurn);
    // The second branch from the last point back to the first, then the first branch outwards.
    for (int J = 0; J < N; ++J) {
      const TPlacedPoint Back = Pixel(Line.Radius[N - 1 - J], Line.Angle2[N - 1 - J]);
      const TPlacedPoint Out = Pixel(Line.Radius[J], Line.Angle1[J]);
      Traced[J] = Back.Pixel;
      TracedAt[J] = Back.At;
      Traced[N + J] = Out.Pixel;
      TracedAt[N + J] = Out.At;
    }
    // The reflection in pixels, of the positions too: each keeps its place about its pixel.
    for (int M = 0; M < 2 * N; ++M) {
      Reflected[M] = {DoubleCX - Traced[M].X, DoubleCY - Traced[M].Y};
      ReflectedAt[M] = {DoubleCX - TracedAt[M].X, DoubleCY - TracedAt[M].Y};
    }
    Canvas.Polyline(std::span(Traced).first(2 * N), std::span(TracedAt).first(2 * N));
    Canvas.Polyline(std::span(Reflected).first(2 * N), std::span(ReflectedAt).first(2 * N));
  }
  Canvas.Pen.Color = SavedPen;
}

}  // namespace

void DrawFieldLines(TCanvas& Canvas, const TFieldLineSet& Lines, TColor Color, float CenterX,
                    float CenterY, float Rotation) {
  DrawLines(Canvas, Lines, Color, CenterX, CenterY, Rotation);
}

void DrawFieldLines(TCanvas& Canvas, const TFineFieldLineSet& Lines, TColor Color, float CenterX,
                    float CenterY, float Rotation) {
  DrawLines(Canvas, Lines, Color, CenterX, CenterY, Rotation);
}

}  // namespace ferrodyn
