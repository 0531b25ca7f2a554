/*
 * Computes the stator and rotor current phasors for a slip. Without stator resistance the rotor
 * current comes first and the stator current follows by subtraction; with it the stator current
 * comes first and the rotor current follows from the air-gap voltage. The other functions turn a
 * phasor and map slider positions and locus steps to slips.
 */
#include "model/operatingpoint.h"

#include <cmath>

#include "model/fperror.h"

namespace ferrodyn {

namespace {

TComplex Sum(const TComplex& A, const TComplex& B) {
  TComplex C;
  C.Re = A.Re.Value() + B.Re.Value();
  C.Im = A.Im.Value() + B.Im.Value();
  return C;
}

// The circuit with stator resistance R1 > 0. With Z2 = R2/s + jX2 and Zh = jXh:
//   I1 = U / (R1 + Zh Z2 / (Zh + Z2)),  U_h = U - R1 I1,  I2 = -U_h / Z2;
// at s = 0 the rotor branch is open: I1 = U / (R1 + Zh), I2 = 0.
TOperatingPoint WithStatorResistance(const TMachineConstants& Machine, Real48 Slip) {
  const long double X2 = Machine.LeakageReactance;
  const long double Sk = Machine.BreakdownSlip;
  TComplex Magnetizing;
  Magnetizing.Re = 0.0L;
  Magnetizing.Im = static_cast<long double>(Machine.MagnetizingReactance);
  TComplex Stator;
  Stator.Re = static_cast<long double>(Machine.StatorResistance);
  Stator.Im = 0.0L;
  TOperatingPoint Point;
  TComplex Input = Magnetizing;  // the circuit's impedance beyond R1
  TComplex Rotor;                // Z2
  // Rotor is filled in only when the branch is closed. An open one leaves Input at jXh alone and
  // has to return before the division by Rotor below.
  const bool Open = Slip.Value() == 0;
  if (!Open) {
    // R2/s with R2 = X2 * Sk: X2 = 0.25, Sk = 0.2 and a slip of 0.05 give 0.05 / 0.05, about 1.
    Rotor.Re = CheckedDivide(X2 * Sk, Slip);
    Rotor.Im = X2;
    ComplexMul(Magnetizing, Rotor, Input);
    TComplex Parallel;
    ComplexDiv(Input, Sum(Magnetizing, Rotor), Parallel);
    Input = Parallel;
  }
  ComplexDiv(Machine.Voltage, Sum(Stator, Input), Point.StatorCurrent);
  if (Open) return Point;
  TComplex Drop;
  ComplexMul(Stator, Point.StatorCurrent, Drop);
  TComplex AirGap;
  AirGap.Re = Machine.Voltage.Re.Value() - Drop.Re.Value();
  AirGap.Im = Machine.Voltage.Im.Value() - Drop.Im.Value();
  ComplexDiv(AirGap, Rotor, Point.RotorCurrent);
  Point.RotorCurrent.Re = -Point.RotorCurrent.Re.Value();
  Point.RotorCurrent.Im = -Point.RotorCurrent.Im.Value();
  return Point;
}

}  // namespace

TOperatingPoint ComputeOperatingPoint(const TMachineConstants& Machine, Real48 Slip) {
  if (Machine.StatorResistance != 0) return WithStatorResistance(Machine, Slip);
  TOperatingPoint Point;
  // 1. Rotor current.
  if (Slip.Value() == 0) {
    Point.RotorCurrent = TComplex{};
  } else {
    const long double X2 = Machine.LeakageReactance;
    const long double Sk = Machine.BreakdownSlip;
    TComplex Branch;
    // The whole branch is negated, so the division below yields I2 with its sign already right.
    // Slip is not 0 here, so CheckedDivide cannot throw.
    Branch.Re = CheckedDivide(-X2 * Sk, Slip);
    Branch.Im = -X2;
    ComplexDiv(Machine.Voltage, Branch, Point.RotorCurrent);
  }
  // 2. Magnetizing current U / (jXh).
  TComplex Magnetizing;
  Magnetizing.Re = 0.0L;
  Magnetizing.Im = static_cast<long double>(Machine.MagnetizingReactance);
  ComplexDiv(Machine.Voltage, Magnetizing, Point.StatorCurrent);
  // 3. Stator current = magnetizing current - rotor current.
  Point.StatorCurrent.Re = Point.StatorCurrent.Re.Value() - Point.RotorCurrent.Re.Value();
  Point.StatorCurrent.Im = Point.StatorCurrent.Im.Value() - Point.RotorCurrent.Im.Value();
  return Point;
}

void RotatePhasor(float A, float B, float Angle, float& X, float& Y) noexcept {
  const long double C = std::cos(static_cast<long double>(Angle));
  const long double S = std::sin(static_cast<long double>(Angle));
  // A and B are copies, so X and Y may be the caller's own variables for them.
  const long double CosA = C * A;
  const long double SinB = S * B;
  X = static_cast<float>(CosA - SinB);
  const long double SinA = S * A;
  const long double CosB = C * B;
  Y = static_cast<float>(SinA + CosB);
}

float SlipFromPosition(int Position) noexcept {
  float Slip = static_cast<float>(-static_cast<long double>(Position) * 0.01L);
  // Position 0 gives -0, which compares equal to 0 and is replaced too; position 5 gives -0.05,
  // and -200 gives 2.
  if (Slip == 0) Slip = 0.00001f;
  return Slip;
}

Real48 LocusSlip(int N) {
  return Real48(static_cast<long double>(N) * 0.02L);
}

}  // namespace ferrodyn
