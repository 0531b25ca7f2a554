// The circle diagram: the classical construction on the stator current's locus that reads the
// power balance off as lengths. Two lines cross the locus at its point for s = 0:
//   the power line, through the point for s = 1, where the mechanical power is 0;
//   the torque line, through the point for s -> +-inf, where the air-gap power (the torque) is 0.
// From the operating point a segment runs parallel to the voltage (the real axis) to the axis
// across it. Read with the diagram's one power scale (U times the current per unit of length),
// the whole segment is the input P1, its part from the point to the torque line the air-gap
// power, and its part to the power line the mechanical power.
//
// On a circle every quadratic power is linear in the point's position, so each power is a
// constant times the distance to the line where it is 0. Without stator resistance the torque
// line is the axis across U and the rotor's loss changes only with the current's component
// across U: both constants are U's, and the readings are the power balance itself. With stator
// resistance each line has a constant of its own, and the one-scale readings are off by it.
#pragma once

#include <optional>

#include "model/complexs.h"
#include "model/operatingpoint.h"

namespace ferrodyn {

// A current's parts, per unit, as the phasor diagram draws currents.
struct TCurrentParts {
  double Re = 0;
  double Im = 0;
  friend bool operator==(const TCurrentParts&, const TCurrentParts&) = default;
};

// A line of the construction, through two points of the locus.
struct TConstructionLine {
  TCurrentParts From;  // the point for s = 0
  TCurrentParts To;    // for s = 1 (the power line), or the limit s -> +-inf (the torque line)
};

// What the construction reads, with the one scale: powers per unit as the power flow's.
struct TCircleReadings {
  double Input = 0;       // P1: the whole segment
  double AirGap = 0;      // from the point to the torque line
  double Mechanical = 0;  // from the point to the power line
  // (P_airgap - P_mech) / P_airgap: the rotor's loss over the air-gap power; none where the
  // air-gap reading is 0 (at the point for s = 0).
  std::optional<double> Slip;
  // As the power flow's: P_mech / P1 where both are positive, P1 / P_mech where both are
  // negative, else none.
  std::optional<double> Efficiency;
};

struct TCircleDiagram {
  TConstructionLine PowerLine;
  TConstructionLine TorqueLine;
  TCurrentParts Point;        // the operating point's stator current
  double TorqueCrossing = 0;  // the real part where the segment crosses the torque line
  double PowerCrossing = 0;   // and where it crosses the power line
  TCircleReadings Readings;
};

// The stator current at slip S (empty: the limit s -> +-inf, where the rotor's resistance is
// gone from its branch), from the circuit in extended precision: I1 = U Y / (1 + R1 Y) with Y
// the admittance 1/(jXh) + 1/(R2/s + jX2). Each step is rounded to 64 bits, so every build has
// the same numbers. It is the model's current (ComputeOperatingPoint) without the model's
// 6-byte roundings, which would put a reading near synchronous speed, where the rotor's loss is
// a difference of nearly equal lengths, off in its ninth decimal.
[[nodiscard]] TCurrentParts StatorCurrentAt(const TMachineConstants& Machine,
                                            std::optional<long double> S);

// The construction for the machine at slip Slip. A crossing is interpolated from the nearer of
// the line's two points, so the construction at either point reads exactly 0 there.
[[nodiscard]] TCircleDiagram CircleDiagramOf(const TMachineConstants& Machine, long double Slip);

}  // namespace ferrodyn
