// The operating point in numbers, as the window's state after a handler describes it: slip,
// speed, mode, torque, the two currents and the power factor, and the legend of the colours.
// Computed here once; every shell shows these same texts, in the language of SetLanguage
// (window/translate.h) with its decimal separator.
#pragma once

#include <array>
#include <string>

#include "raster/canvas.h"
#include "machine/load.h"
#include "window/power.h"
#include "window/translate.h"

namespace ferrodyn {

class TForm1;

// How the machine runs at slip s.
enum class TMachineMode {
  Generator,    // s < 0: driven above synchronous speed
  Synchronous,  // s = 0: only right after start-up
  Motor,        // 0 < s < 1
  Standstill,   // s = 1
  Brake,        // s > 1: driven against the field
};

// The numbers, unrounded (formed in extended precision from the window's fields).
struct TReadouts {
  double Slip = 0;   // s, the window's FSlip
  double Speed = 0;  // n/ns = 1 - s
  double Rpm = 0;    // 3000 (1 - s): a two-pole machine at 50 Hz
  TMachineMode Mode = TMachineMode::Synchronous;
  // T/Tb = q * 2 / (s/sb + sb/s), the torque chart's curve, relative to the rated machine's
  // breakdown torque (q = (U/2)^2, 1 at the rated voltage); 0 at s = 0.
  double Torque = 0;
  double StatorCurrent = 0;  // |I1|
  double RotorCurrent = 0;   // |I2|
  double PowerFactor = 0;    // cos phi1 = Re(I1) / |I1|; the voltage lies on the real axis
};

[[nodiscard]] TReadouts ReadoutsOf(const TForm1& Form);

// "generator", "synchronous", "motor", "standstill" or "brake": in English, as the state
// records it; Tr gives a shell's text.
[[nodiscard]] const char* ModeName(TMachineMode Mode);

// X with Decimals decimals, as the readouts show numbers: a real minus sign, never "-0.000",
// and more decimals for a value that is not zero but would read as zero.
[[nodiscard]] std::string FixedText(double X, int Decimals);

// The seven readouts as a shell shows them, in order: slip, speed, mode, torque, stator
// current, rotor current, power factor. UTF-8 text in which <sub>...</sub> marks a subscript
// (Qt's rich text and HTML both show it); no other markup.
[[nodiscard]] std::array<std::string, 7> ReadoutTexts(const TReadouts& Readouts);

// The machine's settings as a shell shows them beside their controls, marked up as above:
// the rotor resistance R2' = sk X2 and the voltage, each with its percent of rated, as
// "R<sub>2</sub>′ = 0.080 (200 %)" and "U = 1.16 (58 %)".
[[nodiscard]] std::array<std::string, 2> SettingTexts(const TForm1& Form);

// One entry of the legend: a colour of the pictures and what it stands for, marked up as above.
struct TLegendEntry {
  TColor Color = clBlack;
  std::string Text;
};
[[nodiscard]] std::array<TLegendEntry, 4> Legend(const TForm1& Form);
// The legend's entry for the load's characteristic, which the chart shows while a load is on.
[[nodiscard]] TLegendEntry LoadLegendEntry(const TForm1& Form);

// The power flow as a shell shows it, marked up as above: input, air gap, rotor loss,
// mechanical power (2 decimals) and efficiency (3 decimals, or that there is none).
[[nodiscard]] std::array<std::string, 5> PowerTexts(const TPowerFlow& Flow);

// Where the machine runs under the load, as "runs at s = 0.043, 2871 rpm" (with a warning when
// the load exceeds the starting torque, so that it cannot start), or why it finds no stable
// speed. Empty without a load.
[[nodiscard]] std::string LoadText(const TForm1& Form);

// The run-up's course: running up, or where it ended. Empty with no run-up since the last slip
// or setting change.
[[nodiscard]] std::string RunUpText(const TForm1& Form);

// The load controls' captions and hints, so every shell words them alike; in English, marked
// for the catalogue: a shell shows Tr of them.
inline constexpr const char* kLoadCaption = N_("Load");
inline constexpr const char* kLoadHint =
    N_("A load on the shaft, in percent of the rated breakdown torque: the chart draws its torque "
       "and marks where it meets the machine's (filled: stable, open: unstable). A negative load "
       "drives the shaft, like a turbine or a downhill conveyor");
inline constexpr const char* kLoadKindHint =
    N_("Constant: the same torque at every speed (a hoist). Fan: the torque grows with the square "
       "of the speed and opposes the rotation");
inline constexpr const char* kGoToLoadPointCaption = N_("Go to the load point");
inline constexpr const char* kGoToLoadPointHint =
    N_("Move the slider to where the machine runs under this load");
inline constexpr const char* kRunUpCaption = N_("Run up");
inline constexpr const char* kRunUpHint =
    N_("Start the machine from standstill under the load and watch it accelerate until it settles, "
       "stalls or runs away");

// "constant" or "fan", in English like ModeName.
[[nodiscard]] const char* LoadKindName(TLoadKind Kind);

// A load's torque (percent of the rated breakdown torque) as a shell shows it beside its
// control, marked up as above: "T<sub>L</sub> = 0.50 T<sub>b</sub> (50 %)"; a driving load's
// with a real minus sign, "T<sub>L</sub> = −1.20 T<sub>b</sub> (−120 %)".
[[nodiscard]] std::string LoadSettingText(int Torque);

}  // namespace ferrodyn
