// The field of the present currents: the two sheet solutions scaled by the stator and rotor
// current vectors and added, and the axial vector potential A(r, th) it gives at any point.
#pragma once

#include <cmath>

#include "field/fieldrecords.h"
#include "raster/bounded.h"

namespace ferrodyn {

// Field := the sine set from the x components, the cosine set from the y components:
// SinTerms = RotorX * Sheets.Rotor + StatorX * Sheets.Stator, CosTerms likewise with the y
// components, each coefficient stored as a single; the radii are copied. Current vectors in
// units of current, y upwards. Zero vectors give twelve zero coefficients.
void SuperposeFields(TFieldSolution& Field, const TSheetSolution& Sheets, float StatorX,
                     float StatorY, float RotorX, float RotorY) noexcept;

// A(Radius, Angle) = sin(Angle) a_S(Radius) - cos(Angle) a_C(Radius), stored as a single.
// Radius in pixels, >= 0; Angle in radians, counter-clockwise, any value. The region is chosen
// by strict tests against R1, R2, R3: a radius equal to a limit belongs to the region outside
// it. Radius 0 gives 0 (the rotor iron has no 1/r term).
[[nodiscard]] float VectorPotential(const TFieldSolution& Field, float Radius,
                                    float Angle) noexcept;

// The radial function of one coefficient set in the region that Radius falls into, and the
// vector potential as above, in either maths of raster/bounded.h: VectorPotential is
// VectorPotentialIn(TExtendedMath).
template <class TMath>
[[nodiscard]] RealOf<TMath> RadialIn(const TRadialCoefficients& C, const TFieldSolution& Field,
                                     float Radius) noexcept {
  using Real = RealOf<TMath>;
  if (Radius < Field.R1) return Real(C.C1) * Radius;
  if (Radius < Field.R2) return Real(C.D2) / Radius + Real(C.C2) * Radius;
  if (Radius < Field.R3) return Real(C.D3) / Radius + Real(C.C3) * Radius;
  return Real(C.D4) / Radius;
}

template <class TMath>
[[nodiscard]] float VectorPotentialIn(TMath& M, const TFieldSolution& Field, float Radius,
                                      float Angle) noexcept {
  using Real = RealOf<TMath>;
  using std::cos;
  using std::sin;
  const Real S = sin(Real(Angle)) * RadialIn<TMath>(Field.SinTerms, Field, Radius);
  const Real C = cos(Real(Angle)) * RadialIn<TMath>(Field.CosTerms, Field, Radius);
  return M.Single(S - C);
}

}  // namespace ferrodyn
