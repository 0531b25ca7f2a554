#include "model/operatingpoint.h"

#include <cmath>

#include "model/fperror.h"

namespace ferrodyn {

TOperatingPoint ComputeOperatingPoint(const TMachineConstants& Machine, Real48 Slip) {
  TOperatingPoint Point;
  // 1. Rotor current.
  if (Slip.Value() == 0) {
    Point.RotorCurrent = TComplex{};
  } else {
    const long double X2 = Machine.LeakageReactance;
    const long double Sk = Machine.BreakdownSlip;
    TComplex Branch;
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
  const long double CosA = C * A;
  const long double SinB = S * B;
  X = static_cast<float>(CosA - SinB);
  const long double SinA = S * A;
  const long double CosB = C * B;
  Y = static_cast<float>(SinA + CosB);
}

float SlipFromPosition(int Position) noexcept {
  float Slip = static_cast<float>(-static_cast<long double>(Position) * 0.01L);
  if (Slip == 0) Slip = 0.00001f;
  return Slip;
}

Real48 LocusSlip(int N) {
  return Real48(static_cast<long double>(N) * 0.02L);
}

}  // namespace ferrodyn
