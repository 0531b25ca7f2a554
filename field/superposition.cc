/*
 * Turns the per-unit-current sheet coefficients into those of the present currents, then evaluates
 * the potential from them. Sheets must already be solved; a change of current needs only another
 * superposition, not a new solve. Evaluation reads Field alone, so it shows the currents last
 * superposed.
 */
#include "field/superposition.h"

#include <cmath>

namespace ferrodyn {
namespace {

using Ext = long double;

[[nodiscard]] float Combine(float RotorFactor, float RotorCoefficient, float StatorFactor,
                            float StatorCoefficient) noexcept {
  // The product of two singles is exact in Ext, so rounding comes only from the sum and the final
  // cast.
  return static_cast<float>(Ext(RotorFactor) * RotorCoefficient +
                            Ext(StatorFactor) * StatorCoefficient);
}

[[nodiscard]] TRadialCoefficients CombineSheets(const TSheetSolution& Sheets, float StatorFactor,
                                                float RotorFactor) noexcept {
  const TRadialCoefficients& R = Sheets.Rotor;
  const TRadialCoefficients& S = Sheets.Stator;
  TRadialCoefficients C;
  C.D2 = Combine(RotorFactor, R.D2, StatorFactor, S.D2);
  C.D3 = Combine(RotorFactor, R.D3, StatorFactor, S.D3);
  C.D4 = Combine(RotorFactor, R.D4, StatorFactor, S.D4);
  C.C1 = Combine(RotorFactor, R.C1, StatorFactor, S.C1);
  C.C2 = Combine(RotorFactor, R.C2, StatorFactor, S.C2);
  C.C3 = Combine(RotorFactor, R.C3, StatorFactor, S.C3);
  return C;
}

}  // namespace

void SuperposeFields(TFieldSolution& Field, const TSheetSolution& Sheets, float StatorX,
                     float StatorY, float RotorX, float RotorY) noexcept {
  // Stator factor first here, but Combine takes the rotor's first. With StatorX = 2, RotorX = 0.5,
  // Rotor.C1 = -4 and Stator.C1 = -1, SinTerms.C1 = 0.5 * -4 + 2 * -1 = -4.
  Field.SinTerms = CombineSheets(Sheets, StatorX, RotorX);
  Field.CosTerms = CombineSheets(Sheets, StatorY, RotorY);
  Field.R1 = Sheets.R1;
  Field.R2 = Sheets.R2;
  Field.R3 = Sheets.R3;
  // The coefficients multiply r^p and r^-p, so they hold only with this p and these radii.
  Field.PolePairs = Sheets.PolePairs;
}

float VectorPotential(const TFieldSolution& Field, float Radius, float Angle) noexcept {
  TExtendedMath Extended;
  return VectorPotentialIn(Extended, Field, Radius, Angle);
}

}  // namespace ferrodyn
