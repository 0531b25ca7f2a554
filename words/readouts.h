// The operating point in numbers as every shell shows them: slip, speed, mode, torque, the two
// currents and the power factor, the settings beside their controls, the legends, the power flow
// and the load's status. Text functions of plain records, which the window computes from its
// state (window/facts.h); the texts are in the language of SetLanguage (words/translate.h),
// with its decimal separator.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "machine/circlediagram.h"
#include "machine/load.h"
#include "machine/power.h"
#include "machine/runup.h"
#include "machine/settings.h"
#include "words/translate.h"

namespace ferrodyn {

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
  double Rpm = 0;    // ns (1 - s): 3000 phi (1 - s), a two-pole machine at 50 phi Hz
  TMachineMode Mode = TMachineMode::Synchronous;
  // T/Tb = q * 2 / (s/sb + sb/s), the torque chart's curve, relative to the rated machine's
  // breakdown torque (q = (U/2)^2, 1 at the rated voltage); 0 at s = 0.
  double Torque = 0;
  double StatorCurrent = 0;  // |I1|
  double RotorCurrent = 0;   // |I2|
  double PowerFactor = 0;    // cos phi1 = Re(I1) / |I1|; the voltage lies on the real axis
};

// The machine's settings as their controls show them, with the values they give.
struct TSettingValues {
  TMachineSettings Settings;
  double RotorResistance = 0;   // R2' = sk X2
  double Voltage = 0;           // Re U of the voltage setting (the supply's under a fixed voltage)
  double BreakdownSlip = 0;     // sk
  double TorqueFactor = 0;      // (U/2)^2: the breakdown torque relative to rated
  double StatorResistance = 0;  // R1
  double Hertz = 0;             // the supply's frequency, 50 phi
  double SupplyVoltage = 0;     // the supply's voltage U, after the control
};

// "generator", "synchronous", "motor", "standstill" or "brake": in English, as the state
// records it; Tr gives a shell's text.
[[nodiscard]] const char* ModeName(TMachineMode Mode);

// X with Decimals decimals, as the readouts show numbers: a real minus sign, never "-0.000",
// and more decimals for a value that is not zero but would read as zero.
[[nodiscard]] std::string FixedText(double X, int Decimals);
// A supply frequency in Hz as the readouts show it, to the tenth its steps of 2.5 Hz reach:
// "25", "37.5".
[[nodiscard]] std::string HertzNumber(double Hertz);

// The seven readouts as a shell shows them, in order: slip, speed, mode, torque, stator
// current, rotor current, power factor. UTF-8 text in which <sub>...</sub> marks a subscript
// (Qt's rich text and HTML both show it); no other markup.
[[nodiscard]] std::array<std::string, 7> ReadoutTexts(const TReadouts& Readouts);

// The values the machine's settings give, from its constants (MachineConstantsOf).
[[nodiscard]] TSettingValues SettingValuesOf(const TMachineSettings& Settings);

// A machine setting as a shell shows it beside its control, marked up as above, the value it
// gives with its percent: the rotor resistance R2' = sk X2 "R<sub>2</sub>′ = 0.080 (200 %)", the
// voltage "U = 1.16 (58 %)", the stator resistance "R<sub>1</sub> = 0.080 (200 %)", the
// frequency the supply's frequency "f = 25 Hz" and, under V/f, the voltage it gets
// "f = 25 Hz, U = 1.10 (55 %)", the control its
// name ("fixed voltage", "V/f"), the boost the voltage at zero frequency
// "U<sub>0</sub> = 0.10 (5 %)", the poles their number and the synchronous speed
// "2p = 4, n<sub>s</sub> = 1500 rpm".
[[nodiscard]] std::string SettingText(const TSetting& Setting, const TSettingValues& Values);
// The texts Setting's control shows at the ends of its range, the other settings rated: a shell
// makes room for the wider.
[[nodiscard]] std::array<std::string, 2> SettingTextsAtEnds(const TSetting& Setting);

// What the legend's colours stand for, marked up as above: the stator current, the rotor
// current, the voltage, the operating point; then the load's characteristic, which the chart
// shows while a load is on.
[[nodiscard]] std::array<std::string, 4> LegendTexts();
[[nodiscard]] std::string LoadLegendText();

// The power flow as a shell shows it, marked up as above: input, air gap, rotor loss,
// mechanical power (2 decimals), efficiency (3 decimals, or that there is none), and the stator's
// loss ("" without stator resistance).
[[nodiscard]] std::array<std::string, 6> PowerTexts(const TPowerFlow& Flow);

// What the power picture's colours stand for: the input, the rotor loss, the mechanical power
// and the air gap, in the order of TPowerColors's fields.
[[nodiscard]] std::array<std::string, 4> PowerLegendTexts();
// The power picture's legend entry for the stator's loss, which it shows with stator resistance.
[[nodiscard]] std::string StatorLossLegendText();

// What the circle diagram reads, each beside the exact value and how far off it is, marked up as
// above: the input, the air-gap and the mechanical power (2 decimals), the slip and the
// efficiency (3 decimals): "P<sub>δ</sub> ≈ 2.14 (exact 2.07; +3.6 %)". Slip is the exact slip.
[[nodiscard]] std::array<std::string, 5> CircleReadingTexts(const TCircleReadings& Read,
                                                            const TPowerFlow& Exact, double Slip);
// A pinned machine's legend entry, by its settings: "pinned: R<sub>2</sub>′ 200 %, U 58 %",
// with ", R<sub>1</sub> 50 %" where it has stator resistance, the supply off the rated one, the
// boost where it has one and ", 4 poles" with more than two or other poles than the Present
// machine's (a two-pole machine pinned under a four-pole one turns twice as fast).
[[nodiscard]] std::string PinLegendText(const TMachineSettings& Settings,
                                        const TMachineSettings& Present = {});

// What the construction's colours stand for: the power line, the torque line and the segment.
[[nodiscard]] std::array<std::string, 3> CircleLegendTexts();

// Where the machine runs under a load, as the window found it.
struct TLoadStatus {
  std::optional<TLoad> Load;  // none: no load
  double SynchronousRpm = kSynchronousRpm;
  std::optional<double> Point;  // the stable crossing it runs at; none: no stable speed
  bool CannotStart = false;     // the load exceeds the starting torque (with a Point < 1)
};

// Where the machine runs under the load, as "runs at s = 0.043, 2871 rpm" (with a warning when
// the load exceeds the starting torque, so that it cannot start), or why it finds no stable
// speed. Empty without a load.
[[nodiscard]] std::string LoadText(const TLoadStatus& Status);

// The run-up's course: running up, or where it ended (the window's slip Slip, the synchronous
// speed SynchronousRpm). Empty with no run-up since the last slip or setting change.
[[nodiscard]] std::string RunUpText(TRunUpState State, double Slip,
                                    double SynchronousRpm = kSynchronousRpm);

// "constant" or "fan", in English like ModeName.
[[nodiscard]] const char* LoadKindName(TLoadKind Kind);

// A load's torque (percent of the rated breakdown torque) as a shell shows it beside its
// control, marked up as above: "T<sub>L</sub> = 0.50 T<sub>b</sub> (50 %)"; a driving load's
// with a real minus sign, "T<sub>L</sub> = −1.20 T<sub>b</sub> (−120 %)".
[[nodiscard]] std::string LoadSettingText(int Torque);

// Text with its <sub> and </sub> marks taken out: what a screen reader says of it.
[[nodiscard]] std::string PlainText(std::string_view MarkedUp);

}  // namespace ferrodyn
