#include "field/fieldlinedrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace ferrodyn {

void DrawFieldLines(TCanvas& Canvas, const TFieldLineSet& Lines, TColor Color, float CenterX,
                    float CenterY, float Rotation) {
  std::array<TPoint, 2 * kFieldLinePoints> Traced;
  std::array<TPoint, 2 * kFieldLinePoints> Reflected;
  const std::int32_t DoubleCX = RoundPixel(2.0L * CenterX);
  const std::int32_t DoubleCY = RoundPixel(2.0L * CenterY);
  const auto Pixel = [&](float R, float Theta) -> TPoint {
    const long double A = static_cast<long double>(Theta) + Rotation;
    return {RoundPixel(std::cos(A) * R + CenterX), RoundPixel(CenterY - std::sin(A) * R)};
  };

  const TColor SavedPen = Canvas.Pen.Color;
  Canvas.Pen.Color = Color;
  const int LineCount = std::clamp(Lines.Count, 0, kFieldLineCount);
  for (int I = 0; I < LineCount; ++I) {
    const TFieldLine& Line = Lines.Lines[I];
    const int N = std::clamp(Line.Count, 0, kFieldLinePoints);
    // The second branch from the last point back to the first, then the first branch outwards.
    for (int J = 0; J < N; ++J) {
      Traced[J] = Pixel(Line.Radius[N - 1 - J], Line.Angle2[N - 1 - J]);
      Traced[N + J] = Pixel(Line.Radius[J], Line.Angle1[J]);
    }
    for (int M = 0; M < 2 * N; ++M) Reflected[M] = {DoubleCX - Traced[M].X, DoubleCY - Traced[M].Y};
    Canvas.Polyline(std::span(Traced).first(2 * N));
    Canvas.Polyline(std::span(Reflected).first(2 * N));
  }
  Canvas.Pen.Color = SavedPen;
}

}  // namespace ferrodyn
