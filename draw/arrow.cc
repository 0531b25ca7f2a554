#include "draw/arrow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "raster/canvas.h"

namespace ferrodyn {
namespace {

// Angle between the shaft and each side of the head, radians, held as a single.
constexpr float kHeadAngle = 2.9f;

}  // namespace

float DirectionAngle(long double Dx, long double Dy, float Length) noexcept {
  const long double Quotient = std::clamp(Dy / Length, -1.0L, 1.0L);
  float Phi = static_cast<float>(std::asin(Quotient));
  if (Dx < 0) Phi = static_cast<float>(kPi - Phi);
  return Phi;
}

void DrawArrow(TCanvas& Canvas, int Width, TColor Color, float X0, float Y0, float X1, float Y1,
               float Head) {
  // 1-2. Save and set the pen and the brush.
  const int SavedWidth = Canvas.Pen.Width;
  const TColor SavedPenColor = Canvas.Pen.Color;
  const TColor SavedBrushColor = Canvas.Brush.Color;
  Canvas.Pen.Width = Width;
  Canvas.Pen.Color = Color;
  Canvas.Brush.Color = Color;

  // 3. Shaft.
  const std::int32_t TipX = RoundPixel(X1);
  const std::int32_t TipY = RoundPixel(Y1);
  Canvas.MoveTo(RoundPixel(X0), RoundPixel(Y0));
  Canvas.LineTo(TipX, TipY);

  // 4-5. The shaft's length as a single; a head as long as the shaft or longer is left out.
  const long double Dx = static_cast<long double>(X1) - X0;
  const long double Dy = static_cast<long double>(Y1) - Y0;
  const float Length = static_cast<float>(std::sqrt(Dx * Dx + Dy * Dy));
  const float Side = std::fabs(Head);
  if (Side < Length) {
    // 6-7. Head: the tip and two back corners, filled and outlined after the shaft.
    const float Phi = DirectionAngle(Dx, Dy, Length);
    const long double Back1 = static_cast<long double>(Phi) + kHeadAngle;
    const long double Back2 = static_cast<long double>(Phi) - kHeadAngle;
    const std::array<TPoint, 3> Corners = {{
        {TipX, TipY},
        {RoundPixel(X1 + static_cast<long double>(Side) * std::cos(Back1)),
         RoundPixel(Y1 + static_cast<long double>(Side) * std::sin(Back1))},
        {RoundPixel(X1 + static_cast<long double>(Side) * std::cos(Back2)),
         RoundPixel(Y1 + static_cast<long double>(Side) * std::sin(Back2))},
    }};
    Canvas.Polygon(Corners);
  }

  // 8. Restore.
  Canvas.Pen.Width = SavedWidth;
  Canvas.Pen.Color = SavedPenColor;
  Canvas.Brush.Color = SavedBrushColor;
}

}  // namespace ferrodyn
