#include "field/superposition.h"

#include <cmath>

namespace ferrodyn {
namespace {

using Ext = long double;

[[nodiscard]] float Combine(float RotorFactor, float RotorCoefficient, float StatorFactor,
                            float StatorCoefficient) noexcept {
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

// The radial function of one coefficient set in the region that Radius falls into.
[[nodiscard]] Ext Radial(const TRadialCoefficients& C, const TFieldSolution& Field,
                         float Radius) noexcept {
  if (Radius < Field.R1) return Ext(C.C1) * Radius;
  if (Radius < Field.R2) return Ext(C.D2) / Radius + Ext(C.C2) * Radius;
  if (Radius < Field.R3) return Ext(C.D3) / Radius + Ext(C.C3) * Radius;
  return Ext(C.D4) / Radius;
}

}  // namespace

void SuperposeFields(TFieldSolution& Field, const TSheetSolution& Sheets, float StatorX,
                     float StatorY, float RotorX, float RotorY) noexcept {
  Field.SinTerms = CombineSheets(Sheets, StatorX, RotorX);
  Field.CosTerms = CombineSheets(Sheets, StatorY, RotorY);
  Field.R1 = Sheets.R1;
  Field.R2 = Sheets.R2;
  Field.R3 = Sheets.R3;
}

float VectorPotential(const TFieldSolution& Field, float Radius, float Angle) noexcept {
  const Ext S = std::sin(Ext(Angle)) * Radial(Field.SinTerms, Field, Radius);
  const Ext C = std::cos(Ext(Angle)) * Radial(Field.CosTerms, Field, Radius);
  return static_cast<float>(S - C);
}

}  // namespace ferrodyn
