/*
 * Turns the form's numbers into the texts, names and colours shown beside the pictures. ReadoutsOf
 * derives plain numbers from the slip and the currents, and ReadoutTexts words them; the other
 * functions word settings, loads, run-up states and power flows directly. Decimal numbers pass
 * through Fixed, which settles sign, separator and tiny values in one place. Some texts carry sub
 * tags, so whatever shows them has to understand that markup.
 */
#include "window/readouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "window/ferrodyna.h"
#include "window/translate.h"

namespace ferrodyn {

namespace {

constexpr long double kSynchronousRpm = 3000;  // two poles, 50 Hz

// X with Decimals decimals and the language's decimal separator; a value that is not zero but would
// read as zero gets the decimals that show its first two digits (slip 0.00001 reads "0.000010", not
// "0.000").
std::string Fixed(double X, int Decimals) {
  // With 3 decimals the limit is 0.0005. Decimals then grow until the scaled value reaches 9.5,
  // which rounds to the two digits 10: 0.00001 stops at 6 decimals, where it is 10.
  if (X != 0 && std::fabs(X) < 0.5 * std::pow(10.0, -Decimals))
    while (std::fabs(X) * std::pow(10.0, Decimals) < 9.5) ++Decimals;
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.*f", Decimals, X);
  std::string Text = Buffer;
  // Negative zero comes here, as it skips the widening above. The test looks for the plain '-' and
  // '.', so it must run before the two replacements below.
  if (Text.starts_with('-') && Text.find_first_not_of("-0.") == std::string::npos)
    Text.erase(0, 1);                                       // no "-0.000"
  if (Text.starts_with('-')) Text.replace(0, 1, "\u2212");  // a real minus sign
  std::replace(Text.begin(), Text.end(), '.', DecimalSeparator());
  return Text;
}

// The speed in revolutions per minute, rounded to whole ones, with its unit.
std::string RpmText(double Rpm) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%.0f", Rpm);
  std::string Text = Buffer;
  if (Text.starts_with('-')) Text.replace(0, 1, "\u2212");
  return Text + " " + std::string(Tr("rpm"));
}

// "s = 0.043, 2871 rpm" for slip S.
std::string SlipAndSpeed(long double S) {
  // 1 - S is the speed as a share of the synchronous one, so slip 2 reads as 3000 rpm backwards,
  // with a minus sign.
  return "s = " + Fixed(static_cast<double>(S), 3) + ", " +
         RpmText(static_cast<double>(kSynchronousRpm * (1 - S)));
}

}  // namespace

std::string FixedText(double X, int Decimals) {
  return Fixed(X, Decimals);
}

TReadouts ReadoutsOf(const TForm1& Form) {
  TReadouts R;
  const long double S = Form.FSlip;
  const long double Sb = Form.FBreakdownSlip;
  R.Slip = static_cast<double>(S);
  R.Speed = static_cast<double>(1 - S);
  R.Rpm = static_cast<double>(kSynchronousRpm * (1 - S));
  // Slips 0 and 1 are matched exactly: 0.999 is still a motor and 1.001 already a brake.
  R.Mode = S < 0    ? TMachineMode::Generator
           : S == 0 ? TMachineMode::Synchronous
           : S < 1  ? TMachineMode::Motor
           : S == 1 ? TMachineMode::Standstill
                    : TMachineMode::Brake;
  // The ratio is 1 at the breakdown slip and takes the sign of S. With Sb = 0.2 and S = 0.1 it is
  // 2 / (0.5 + 2) = 0.8, then scaled by TorqueFactor. Zero slip is set apart because Sb / S would
  // divide by zero; the torque tends to 0 there.
  R.Torque = S == 0 ? 0.0 : static_cast<double>(2 / (S / Sb + Sb / S) * Form.TorqueFactor());
  const long double Stator = ComplexAbs(Form.FStatorCurrent).Value();
  R.StatorCurrent = static_cast<double>(Stator);
  R.RotorCurrent = static_cast<double>(ComplexAbs(Form.FRotorCurrent).Value());
  // The cosine of the current's angle to the real axis: 3 - 4i gives 3 / 5 = 0.6. A negative real
  // part gives a negative factor, and zero current gives 0 instead of a division by zero.
  R.PowerFactor = Stator == 0 ? 0.0 : static_cast<double>(Form.FStatorCurrent.Re.Value() / Stator);
  return R;
}

// Returns the untranslated name, marked by N_ for the catalogue; ReadoutTexts passes it through
// Tr.
const char* ModeName(TMachineMode Mode) {
  switch (Mode) {
    case TMachineMode::Generator:
      return N_("generator");
    case TMachineMode::Synchronous:
      return N_("synchronous");
    case TMachineMode::Motor:
      return N_("motor");
    case TMachineMode::Standstill:
      return N_("standstill");
    case TMachineMode::Brake:
      return N_("brake");
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

std::array<std::string, 7> ReadoutTexts(const TReadouts& R) {
  return {"s = " + Fixed(R.Slip, 3),
          "n/n<sub>s</sub> = " + Fixed(R.Speed, 3) + " \u00B7 " + RpmText(R.Rpm),
          std::string(Tr(ModeName(R.Mode))),
          "T/T<sub>b</sub> = " + Fixed(R.Torque, 3),
          "|I<sub>1</sub>| = " + Fixed(R.StatorCurrent, 2),
          "|I<sub>2</sub>| = " + Fixed(R.RotorCurrent, 2),
          "cos \u03C6<sub>1</sub> = " + Fixed(R.PowerFactor, 3)};
}

// Each text pairs the value in use with the percentage it is set by. The resistance is formed here
// as breakdown slip times leakage reactance: 0.2 and 0.25 would read 0.050.
std::array<std::string, 2> SettingTexts(const TForm1& Form) {
  const long double RotorResistance =
      static_cast<long double>(Form.FBreakdownSlip) * Form.FLeakageReactance;
  return {"R<sub>2</sub>\u2032 = " + Fixed(static_cast<double>(RotorResistance), 3) + " (" +
              std::to_string(Form.FRotorResistance) + " %)",
          "U = " + Fixed(static_cast<double>(Form.FVoltage.Re.Value()), 2) + " (" +
              std::to_string(Form.FVoltageSetting) + " %)"};
}

std::array<TLegendEntry, 4> Legend(const TForm1& Form) {
  return {TLegendEntry{Form.FColorStatorCurrent, std::string(Tr("stator current I<sub>1</sub>"))},
          TLegendEntry{Form.FColorRotorCurrent, std::string(Tr("rotor current I<sub>2</sub>"))},
          TLegendEntry{TForm1::kVoltageColor, std::string(Tr("voltage U<sub>1</sub>"))},
          TLegendEntry{TForm1::kDotColor, std::string(Tr("operating point"))}};
}

}  // namespace ferrodyn

namespace ferrodyn {

// Kept out of Legend, whose four entries do not depend on a load.
TLegendEntry LoadLegendEntry(const TForm1& Form) {
  return TLegendEntry{Form.FColorLoad, std::string(Tr("load torque T<sub>L</sub>"))};
}

// Callers pick texts by index, so the order matters. Efficiency may hold no value, and then the
// last text says so in words.
std::array<std::string, 5> PowerTexts(const TPowerFlow& Flow) {
  return {
      "P<sub>1</sub> = " + Fixed(Flow.Input, 2), "P<sub>\u03B4</sub> = " + Fixed(Flow.AirGap, 2),
      "P<sub>Cu2</sub> = " + Fixed(Flow.RotorLoss, 2),
      "P<sub>mech</sub> = " + Fixed(Flow.Mechanical, 2),
      Flow.Efficiency ? "\u03B7 = " + Fixed(*Flow.Efficiency, 3) : std::string(Tr("\u03B7: none"))};
}

std::string LoadText(const TForm1& Form) {
  if (!Form.FLoad) return {};
  const std::optional<double> Point = Form.LoadPoint();
  // Without an operating point the load's sign tells the two cases apart: a positive torque holds
  // the shaft back until it stalls, any other drives it on.
  if (!Point) {
    return Form.FLoad->Torque > 0
               ? std::string(Tr("stalls: the load exceeds the breakdown torque at this voltage"))
               : std::string(Tr("runs away: the load drives the shaft beyond the generator's "
                                "breakdown torque"));
  }
  std::string Text = std::string(Tr("runs at")) + " " + SlipAndSpeed(*Point);
  // The machine's torque at slip 1, which is standstill.
  const long double Starting = MachineTorque(Form.FBreakdownSlip, Form.TorqueFactor(), 1);
  // An operating point can exist that the machine cannot reach from rest. The warning is for
  // points below slip 1 where the load at standstill asks for more than the starting torque.
  if (*Point < 1 && LoadTorque(*Form.FLoad, 1) > Starting)
    Text += ", " + std::string(Tr("but cannot start: the load exceeds the starting torque"));
  return Text;
}

// Settled and Unsettled quote the form's present slip, so the text follows it; the other states
// need no number. None gives an empty text.
std::string RunUpText(const TForm1& Form) {
  switch (Form.FRunUp.State) {
    case TRunUpState::None:
      return {};
    case TRunUpState::Running:
      return std::string(Tr("running up"));
    case TRunUpState::Settled:
      return std::string(Tr("settled at")) + " " + SlipAndSpeed(Form.FSlip);
    case TRunUpState::Stalled:
      return std::string(Tr("stalled at standstill: the load exceeds the machine's torque"));
    case TRunUpState::RanAway:
      return std::string(Tr("ran away: the load drove the machine past s = \u22121"));
    case TRunUpState::Unsettled:
      return std::string(Tr("still moving after a minute, at")) + " " + SlipAndSpeed(Form.FSlip);
  }
  return {};
}

// Every kind other than Fan is named constant, so a new kind needs its own case here.
const char* LoadKindName(TLoadKind Kind) {
  return Kind == TLoadKind::Fan ? N_("fan") : N_("constant");
}

// Torque is in percent of the breakdown torque: -50 reads as −0.50 and −50 %. Fixed sets the minus
// sign of the first number; the whole percentage does not pass through it and gets its own above.
std::string LoadSettingText(int Torque) {
  std::string Percent = std::to_string(Torque);
  if (Percent.starts_with('-')) Percent.replace(0, 1, "\u2212");
  return "T<sub>L</sub> = " + Fixed(Torque / 100.0, 2) + " T<sub>b</sub> (" + Percent + " %)";
}

}  // namespace ferrodyn
