// The machine's torque against slip: the Kloss curve of the circuit without stator resistance,
// and with it the air-gap power's ratio of polynomials in the slip; written once for the
// readouts, the chart, the load's crossings, the breakdown points and the run-up.
#pragma once

#include "model/complexs.h"
#include "model/operatingpoint.h"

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

// The machine's torque curve, relative to the rated breakdown torque. Without stator resistance
// (A = 0) it is MachineTorque(BreakdownSlip, Factor, s). With stator resistance R1 it is the
// air-gap power |I2|^2 R2/s over the rated machine's breakdown air-gap power (power.h), which the
// circuit makes a ratio of polynomials:
//   T(s) = K s / (A s^2 + B s + C),  K = U^2 Xh^2 R2 / 10,  A = Xh^2 X2^2 + R1^2 (Xh + X2)^2,
//   B = 2 R1 R2 Xh^2,  C = R2^2 (R1^2 + Xh^2),
// whose denominator is |D|^2 for I2 = -j U Xh s / D, D = R1 R2 - Xh X2 s + j (R1 (Xh + X2) s +
// Xh R2): positive for every s. B > 0 makes the generator's breakdown torque the larger.
// Off the rated frequency the torque is the air-gap power over the synchronous speed phi: K is
// divided by phi, and Factor, the Kloss curve's (whose X2 grows with phi too), by phi^2.
struct TTorqueCurve {
  float BreakdownSlip = 0;    // sk
  long double Factor = 0;     // TorqueFactor(U), over phi^2 off the rated frequency
  long double Frequency = 1;  // phi, the synchronous speed relative to the rated one
  long double K = 0;
  long double A = 0;  // 0: no stator resistance
  long double B = 0;
  long double C = 0;
};

// The curve of Machine, each coefficient rounded to extended precision's 64 bits (ToExtended);
// at the rated frequency the rated frequency's curve, bit for bit.
[[nodiscard]] TTorqueCurve TorqueCurveOf(const TMachineConstants& Machine) noexcept;

// T(S); 0 at S = 0. Without stator resistance MachineTorque(BreakdownSlip, Factor, S), bit for
// bit.
[[nodiscard]] long double TorqueAt(const TTorqueCurve& Curve, long double S) noexcept;

// The largest torque (the motor's breakdown) and the smallest (the generator's) on the chart's
// slips -1 <= s <= 2, and where they are. T rises for |s| < sqrt(C/A) and falls beyond (without
// stator resistance, beyond sk), so they lie at +-sqrt(C/A), or at the range's end nearer it.
struct TBreakdownPoint {
  double Slip = 0;
  double Torque = 0;
};
struct TBreakdown {
  TBreakdownPoint Motor;
  TBreakdownPoint Generator;
};
[[nodiscard]] TBreakdown BreakdownOf(const TTorqueCurve& Curve) noexcept;

}  // namespace ferrodyn
