// The arrow of every picture: a shaft of a given pen width and a filled triangular head at the
// tip, in one colour. Also the direction angle of a vector, shared with the current sheets.
#pragma once

#include <cmath>

#include "raster/bounded.h"
#include "raster/canvas.h"

namespace ferrodyn {

// The direction of the vector (Dx, Dy) in radians, stored as a single: arcsine(Dy / Length),
// replaced by pi minus it when Dx < 0, so it lies in -pi/2 .. 3pi/2. Length is the vector's
// length as a single and must be positive. A quotient that the rounding of Length carries a
// hair past +-1 (a vertical vector) is taken as +-1, so the angle is never NaN.
[[nodiscard]] float DirectionAngle(long double Dx, long double Dy, float Length) noexcept;

// The same in either maths of raster/bounded.h: DirectionAngle is DirectionAngleIn with
// TExtendedMath.
template <class TMath, class Real = RealOf<TMath>>
[[nodiscard]] float DirectionAngleIn(TMath& M, Real Dx, Real Dy, float Length) noexcept {
  using std::asin;
  Real Quotient = Dy / Length;
  if (M.Less(Quotient, Real(-1)))
    Quotient = Real(-1);
  else if (M.Greater(Quotient, Real(1)))
    Quotient = Real(1);
  float Phi = M.Single(asin(Quotient));
  if (M.Less(Dx, Real(0))) Phi = M.Single(M.Constant(kPi) - Phi);
  return Phi;
}

// Draws an arrow from (X0, Y0) to the tip (X1, Y1), canvas pixels: a shaft MoveTo/LineTo with
// pen width Width in Color, then, unless |Head| is at least the shaft's length, a filled
// triangle in Color whose back corners lie |Head| from the tip, 2.9 rad off the shaft's
// direction. A zero-length arrow draws only its zero-length shaft. Pen width, pen colour and
// brush colour are restored; the current position is left at the rounded tip.
void DrawArrow(TCanvas& Canvas, int Width, TColor Color, float X0, float Y0, float X1, float Y1,
               float Head);

}  // namespace ferrodyn
