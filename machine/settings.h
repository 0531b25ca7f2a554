// The ranges of everything a user sets: the slip slider's positions, the machine's settings in
// percent of the rated machine's values, and the load on its shaft. Every shell, the argument
// parser and the window take their ranges, steps and rated values from here.
#pragma once

#include "model/operatingpoint.h"

namespace ferrodyn {

// The slip slider: slip = -position / 100, from slip 2 (braking) to slip -1 (generator).
inline constexpr int kMinPosition = -200;
inline constexpr int kMaxPosition = 100;

// The machine's settings, in percent of the rated machine's values: the rotor resistance R2'
// (rated sk * X2 = 0.04) and the supply voltage U (rated 2). The rated value is where each
// starts and where "Rated machine" puts it back; a page of either slider is 10 %.
inline constexpr int kRatedSetting = 100;
inline constexpr int kMinRotorResistance = 25;
inline constexpr int kMaxRotorResistance = 1000;
inline constexpr int kMinVoltage = 10;
inline constexpr int kMaxVoltage = 100;
inline constexpr int kSettingPageSize = 10;
// The stator resistance R1, in percent of the rated rotor resistance R2' = 0.04, in steps of
// kStatorResistanceStep: R1 = r * 0.0004. It starts at 0, the machine without stator impedance,
// and "Rated machine" puts it back there; a page of its slider is 25 %.
inline constexpr int kMinStatorResistance = 0;
inline constexpr int kMaxStatorResistance = 200;
inline constexpr int kStatorResistanceStep = 5;
inline constexpr int kRatedStatorResistance = 0;
inline constexpr int kStatorResistancePageSize = 25;

// A load's torque, in percent of the rated breakdown torque; negative drives the shaft (a
// turbine, a downhill conveyor), making the machine a generator. A shell's load control starts
// at kFirstLoadTorque, a constant torque, and moves by 1 % a step and kLoadPageSize a page.
inline constexpr int kMinLoad = -120;
inline constexpr int kMaxLoad = 120;
inline constexpr int kFirstLoadTorque = 50;
inline constexpr int kLoadPageSize = 10;

// A machine kept for comparison ("Pin"): its three settings and its slider position. The chart
// and the phasor diagram draw its torque curve, its current's locus and its operating point
// under the present machine's; at most kMaxPins are kept.
struct TPin {
  int RotorResistance = kRatedSetting;
  int Voltage = kRatedSetting;
  int StatorResistance = kRatedStatorResistance;
  int Position = 0;
  friend bool operator==(const TPin&, const TPin&) = default;
};
inline constexpr int kMaxPins = 3;

// The slider's position nearest slip S, within the slider's range.
[[nodiscard]] int NearestPosition(long double S) noexcept;

// The constants of the machine with these settings (percent, as the sliders give them), for the
// window and its pins alike: the rated X_h = 2 and X_sigma = 0.2; the voltage V * 0.02 (V = 100
// gives exactly 2); the rotor resistance R2' = sk * X2 moves the breakdown slip sk, the single
// nearest R * 0.002 (R = 100 gives the single nearest 0.2); the stator resistance R1 the single
// nearest r * 0.0004 (r = 0 gives exactly 0).
[[nodiscard]] TMachineConstants MachineConstantsOf(int RotorResistance, int Voltage,
                                                   int StatorResistance) noexcept;

}  // namespace ferrodyn
