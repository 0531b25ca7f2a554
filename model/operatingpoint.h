// The operating point of the machine: from the slip to the stator and rotor current phasors of
// the equivalent circuit (the stator resistance R1 in series with the magnetizing reactance Xh in
// parallel with R2/s + jX2, R2 = sk * X2; X2 holds the whole leakage), the turning of a phasor,
// and the slider-to-slip mapping.
#pragma once

#include <cstdint>

#include "model/complexs.h"

namespace ferrodyn {

struct TMachineConstants {
  TComplex Voltage;                // U, per unit
  float MagnetizingReactance = 0;  // Xh
  float LeakageReactance = 0;      // X2
  float BreakdownSlip = 0;         // sk = R2 / X2
  float StatorResistance = 0;      // R1; 0: no stator impedance
  // The supply frequency in percent of the rated one, which the reactances above already
  // follow; the torque, the speed and the load read it.
  std::int32_t Frequency = 100;
};

struct TOperatingPoint {
  TComplex StatorCurrent;  // I1 = U/(jXh) - I2
  TComplex RotorCurrent;   // I2 = -U/(R2/s + jX2); exactly 0 for s = 0
};

// The currents for slip s. s = 0 is taken exactly (I2 = 0) and no rotor impedance is formed.
// Without stator resistance I1 + I2 = U/(jXh) for every slip. With it, I1 = U / (R1 + jXh ||
// (R2/s + jX2)), the air-gap voltage is U_h = U - R1 I1 and I2 = -U_h / (R2/s + jX2), so that
// I1 + I2 = U_h/(jXh); each complex step is one of model/complexs.h's, stored in 6-byte reals.
[[nodiscard]] TOperatingPoint ComputeOperatingPoint(const TMachineConstants& Machine, Real48 Slip);

// X + jY := (A + jB) * e^(j Angle), Angle in radians, counter-clockwise. Angle 0 returns (A, B)
// exactly.
void RotatePhasor(float A, float B, float Angle, float& X, float& Y) noexcept;

// The slip for a slider position P in -200..100: the single nearest -P/100, with 0 replaced by
// 0.00001 so the slider never asks for exactly synchronous speed.
[[nodiscard]] float SlipFromPosition(int Position) noexcept;

// The N-th slip of the stator-current locus, N * 0.02 stored as a 6-byte real (N = 0 gives 0).
[[nodiscard]] Real48 LocusSlip(int N);

}  // namespace ferrodyn
