/*
 * Turns the numbers of the machine model into the short labels shown beside the pictures:
 * readouts, setting values, power flow, circle readings, pins, load and run-up. Numbers with
 * decimals pass through Fixed, except the percent deviation, so rounding, minus sign and decimal
 * separator agree. Settings go in two steps: SettingValuesOf derives the physical values from the
 * percentages, then SettingText words one of them. Many labels carry <sub> tags, which PlainText
 * strips for a caller that wants bare text. Nothing is stored between calls, but the language
 * comes from the present catalogue, so a text must be fetched again after the language changes.
 */
#include "words/readouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "machine/torque.h"
#include "words/captions.h"

namespace ferrodyn {

namespace {

// X with Decimals decimals and the language's decimal separator; a value that is not zero but would
// read as zero gets the decimals that show its first two digits (slip 0.00001 reads "0.000010", not
// "0.000").
std::string Fixed(double X, int Decimals) {
  // The test for zero is essential: zero times any power of ten stays below 9.5, so the loop would
  // never end. For 0.00001 at 3 decimals the product grows 0.01, 0.1, 1, 10 and stops at 6
  // decimals. The limit is 9.5 rather than 10 because 9.5 and above round to two digits.
  if (X != 0 && std::fabs(X) < 0.5 * std::pow(10.0, -Decimals))
    while (std::fabs(X) * std::pow(10.0, Decimals) < 9.5) ++Decimals;
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.*f", Decimals, X);
  std::string Text = Buffer;
  // A negative zero comes here, since the zero test above keeps it from getting more decimals.
  // This check must run while the sign is still an ASCII hyphen and the separator still a point,
  // as it searches for just those characters.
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

// "s = 0.043, 2871 rpm" for slip S at the synchronous speed Synchronous.
std::string SlipAndSpeed(long double S, double Synchronous) {
  // The speed follows from n = n_s (1 - s): 3000 × (1 - 0.043) = 2871. A slip above 1 therefore
  // gives a negative speed, and a negative slip one above synchronous.
  return "s = " + Fixed(static_cast<double>(S), 3) + ", " +
         RpmText(static_cast<double>(Synchronous * (1 - S)));
}

}  // namespace

std::string FixedText(double X, int Decimals) {
  return Fixed(X, Decimals);
}

std::string HertzNumber(double Hertz) {
  // 50 reads "50" and 47.5 reads "47.5".
  return Fixed(Hertz, Hertz == std::floor(Hertz) ? 0 : 1);
}

// The name comes back in English, only marked for the catalogue; callers pass it through Tr. The
// switch has no default, so a compiler can warn when a new mode lacks a name.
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
  return "";
}

// The order is shared with SpokenReadouts in words/describe.cc, so an entry moved here must move
// there too.
std::array<std::string, 7> ReadoutTexts(const TReadouts& R) {
  return {"s = " + Fixed(R.Slip, 3),
          "n/n<sub>s</sub> = " + Fixed(R.Speed, 3) + " \u00B7 " + RpmText(R.Rpm),
          std::string(Tr(ModeName(R.Mode))),
          "T/T<sub>b</sub> = " + Fixed(R.Torque, 3),
          "|I<sub>1</sub>| = " + Fixed(R.StatorCurrent, 2),
          "|I<sub>2</sub>| = " + Fixed(R.RotorCurrent, 2),
          "cos \u03C6<sub>1</sub> = " + Fixed(R.PowerFactor, 3)};
}

TSettingValues SettingValuesOf(const TMachineSettings& Settings) {
  const TMachineConstants M = MachineConstantsOf(Settings);
  TSettingValues V;
  V.Settings = Settings;
  // This solves s_b = R2′ / X for the resistance: a breakdown slip of 0.40 with a reactance of 0.2
  // gives 0.080.
  V.RotorResistance =
      static_cast<double>(static_cast<long double>(M.BreakdownSlip) * M.LeakageReactance);
  V.Voltage = static_cast<double>(M.Voltage.Re.Value());
  V.BreakdownSlip = M.BreakdownSlip;
  // The torque goes with the square of the voltage: at 58 % voltage and otherwise rated settings
  // the factor is 0.58² ≈ 0.34.
  V.TorqueFactor = static_cast<double>(TorqueCurveOf(M).Factor);
  V.StatorResistance = M.StatorResistance;
  V.Hertz = SupplyHertz(Settings);
  // Voltage still holds what the supply delivers under the chosen control. It has to be copied
  // before the last assignment replaces it with the voltage setting's own value.
  V.SupplyVoltage = V.Voltage;
  // The voltage setting's own U: the supply's under a fixed voltage.
  TMachineSettings Fixed = Settings;
  // The local copy named Fixed hides the formatting function of that name until the end of this
  // body.
  Fixed.Control = kFixedVoltage;
  V.Voltage = static_cast<double>(MachineConstantsOf(Fixed).Voltage.Re.Value());
  return V;
}

std::array<std::string, 2> SettingTextsAtEnds(const TSetting& Setting) {
  std::array<std::string, 2> Texts;
  for (std::size_t I = 0; I < Texts.size(); ++I) {
    TMachineSettings Settings;
    // The other settings keep their defaults, so the two texts don't depend on the present
    // machine.
    SetValue(Settings, Setting, I == 0 ? Setting.Min : Setting.Max);
    Texts[I] = SettingText(Setting, SettingValuesOf(Settings));
  }
  return Texts;
}

// A setting is recognised by the member it points to, not by its id. A new setting needs a branch
// here and one in SettingValueText, or its text is empty.
std::string SettingText(const TSetting& Setting, const TSettingValues& V) {
  const std::string Percent = " (" + std::to_string(ValueOf(V.Settings, Setting)) + " %)";
  if (Setting.Value == &TMachineSettings::RotorResistance)
    return "R<sub>2</sub>\u2032 = " + Fixed(V.RotorResistance, 3) + Percent;
  if (Setting.Value == &TMachineSettings::Voltage) return "U = " + Fixed(V.Voltage, 2) + Percent;
  if (Setting.Value == &TMachineSettings::StatorResistance)
    return "R<sub>1</sub> = " + Fixed(V.StatorResistance, 3) + Percent;
  if (Setting.Value == &TMachineSettings::Frequency) {
    const std::string Hertz = "f = " + HertzNumber(V.Hertz) + " Hz";
    // Under a fixed voltage the supply's U equals the voltage setting, which has its own label, so
    // only the frequency is given.
    if (V.Settings.Control == kFixedVoltage) return Hertz;
    // U = 2 stands for 100 %, hence the factor 50: 1.16 reads as 58 %.
    return Hertz + ", U = " + Fixed(V.SupplyVoltage, 2) + " (" + Fixed(V.SupplyVoltage * 50, 0) +
           " %)";
  }
  if (Setting.Value == &TMachineSettings::Control)
    return std::string(Tr(kControlCaptions[static_cast<std::size_t>(V.Settings.Control)]));
  // The factor 0.02 turns the voltage's percent into U, and the boost takes its share of that: 100
  // % voltage with 10 % boost gives 100 × 0.02 × 10 / 100 = 0.20.
  if (Setting.Value == &TMachineSettings::Boost)
    return "U<sub>0</sub> = " + Fixed(V.Settings.Voltage * 0.02 * V.Settings.Boost / 100, 2) +
           Percent;
  if (Setting.Value == &TMachineSettings::Poles)
    return "2p = " + std::to_string(V.Settings.Poles) +
           ", n<sub>s</sub> = " + Fixed(static_cast<double>(SynchronousRpm(V.Settings)), 0) +
           " rpm";
  return {};
}

std::array<std::string, 4> LegendTexts() {
  return {std::string(Tr("stator current I<sub>1</sub>")),
          std::string(Tr("rotor current I<sub>2</sub>")), std::string(Tr("voltage U<sub>1</sub>")),
          std::string(Tr("operating point"))};
}

std::string LoadLegendText() {
  return std::string(Tr("load torque T<sub>L</sub>"));
}

// The array always has six places; the last is an empty string when there is no stator loss, so a
// caller must be ready for a blank entry.
std::array<std::string, 6> PowerTexts(const TPowerFlow& Flow) {
  return {
      "P<sub>1</sub> = " + Fixed(Flow.Input, 2),
      "P<sub>\u03B4</sub> = " + Fixed(Flow.AirGap, 2),
      "P<sub>Cu2</sub> = " + Fixed(Flow.RotorLoss, 2),
      "P<sub>mech</sub> = " + Fixed(Flow.Mechanical, 2),
      Flow.Efficiency ? "\u03B7 = " + Fixed(*Flow.Efficiency, 3) : std::string(Tr("\u03B7: none")),
      Flow.StatorLoss != 0 ? "P<sub>Cu1</sub> = " + Fixed(Flow.StatorLoss, 2) : std::string()};
}

namespace {

// How far Read is from Exact, in percent of Exact with one decimal: "+3.6 %", "0.0 %",
// "−1.2 %".
std::string OffText(double Read, double Exact) {
  char Buffer[32];
  // The deviation is relative, so its sign tells about size, not direction: reading -1.30 for an
  // exact -1.25 gives "+4.0 %". The caller must rule out an exact value of 0.
  std::snprintf(Buffer, sizeof Buffer, "%+.1f", (Read / Exact - 1) * 100);
  std::string Text = Buffer;
  if (Text.find_first_not_of("+-0.") == std::string::npos) Text = "0.0";
  if (Text.starts_with('-')) Text.replace(0, 1, "\u2212");
  std::replace(Text.begin(), Text.end(), '.', DecimalSeparator());
  return Text + " %";
}

// "P<sub>1</sub> ≈ 1.23 (exact 1.25; −1.6 %)"; without the share where the exact value is 0 or
// either is missing ("none").
std::string ReadingText(std::string_view Symbol, std::optional<double> Read,
                        std::optional<double> Exact, int Decimals) {
  const auto Number = [Decimals](std::optional<double> X) {
    return X ? Fixed(*X, Decimals) : std::string(Tr("none"));
  };
  // Both values must be present before they are dereferenced, and a zero exact value, as the slip
  // at synchronous speed, would make OffText divide by zero.
  if (Read && Exact && *Exact != 0)
    return Format(Tr("%1 \u2248 %2 (exact %3; %4)"),
                  {Symbol, Number(Read), Number(Exact), OffText(*Read, *Exact)});
  return Format(Tr("%1 \u2248 %2 (exact %3)"), {Symbol, Number(Read), Number(Exact)});
}

}  // namespace

std::array<std::string, 5> CircleReadingTexts(const TCircleReadings& Read, const TPowerFlow& Exact,
                                              double Slip) {
  // A missing efficiency on both sides collapses to one short text; if only one side lacks it,
  // ReadingText puts "none" in that place.
  return {ReadingText("P<sub>1</sub>", Read.Input, Exact.Input, 2),
          ReadingText("P<sub>\u03B4</sub>", Read.AirGap, Exact.AirGap, 2),
          ReadingText("P<sub>mech</sub>", Read.Mechanical, Exact.Mechanical, 2),
          ReadingText("s", Read.Slip, Slip, 3),
          !Read.Efficiency && !Exact.Efficiency
              ? std::string(Tr("\u03B7: none"))
              : ReadingText("\u03B7", Read.Efficiency, Exact.Efficiency, 3)};
}

// Rotor resistance and voltage are always named; the rest appears only where it tells the pinned
// machine apart, which keeps the legend short.
std::string PinLegendText(const TMachineSettings& Settings, const TMachineSettings& Present) {
  // xgettext:no-c-format
  std::string Text =
      Format(Tr("pinned: R<sub>2</sub>\u2032 %1 %, U %2 %"),
             {std::to_string(Settings.RotorResistance), std::to_string(Settings.Voltage)});
  // xgettext:no-c-format
  if (Settings.StatorResistance != 0)
    Text += Format(Tr(", R<sub>1</sub> %1 %"), {std::to_string(Settings.StatorResistance)});
  if (!OnRatedSupply(Settings))
    Text += ", " + HertzNumber(SupplyHertz(Settings)) + " Hz " +
            std::string(Tr(kControlCaptions[static_cast<std::size_t>(Settings.Control)]));
  // The result of FindSetting is dereferenced unchecked, so the id "boost" has to stay in the
  // settings table.
  if (Applies(Settings, *FindSetting("boost")) && Settings.Boost != 0)
    // xgettext:no-c-format
    Text += Format(Tr(", boost %1 %"), {std::to_string(Settings.Boost)});
  // A two-pole pin is named as such once the present machine has another number of poles;
  // otherwise the reader would take the two for alike.
  if (Settings.Poles != kRatedPoles || Settings.Poles != Present.Poles)
    Text += Format(Tr(", %1 poles"), {std::to_string(Settings.Poles)});
  return Text;
}

std::array<std::string, 3> CircleLegendTexts() {
  return {std::string(Tr("power line: no mechanical power")),
          std::string(Tr("torque line: no torque")),
          std::string(Tr("segment parallel to U: the powers as lengths"))};
}

std::array<std::string, 4> PowerLegendTexts() {
  return {std::string(Tr("input, from the supply")), std::string(Tr("rotor loss: heat")),
          std::string(Tr("mechanical, to the shaft")), std::string(Tr("air gap"))};
}

std::string StatorLossLegendText() {
  return std::string(Tr("stator loss: heat"));
}

std::string LoadText(const TLoadStatus& Status) {
  if (!Status.Load) return {};
  // Without a stable crossing the load's sign decides the wording: a positive one brakes the
  // machine to a stop, a negative one drives it past the generator's limit.
  if (!Status.Point) {
    return Status.Load->Torque > 0
               ? std::string(Tr("stalls: the load exceeds the breakdown torque at this voltage"))
               : std::string(Tr("runs away: the load drives the shaft beyond the generator's "
                                "breakdown torque"));
  }
  std::string Text =
      std::string(Tr("runs at")) + " " + SlipAndSpeed(*Status.Point, Status.SynchronousRpm);
  // An operating point may exist although the starting torque is too small: the machine holds it
  // once turning but can't reach it from standstill.
  if (Status.CannotStart)
    Text += ", " + std::string(Tr("but cannot start: the load exceeds the starting torque"));
  return Text;
}

// Slip and SynchronousRpm matter only for the settled and the unsettled state; the other texts
// ignore them.
std::string RunUpText(TRunUpState State, double Slip, double SynchronousRpm) {
  switch (State) {
    case TRunUpState::None:
      return {};
    case TRunUpState::Running:
      return std::string(Tr("running up"));
    case TRunUpState::Settled:
      return std::string(Tr("settled at")) + " " + SlipAndSpeed(Slip, SynchronousRpm);
    case TRunUpState::Stalled:
      return std::string(Tr("stalled at standstill: the load exceeds the machine's torque"));
    case TRunUpState::RanAway:
      return std::string(Tr("ran away: the load drove the machine past s = \u22121"));
    case TRunUpState::Unsettled:
      return std::string(Tr("still moving after a minute, at")) + " " +
             SlipAndSpeed(Slip, SynchronousRpm);
  }
  return {};
}

const char* LoadKindName(TLoadKind Kind) {
  return Kind == TLoadKind::Fan ? N_("fan") : N_("constant");
}

std::string LoadSettingText(int Torque) {
  std::string Percent = std::to_string(Torque);
  if (Percent.starts_with('-')) Percent.replace(0, 1, "\u2212");
  // Dividing by 100.0 keeps the fraction that integer division would drop: -50 gives "−0.50" and
  // "(−50 %)".
  return "T<sub>L</sub> = " + Fixed(Torque / 100.0, 2) + " T<sub>b</sub> (" + Percent + " %)";
}

std::string PlainText(std::string_view MarkedUp) {
  std::string Text(MarkedUp);
  // The search resumes at the place of the erased tag, because the following text has moved up to
  // it. Only these two tags are removed: "n<sub>s</sub>" becomes "ns".
  for (const std::string_view Mark : {std::string_view("<sub>"), std::string_view("</sub>")})
    for (std::size_t At = Text.find(Mark); At != std::string::npos; At = Text.find(Mark, At))
      Text.erase(At, Mark.size());
  return Text;
}

}  // namespace ferrodyn
