#include "machine/torque.h"

#include "model/extended.h"

namespace ferrodyn {

long double TorqueFactor(const TComplex& Voltage) noexcept {
  const long double Half = Voltage.Re.Value() / 2;
  return ToExtended(Half * Half);
}

long double MachineTorque(float BreakdownSlip, long double TorqueFactor, long double S) noexcept {
  if (S == 0) return 0;
  return KlossCurve(2, BreakdownSlip, S) * TorqueFactor;
}

}  // namespace ferrodyn
