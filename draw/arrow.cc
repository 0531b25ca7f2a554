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
  TExtendedMath Extended;
  return DirectionAngleIn(Extended, Dx, Dy, Length);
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
  const TPosition TipAt{X1, Y1};
  Canvas.MoveTo({RoundPixel(X0), RoundPixel(Y0)}, {X0, Y0});
  Canvas.LineTo({TipX, TipY}, TipAt);

  // 4-7. The shaft's length as a single; a head as long as the shaft or longer is left out.
  // Otherwise the head: the tip and two back corners, filled and outlined after the shaft.
  // Formed in extended precision, decided in double where that gives the same pixels
  // (raster/bounded.h).
  const float Side = std::fabs(Head);
  struct THead {
    bool Drawn = false;
    TPlacedPoint Back1, Back2;
  };
  const THead Corners = Decide([&](auto& M) {
    using Real = RealOf<decltype(M)>;
    using std::cos;
    using std::sin;
    using std::sqrt;
    const Real Dx = Real(X1) - X0;
    const Real Dy = Real(Y1) - Y0;
    const float Length = M.Single(sqrt(Dx * Dx + Dy * Dy));
    THead Found;
    if (!(Side < Length)) return Found;
    Found.Drawn = true;
    const float Phi = DirectionAngleIn(M, Dx, Dy, Length);
    const Real Back1 = Real(Phi) + kHeadAngle;
    const Real Back2 = Real(Phi) - kHeadAngle;
    Found.Back1 = M.Place(X1 + Real(Side) * cos(Back1), Y1 + Real(Side) * sin(Back1));
    Found.Back2 = M.Place(X1 + Real(Side) * cos(Back2), Y1 + Real(Side) * sin(Back2));
    return Found;
  });
  if (Corners.Drawn) {
    const std::array<TPoint, 3> Triangle = {
        {{TipX, TipY}, Corners.Back1.Pixel, Corners.Back2.Pixel}};
    const std::array<TPosition, 3> TriangleAt = {{TipAt, Corners.Back1.At, Corners.Back2.At}};
    Canvas.Polygon(Triangle, TriangleAt);
  }

  // 8. Restore.
  Canvas.Pen.Width = SavedWidth;
  Canvas.Pen.Color = SavedPenColor;
  Canvas.Brush.Color = SavedBrushColor;
}

}  // namespace ferrodyn
