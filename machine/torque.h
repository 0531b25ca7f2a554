// The machine's torque against slip: the Kloss curve of the circuit without stator resistance,
// written once for the readouts, the chart, the load's crossings and the run-up.
#pragma once

#include "model/complexs.h"

namespace ferrodyn {

// Twice / (S/BreakdownSlip + BreakdownSlip/S) in extended precision: the Kloss curve whose peak,
// at S = +-BreakdownSlip, is Twice/2. S must not be 0. The chart passes twice its pixels per
// breakdown torque, the torque itself (relative to the breakdown torque) is KlossCurve(2, ...).
[[nodiscard]] inline long double KlossCurve(long double Twice, long double BreakdownSlip,
                                            long double S) noexcept {
  return Twice / (S / BreakdownSlip + BreakdownSlip / S);
}

// The factor of the torque at supply voltage U (its real part; the voltage lies on the real
// axis): (U/2)^2 rounded to extended precision, 1 at the rated voltage 2.
[[nodiscard]] long double TorqueFactor(const TComplex& Voltage) noexcept;

// The machine's torque at slip S relative to the rated machine's breakdown torque:
// KlossCurve(2, BreakdownSlip, S) * TorqueFactor, and 0 at S = 0. BreakdownSlip and TorqueFactor
// positive.
[[nodiscard]] long double MachineTorque(float BreakdownSlip, long double TorqueFactor,
                                        long double S) noexcept;

}  // namespace ferrodyn
