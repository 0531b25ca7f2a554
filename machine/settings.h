// The ranges of everything a user sets: the slip slider's positions, the machine's settings and
// the load on its shaft. The machine's settings are one table, kSettings: a row each, and every
// control, option, link, state, table and word that lists settings loops over it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "model/operatingpoint.h"
#include "model/poles.h"

namespace ferrodyn {

// The slip slider: slip = -position / 100, from slip 2 (braking) to slip -1 (generator).
inline constexpr int kMinPosition = -200;
inline constexpr int kMaxPosition = 100;

// The machine's settings, each in the unit its control shows. MachineConstantsOf is the one place
// where the physics reads them.
struct TMachineSettings {
  int RotorResistance = 100;  // R2', percent of the rated machine's (rated sk * X2 = 0.04)
  int Voltage = 100;          // U, percent of the rated 2
  int StatorResistance = 0;   // R1, percent of the rated R2'
  int Frequency = 100;        // f, percent of the rated 50 Hz: phi = F/100
  int Control = 0;            // the voltage's control: kFixedVoltage or kVoltsPerHertz
  int Boost = 0;              // b, percent: under V/f, the voltage at zero frequency
  int Poles = 2;              // 2p, the number of poles: 2, 4 or 6
  friend bool operator==(const TMachineSettings&, const TMachineSettings&) = default;
};

// The synchronous speed in revolutions per minute of the rated machine: two poles at 50 Hz.
inline constexpr long double kSynchronousRpm = 3000;
// The rated machine's number of poles.
inline constexpr int kRatedPoles = 2;
// The rated supply frequency, Hz.
inline constexpr int kRatedHertz = 50;

// The voltage's controls (TMachineSettings::Control): the voltage setting at every frequency,
// or V/f, the voltage in proportion to the frequency up to the rated one (with a boost) and the
// setting above it.
inline constexpr int kFixedVoltage = 0;
inline constexpr int kVoltsPerHertz = 1;
inline constexpr std::string_view kControlNames[] = {"fixed", "vf"};

// One machine setting: its names, its range and steps, its rated value, its option's English
// help, and where TMachineSettings keeps it.
struct TSetting {
  std::string_view Id;    // the control's id; "--" Id is the option's name
  std::string_view Link;  // its name in a link and in a saved table's or picture's name
  std::string_view Json;  // its key in the state's "parameters", its pins and the table's column
  int Min = 0;
  int Max = 0;
  int Step = 1;  // the values are Min + k Step; an arrow key moves by one
  int PageStep = 0;
  int Rated = 0;  // where it starts and where "Rated machine" puts it back
  // Listed in the state's parameters and the table's columns at the rated value too (the others
  // only where they are not rated).
  bool AlwaysListed = false;
  std::string_view ValueName;  // "R": the option's value in its usage and help
  std::string_view What;       // "a rotor resistance": what a value is, for an error
  std::string_view Unit;       // " (percent of rated)": after the range in an error
  std::string_view Help;       // the option's help line; "{range}" and "{rated}" are filled in
  int TMachineSettings::* Value = nullptr;
  // A choice: its values 0 .. Min + size - 1 by name, in a link, an option and the state; none
  // for a number.
  std::span<const std::string_view> Choices = {};
  // A setting that applies only while the choice OnlyWith (an Id) is OnlyWithValue: elsewhere
  // the machine does not read it, a shell does not show it, the state and the links do not list
  // it, and a command line may not give it.
  std::string_view OnlyWith = {};
  int OnlyWithValue = 0;
  // Listed in every pin (the others only where they are not rated, so that a pin of the rated
  // machine reads as it always did).
  bool InEveryPin = true;
  // Of the others: listed in a pin's long form, all of them where one is not rated. One that is
  // not comes after them, where it is not rated, so that a long pin reads as it always did.
  bool InLongPin = true;
};

inline constexpr std::array<TSetting, 7> kSettings{{
    {.Id = "rotor-resistance",
     .Link = "rotor",
     .Json = "rotor_resistance",
     .Min = 25,
     .Max = 1000,
     .PageStep = 10,
     .Rated = 100,
     .AlwaysListed = true,
     .ValueName = "R",
     .What = "a rotor resistance",
     .Unit = " (percent of rated)",
     .Help = "the rotor resistance R2' in percent of rated, {range} (default {rated}); the "
             "breakdown slip is 0.2 R/100",
     .Value = &TMachineSettings::RotorResistance},
    {.Id = "voltage",
     .Link = "voltage",
     .Json = "voltage",
     .Min = 10,
     .Max = 100,
     .PageStep = 10,
     .Rated = 100,
     .AlwaysListed = true,
     .ValueName = "V",
     .What = "a voltage",
     .Unit = " (percent of rated)",
     .Help = "the supply voltage in percent of rated, {range} (default {rated}); the currents "
             "follow it, the torque its square",
     .Value = &TMachineSettings::Voltage},
    {.Id = "stator-resistance",
     .Link = "stator",
     .Json = "stator_resistance",
     .Min = 0,
     .Max = 200,
     .Step = 5,
     .PageStep = 25,
     .Rated = 0,
     .ValueName = "S",
     .What = "a stator resistance",
     .Unit = " (percent of the rated rotor resistance)",
     .Help = "the stator resistance R1 in percent of the rated rotor resistance R2', {range} "
             "(default 0, none): R1 = 0.0004 S; it lowers the motor's breakdown torque, raises "
             "the generator's and shifts the stator current's circle",
     .Value = &TMachineSettings::StatorResistance},
    {.Id = "frequency",
     .Link = "freq",
     .Json = "frequency",
     .Min = 10,
     .Max = 200,
     .Step = 5,
     .PageStep = 10,
     .Rated = 100,
     .ValueName = "F",
     .What = "a frequency",
     .Unit = " (percent of the rated 50 Hz)",
     .Help = "the supply frequency in percent of the rated 50 Hz, {range} (default {rated}); the "
             "synchronous speed and the reactances follow it, the slip stays relative to it",
     .Value = &TMachineSettings::Frequency,
     .InEveryPin = false},
    {.Id = "control",
     .Link = "control",
     .Json = "control",
     .Min = 0,
     .Max = 1,
     .PageStep = 1,
     .Rated = kFixedVoltage,
     .ValueName = "C",
     .What = "a voltage control",
     .Unit = "",
     .Help = "how the supply voltage follows the frequency: fixed (the default), the voltage "
             "setting at every frequency; or vf, in proportion to it up to the rated frequency, "
             "with --boost, and the voltage setting above it (field weakening)",
     .Value = &TMachineSettings::Control,
     .Choices = kControlNames,
     .InEveryPin = false},
    {.Id = "boost",
     .Link = "boost",
     .Json = "boost",
     .Min = 0,
     .Max = 20,
     .PageStep = 5,
     .Rated = 0,
     .ValueName = "B",
     .What = "a boost",
     .Unit = " (percent of the voltage setting)",
     .Help = "with --control vf, the voltage at zero frequency in percent of the voltage "
             "setting, {range} (default {rated}): U = V min(1, B/100 + (1 - B/100) F/100)",
     .Value = &TMachineSettings::Boost,
     .OnlyWith = "control",
     .OnlyWithValue = kVoltsPerHertz,
     .InEveryPin = false},
    {.Id = "poles",
     .Link = "poles",
     .Json = "poles",
     .Min = 2,
     .Max = 2 * kMaxPolePairs,
     .Step = 2,
     .PageStep = 2,
     .Rated = kRatedPoles,
     .ValueName = "N",
     .What = "a number of poles",
     .Unit = "",
     .Help = "the number of poles 2p, {range} (default {rated}): the synchronous speed is 3000 "
             "rpm times the frequency's ratio over p; the circuit, the currents and T/T_b stay "
             "those of two poles",
     .Value = &TMachineSettings::Poles,
     .InEveryPin = false,
     .InLongPin = false},
}};
inline constexpr std::size_t kSettingCount = kSettings.size();

// The row whose Id is Id, or nullptr.
[[nodiscard]] constexpr const TSetting* FindSetting(std::string_view Id) noexcept {
  for (const TSetting& S : kSettings)
    if (S.Id == Id) return &S;
  return nullptr;
}

// Setting's value in Settings, read and written.
[[nodiscard]] constexpr int ValueOf(const TMachineSettings& Settings, const TSetting& Setting) {
  return Settings.*Setting.Value;
}
constexpr void SetValue(TMachineSettings& Settings, const TSetting& Setting, int Value) {
  Settings.*Setting.Value = Value;
}

// Every row's rated value is where TMachineSettings starts; a choice's range is its names';
// a setting applies only with a choice.
static_assert([] {
  for (const TSetting& S : kSettings) {
    if (ValueOf(TMachineSettings{}, S) != S.Rated) return false;
    if (!S.Choices.empty() && (S.Min != 0 || S.Max + 1 != static_cast<int>(S.Choices.size())))
      return false;
    // (By the rows themselves, not FindSetting's pointer: GCC's undefined-behaviour sanitizer
    // makes comparing that pointer with null no constant expression.)
    const auto IsItsChoice = [&S](const TSetting& O) {
      return O.Id == S.OnlyWith && !O.Choices.empty();
    };
    if (!S.OnlyWith.empty() && std::none_of(kSettings.begin(), kSettings.end(), IsItsChoice))
      return false;
  }
  return true;
}());

// Whether Setting applies to the machine with Settings: always, or while its choice OnlyWith
// has its value.
[[nodiscard]] constexpr bool Applies(const TMachineSettings& Settings, const TSetting& Setting) {
  if (Setting.OnlyWith.empty()) return true;
  return ValueOf(Settings, *FindSetting(Setting.OnlyWith)) == Setting.OnlyWithValue;
}

// Settings with each setting that does not apply put back to its rated value: the machine they
// describe, as a pin keeps it.
[[nodiscard]] constexpr TMachineSettings Effective(TMachineSettings Settings) {
  for (const TSetting& Setting : kSettings)
    if (!Applies(Settings, Setting)) SetValue(Settings, Setting, Setting.Rated);
  return Settings;
}

// Whether the state's parameters and the table's columns list Setting (where it applies: always
// listed, or not rated), or, InPin, a pin's settings (where it applies: in every pin, or not
// rated).
[[nodiscard]] constexpr bool Listed(const TMachineSettings& Settings, const TSetting& Setting,
                                    bool InPin) {
  if (!Applies(Settings, Setting)) return false;
  return (InPin ? Setting.InEveryPin : Setting.AlwaysListed) ||
         ValueOf(Settings, Setting) != Setting.Rated;
}

// Setting's value as a link, an option and the state give it: a number's digits, a choice's name.
[[nodiscard]] std::string ValueWord(const TSetting& Setting, int Value);

// Whether Value is one of Setting's values: within its range and on its steps.
[[nodiscard]] constexpr bool Accepts(const TSetting& Setting, long long Value) noexcept {
  return Value >= Setting.Min && Value <= Setting.Max && (Value - Setting.Min) % Setting.Step == 0;
}

// A load's torque, in percent of the rated breakdown torque; negative drives the shaft (a
// turbine, a downhill conveyor), making the machine a generator. A shell's load control starts
// at kFirstLoadTorque, a constant torque, and moves by 1 % a step and kLoadPageSize a page.
inline constexpr int kMinLoad = -120;
inline constexpr int kMaxLoad = 120;
inline constexpr int kFirstLoadTorque = 50;
inline constexpr int kLoadPageSize = 10;

// A machine kept for comparison ("Pin"): its settings and its slider position. The chart and the
// phasor diagram draw its torque curve, its current's locus and its operating point under the
// present machine's; at most kMaxPins are kept.
struct TPin {
  TMachineSettings Settings;
  int Position = 0;
  friend bool operator==(const TPin&, const TPin&) = default;
};
inline constexpr int kMaxPins = 3;

// The slider's position nearest slip S, within the slider's range.
[[nodiscard]] int NearestPosition(long double S) noexcept;

// The constants of the machine with these settings, for the window and its pins alike: the rated
// X_h = 2 and X_sigma = 0.2; the voltage V * 0.02 (V = 100 gives exactly 2); the rotor
// resistance R2' = sk * X2 moves the breakdown slip sk, the single nearest R * 0.002 (R = 100
// gives the single nearest 0.2); the stator resistance R1 the single nearest r * 0.0004 (r = 0
// gives exactly 0). Off the rated frequency (phi = F/100) the reactances are the singles nearest
// phi X_h and phi X2, and sk the single nearest R2'/(phi X2), so R2' stays; under V/f the voltage
// is V * 0.02 * min(1, b + (1 - b) phi), b = B/100, and exactly V * 0.02 where the minimum is 1.
// At F = 100 under a fixed voltage every constant is the rated frequency's, bit for bit.
[[nodiscard]] TMachineConstants MachineConstantsOf(const TMachineSettings& Settings) noexcept;

// phi = F/100, the supply frequency relative to the rated one: exactly 1 at F = 100.
[[nodiscard]] long double FrequencyRatio(const TMachineSettings& Settings) noexcept;
[[nodiscard]] long double FrequencyRatio(const TMachineConstants& Machine) noexcept;

// The pole pairs p, half the number of poles: 1, 2 or 3.
[[nodiscard]] int PolePairs(const TMachineSettings& Settings) noexcept;

// The synchronous speed in revolutions per minute: kSynchronousRpm * phi / p, exactly 3000 at
// the rated frequency with two poles.
[[nodiscard]] long double SynchronousRpm(const TMachineSettings& Settings) noexcept;
// The synchronous speed at the rated frequency, 3000 / p: the speed axis's unit and a fan's
// rated speed.
[[nodiscard]] long double RatedSynchronousRpm(const TMachineSettings& Settings) noexcept;

// The supply's frequency in Hz, 50 phi.
[[nodiscard]] double SupplyHertz(const TMachineSettings& Settings) noexcept;

// Whether the supply has the rated frequency (phi exactly 1), where the field's and the
// rotor's angles take the rated arithmetic to the bit.
[[nodiscard]] bool AtRatedFrequency(const TMachineSettings& Settings) noexcept;
// Whether the machine runs on the rated supply: the rated frequency under a fixed voltage. The
// state and the table describe it as they always did.
[[nodiscard]] bool OnRatedSupply(const TMachineSettings& Settings) noexcept;
// Whether the machine turns at the rated speeds: on the rated supply with two poles. The state
// and the table give the supply's numbers and the synchronous speed elsewhere only.
[[nodiscard]] bool AtRatedSpeeds(const TMachineSettings& Settings) noexcept;

// Whether the machine has a stator loss (R1 > 0): the power flow, the state, the table and the
// chart show the loss and both breakdown points only then.
[[nodiscard]] bool HasStatorLoss(const TMachineSettings& Settings) noexcept;

// The generator's breakdown torque, as a magnitude in rated breakdown torques, of the machine with
// Settings' stator resistance at the rated voltage and rotor resistance: the rotor resistance does
// not move it (the rated one keeps its slip within the chart's), the voltage scales it with the
// curve. The chart keeps it within the picture.
[[nodiscard]] double GeneratorPeakTorque(const TMachineSettings& Settings);

}  // namespace ferrodyn
