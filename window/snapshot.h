// What the window's pictures are drawn from: plain values the window takes of its state, so that
// the cross-section, the phasor diagram and the chart are functions of them
// (window/sectionpicture.h, window/phasorpicture.h, window/chartpicture.h), as the power flow is
// of its TPowerFlow.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "field/fieldrecords.h"
#include "machine/load.h"
#include "machine/settings.h"
#include "model/complexs.h"
#include "model/operatingpoint.h"
#include "raster/canvas.h"

namespace ferrodyn {

// A moment of the turning field as the cross-section shows it: the field lines turned by
// LinesAngle, the rotor mark at MarkAngle (radians), the current arrows at the currents turned by
// Angle, or, seen from the rotor, by Turn.
struct TSectionMoment {
  float LinesAngle = 0;
  long double MarkAngle = 0;
  float Angle = 0;
  std::optional<float> Turn;
};

// The cross-section: its centre, its colours and the current scale; the operating point's
// currents; the moment shown (empty: the operating point at rest); the field the currents
// were last traced for, with its lines; and the machine's pole pairs.
struct TSectionSnapshot {
  std::int32_t CX = 0;
  std::int32_t CY = 0;
  float CurrentScale = 0;
  TColor StatorIron = 0;
  TColor RotorIron = 0;
  TColor RotorMark = 0;
  TColor StatorColor = 0;  // the stator current's
  TColor RotorColor = 0;   // the rotor current's
  TComplex StatorCurrent;
  TComplex RotorCurrent;
  std::optional<TSectionMoment> Moment;
  TFieldSolution Field;
  TFieldLineSettings LineSettings;
  TFieldLineSet Lines;
  std::int32_t PolePairs = 1;  // the machine's p, which the sheets' bands and symbols follow
};

// A machine kept for comparison, as the phasor diagram and the chart draw it (its locus, its
// torque curve and its operating points, under the present machine's, in kPinColor): its
// constants and the slip of its operating point.
inline constexpr TColor kPinColor = 0xE6B4B4;  // a faint lavender
struct TPinnedMachine {
  TMachineConstants Constants;
  float Slip = 0;
  std::int32_t PolePairs = 1;  // its p: the chart draws it on the present machine's speeds
};
// Without padding, so that a picture's memo compares its bytes.
static_assert(sizeof(TMachineConstants) == sizeof(TComplex) + 4 * sizeof(float) + 4 &&
              sizeof(TPinnedMachine) == sizeof(TMachineConstants) + sizeof(float) + 4);

// What the phasor diagram's background is drawn from: the centre, pixels per unit of current,
// the present machine (its locus and its voltage) and the pinned ones.
struct TPhasorBackground {
  std::int32_t CX = 0;
  std::int32_t CY = 0;
  float CurrentScale = 0;
  TMachineConstants Machine;
  std::vector<TPinnedMachine> Pins;
};

// The phasor diagram: its background, and the operating point at slip Slip over it, the rotor
// current shown where ShowsRotor says and the circle diagram's construction where CircleDiagram
// does.
struct TPhasorSnapshot {
  TPhasorBackground Background;
  float Slip = 0;
  TComplex StatorCurrent;
  TComplex RotorCurrent;
  TColor StatorColor = 0;
  TColor RotorColor = 0;
  bool ShowsRotor = false;
  bool CircleDiagram = false;
};

// What the chart's background is drawn from: the origin (standstill, zero torque), the axis's
// half-height AxisScale and the curves' pixels per rated breakdown torque Scale, the present
// machine and the pinned ones, and the load (empty: none) with its crossings with the present
// torque curve, in LoadColor.
struct TChartBackground {
  std::int32_t X0 = 0;
  std::int32_t Y0 = 0;
  std::int32_t AxisScale = 0;
  std::int32_t Scale = 0;
  TMachineConstants Machine;
  std::vector<TPinnedMachine> Pins;
  std::optional<TLoad> Load;
  TLoadCrossings Crossings;
  TColor LoadColor = 0;
  // The synchronous speed at the rated frequency (3000 / p rpm), at X0.
  long double SynchronousRpm = kSynchronousRpm;
  std::int32_t PolePairs = 1;  // the present machine's p, whose speeds the axis shows
};

// The chart: its background and the operating point's dot at slip Slip (0: standstill's
// synchronous speed at zero torque, as only start-up shows it).
struct TChartSnapshot {
  TChartBackground Background;
  float Slip = 0;
};

}  // namespace ferrodyn
