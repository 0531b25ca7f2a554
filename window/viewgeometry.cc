#include "window/viewgeometry.h"

#include <cmath>

#include "machine/torque.h"
#include "model/extended.h"

namespace ferrodyn {

TPoint LocusPixel(const TComplex& Current, int CX, int CY, float Scale) {
  const long double S = Scale;
  return TPoint{CX + RoundPixel(Current.Re.Value() * S), CY - RoundPixel(Current.Im.Value() * S)};
}

TPosition LocusPosition(const TComplex& Current, int CX, int CY, float Scale) {
  const long double S = Scale;
  return TPosition{CX + static_cast<double>(Current.Re.Value() * S),
                   CY - static_cast<double>(Current.Im.Value() * S)};
}

TArrowTip PhasorTip(const TComplex& Phasor, int CX, int CY, long double Scale) {
  return TArrowTip{static_cast<float>(CX + Phasor.Re.Value() * Scale),
                   static_cast<float>(CY - Phasor.Im.Value() * Scale)};
}

float ChartRunningSlip(int N) noexcept {
  return static_cast<float>(static_cast<long double>(N) * 0.02L + 0.00001L);
}

int ChartX(float Slip, int X0) noexcept {
  return X0 - RoundPixel(static_cast<long double>(Slip) * 50);
}

int ChartY(float Slip, int Y0, int TorqueScale, float BreakdownSlip, long double Factor) noexcept {
  return Y0 - RoundPixel(KlossCurve(2 * TorqueScale, BreakdownSlip, Slip) * Factor);
}

TPosition ChartPosition(float Slip, int X0, int Y0, int TorqueScale, float BreakdownSlip,
                        long double Factor) noexcept {
  return TPosition{
      X0 - static_cast<double>(static_cast<long double>(Slip) * 50),
      Y0 - static_cast<double>(KlossCurve(2 * TorqueScale, BreakdownSlip, Slip) * Factor)};
}

int TorqueRow(long double Torque, int Y0, int TorqueScale) noexcept {
  return Y0 - RoundPixel(ToExtended(Torque * TorqueScale));
}

double TorqueRowPosition(long double Torque, int Y0, int TorqueScale) noexcept {
  return Y0 - static_cast<double>(ToExtended(Torque * TorqueScale));
}

}  // namespace ferrodyn
