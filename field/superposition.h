// The field of the present currents: the two sheet solutions scaled by the stator and rotor
// current vectors and added, and the axial vector potential A(r, th) it gives at any point.
#pragma once

#include <cmath>

#include "field/fieldrecords.h"
#include "raster/bounded.h"

namespace ferrodyn {

// Field := the sine set from the x components, the cosine set from the y components:
// SinTerms = RotorX * Sheets.Rotor + StatorX * Sheets.Stator, CosTerms likewise with the y
// components, each coefficient stored as a single; the radii and pole pairs are copied. Current
// vectors in units of current, y upwards. Zero vectors give twelve zero coefficients.
void SuperposeFields(TFieldSolution& Field, const TSheetSolution& Sheets, float StatorX,
                     float StatorY, float RotorX, float RotorY) noexcept;

// A(Radius, Angle) = sin(p Angle) a_S(Radius) - cos(p Angle) a_C(Radius), stored as a single,
// p the field's pole pairs. Radius in pixels, >= 0; Angle in radians, counter-clockwise, any
// value. The region is chosen by strict tests against R1, R2, R3: a radius equal to a limit
// belongs to the region outside it. Radius 0 gives 0 (the rotor iron has no r^-p term).
[[nodiscard]] float VectorPotential(const TFieldSolution& Field, float Radius,
                                    float Angle) noexcept;

// X^N for N >= 0 by N - 1 products from the left (X itself for N = 1, 1 for N = 0), in the
// type of X: the radii's powers r^p of the field with p pole pairs.
template <class Real>
[[nodiscard]] Real PowerOf(Real X, int N) noexcept {
  if (N == 0) return Real(1);
  Real Power = X;
  for (int I = 1; I < N; ++I) Power = Power * X;
  return Power;
}

// The radial function of one coefficient set in the region that Radius falls into, and the
// vector potential as above, in either maths of raster/bounded.h: VectorPotential is
// VectorPotentialIn(TExtendedMath). PotentialAtPhaseIn takes the electrical angle p Angle.
template <class TMath>
[[nodiscard]] RealOf<TMath> RadialIn(const TRadialCoefficients& C, const TFieldSolution& Field,
                                     float Radius) noexcept {
  using Real = RealOf<TMath>;
  const Real X = PowerOf(Real(Radius), Field.PolePairs);
  if (Radius < Field.R1) return Real(C.C1) * X;
  if (Radius < Field.R2) return Real(C.D2) / X + Real(C.C2) * X;
  if (Radius < Field.R3) return Real(C.D3) / X + Real(C.C3) * X;
  return Real(C.D4) / X;
}

template <class TMath>
[[nodiscard]] float PotentialAtPhaseIn(TMath& M, const TFieldSolution& Field, float Radius,
                                       RealOf<TMath> Phase) noexcept {
  using Real = RealOf<TMath>;
  using std::cos;
  using std::sin;
  const Real S = sin(Phase) * RadialIn<TMath>(Field.SinTerms, Field, Radius);
  const Real C = cos(Phase) * RadialIn<TMath>(Field.CosTerms, Field, Radius);
  return M.Single(S - C);
}

template <class TMath>
[[nodiscard]] float VectorPotentialIn(TMath& M, const TFieldSolution& Field, float Radius,
                                      float Angle) noexcept {
  using Real = RealOf<TMath>;
  return PotentialAtPhaseIn(M, Field, Radius, Real(Angle) * Field.PolePairs);
}

}  // namespace ferrodyn
