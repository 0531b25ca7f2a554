// Where the power goes at the present operating point: drawn from the supply, crossing the air
// gap, lost as heat in the rotor and given to the shaft. Computed here once, from the model's own
// numbers in per-unit values; every shell shows it and the state carries it.
#pragma once

#include <optional>

#include "model/complexs.h"

namespace ferrodyn {

// The air-gap power of the rated machine at its breakdown slip 0.2: U^2 / (2 X2) with U = 2 and
// X2 = 0.2. The torque relative to the rated breakdown torque is the air-gap power divided by it
// (the synchronous speed is 1 per unit), at every setting: the breakdown torque does not move
// with the rotor resistance, and it follows the square of the voltage. (The window's X2 is the
// single 0.2f, so its own breakdown air-gap power is this times 1 - 1.49e-8.)
inline constexpr double kRatedBreakdownAirGap = 10;

// The power balance, per unit, unrounded (formed in extended precision from the 6-byte reals).
// The circuit has no iron loss: without stator resistance all of the input crosses the air gap;
// with it, the stator's copper loss is taken off first.
struct TPowerFlow {
  double Input = 0;       // P1 = Re(U conj(I1)); negative: the machine feeds the supply
  double AirGap = 0;      // P_airgap = P1 - P_Cu1
  double RotorLoss = 0;   // P_Cu2 = s P_airgap, never negative: always heat
  double Mechanical = 0;  // P_mech = (1 - s) P_airgap; negative: the shaft drives the machine
  // P_mech / P1 as a motor (0 < s < 1), |P1| / |P_mech| as a generator (s < 0); empty at
  // synchronous speed (s = 0), standstill (s = 1) and braking (s > 1), where no power is
  // converted usefully.
  // With stator resistance: P_mech / P1 where both are positive (a motor), |P1| / |P_mech| where
  // both are negative (a generator), else empty (braking, or driven but still drawing its losses
  // from the supply).
  std::optional<double> Efficiency;
  double StatorLoss = 0;  // P_Cu1 = R1 |I1|^2, 0 without stator resistance
};

// The power flow at slip Slip for supply voltage Voltage and stator current StatorCurrent (the
// model's I1 for that slip), with stator resistance StatorResistance (R1; 0: none).
[[nodiscard]] TPowerFlow PowerFlowAt(const TComplex& Voltage, const TComplex& StatorCurrent,
                                     float Slip, float StatorResistance = 0);

}  // namespace ferrodyn
