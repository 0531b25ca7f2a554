#include "words/describe.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "words/captions.h"

namespace ferrodyn {

namespace {

// Half a step of the slip slider: an operating point this close to the breakdown slip is at it.
constexpr double kAtBreakdown = 0.005;

// A whole number with a real minus sign, rounded as printf rounds.
std::string Whole(double X) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%.0f", X);
  std::string Text = Buffer;
  if (Text == "-0") return "0";
  if (Text.starts_with('-')) Text.replace(0, 1, "\u2212");
  return Text;
}

std::string Rpm(const TReadouts& R) {
  // TRANSLATORS: a speed as a screen reader says it, revolutions per minute.
  return Format(Tr("%1 rpm"), {Whole(R.Rpm)});
}

// The text of the window's button, as the shells show it.
std::string StartRotation() {
  return std::string(Tr(kStartRotationCaption));
}

std::string SectionDescription(const TViewFacts& Facts, const TReadouts& R) {
  const TTimeState& Time = Facts.Time;
  std::string Text;
  // More poles than two are named first: the lines close round each, and the field turns a pth
  // as fast.
  if (Facts.Poles != kRatedPoles)
    // TRANSLATORS: %1 is the number of poles, %2 half of it, %3 the synchronous speed in rpm.
    Text = Format(Tr("%1 poles, %2 north and %2 south, the field lines closing round each; the "
                     "field turns at %3 rpm. "),
                  {std::to_string(Facts.Poles), std::to_string(Facts.Poles / 2),
                   Whole(Facts.SynchronousRpm)});
  const std::string Percent = Whole(100 * R.Speed) + " %";
  switch (R.Mode) {
    case TMachineMode::Synchronous:
      Text +=
          Tr("only the stator's magnetising current flows: at synchronous speed the rotor "
             "carries no current");
      break;
    case TMachineMode::Motor:
      Text += Format(Tr("stator and rotor currents flow; as a motor the rotor turns slower than "
                        "the field, at %1 of its speed"),
                     {Percent});
      break;
    case TMachineMode::Standstill:
      Text += Tr("stator and rotor currents flow; the rotor stands still while the field turns");
      break;
    case TMachineMode::Generator:
      Text += Format(Tr("stator and rotor currents flow; as a generator the rotor is driven ahead "
                        "of the field, at %1 of its speed"),
                     {Percent});
      break;
    case TMachineMode::Brake:
      Text +=
          Tr("stator and rotor currents flow; as a brake the rotor is driven backwards, "
             "against the field");
      break;
  }
  if (Time.Paused)
    Text += Tr(". Paused");
  else if (Time.Turning)
    Text += Tr(". Turning");
  else
    // TRANSLATORS: %1 is the caption of the button that starts the rotation.
    Text += Format(Tr(". Still: %1 sets it turning"), {StartRotation()});
  if (Time.RotorView && (Time.Paused || Time.Turning))
    Text += Tr(", seen from the rotor: the rotor mark stands still and the field slides past it");
  return Text;
}

std::string PhasorDescription(const TViewFacts& Facts, const TReadouts& R) {
  const long double Re = Facts.StatorCurrentRe;
  const long double Im = Facts.StatorCurrentIm;
  // The voltage lies on the real axis: a current below it lags.
  const double Lag =
      static_cast<double>(-std::atan2(Im, Re) * 180 / std::numbers::pi_v<long double>);
  const std::string Degrees = Whole(std::fabs(Lag)) + "\u00B0";
  const std::string Angle = Degrees == "0\u00B0" ? std::string(Tr("in phase with the voltage U1"))
                            : Lag > 0 ? Format(Tr("lags the voltage U1 by %1"), {Degrees})
                                      : Format(Tr("leads the voltage U1 by %1"), {Degrees});
  const std::string Current = FixedText(R.StatorCurrent, 2);
  std::string Text;
  if (R.Mode == TMachineMode::Synchronous) {
    // TRANSLATORS: %1 is the current's magnitude, %2 its angle to the voltage, as "lags the
    // voltage U1 by 90°".
    Text = Format(Tr("the stator current I1, %1, %2: only the magnetising current, no rotor "
                     "current"),
                  {Current, Angle});
  } else {
    // TRANSLATORS: %1 is the stator current's magnitude, %2 its angle to the voltage, %3 the
    // power factor, %4 the rotor current's magnitude.
    Text = Format(Tr("the stator current I1, %1, %2, power factor %3; the rotor "
                     "current I2 is %4"),
                  {Current, Angle, FixedText(R.PowerFactor, 2), FixedText(R.RotorCurrent, 2)});
    if (R.PowerFactor > 0)
      Text += Tr("; the machine draws active power from the supply");
    else if (R.PowerFactor < 0)
      Text += Tr("; the machine feeds active power back to the supply");
  }
  if (Facts.CircleDiagram)
    Text +=
        Tr("; the circle diagram's power line and torque line cross the circle, and a "
           "segment from the operating point parallel to U reads the powers as lengths");
  if (Facts.Pins > 0)
    // TRANSLATORS: %1 is how many machines are pinned, 1 to 3.
    Text += Format(Tr("; faintly under it, the current circles and operating points of the "
                      "machines pinned for comparison (%1)"),
                   {std::to_string(Facts.Pins)});
  return Text;
}

std::string ChartDescription(const TViewFacts& Facts, const TReadouts& R) {
  if (R.Mode == TMachineMode::Synchronous)
    return std::string(Tr("operating point at synchronous speed, where the torque is zero"));
  const double Slip = std::fabs(R.Slip);
  const double Breakdown = Facts.BreakdownSlip;
  const bool AtBreakdown = std::fabs(Slip - Breakdown) < kAtBreakdown;
  // TRANSLATORS: a torque relative to the breakdown torque, as "0.80 of breakdown".
  const std::string Torque = Format(Tr("%1 of breakdown"), {FixedText(R.Torque, 2)});
  std::string Text;
  if (R.Mode == TMachineMode::Standstill)
    Text = Format(Tr("operating point at standstill, the starting torque %1"), {Torque});
  else if (AtBreakdown)
    Text = Tr("operating point at the breakdown torque");
  else
    Text = Format(Tr("operating point at torque %1"), {Torque});
  if (R.Mode == TMachineMode::Generator)
    Text += Tr(", as a generator");
  else if (R.Mode == TMachineMode::Brake)
    Text += Tr(", as a brake");
  if (AtBreakdown || Slip < Breakdown)
    Text += Tr(", on the stable branch");
  else
    Text += Tr(", beyond the breakdown, on the unstable branch");
  if (const std::optional<TBreakdown>& B = Facts.Breakdown)
    // TRANSLATORS: the breakdown torques relative to the rated machine's, as "0.67" and "−1.44".
    Text += Format(Tr("; the diamonds mark the motor's breakdown torque, %1, and the larger "
                      "generator's, %2"),
                   {FixedText(B->Motor.Torque, 2), FixedText(B->Generator.Torque, 2)});
  return Text;
}

// The load's line in the chart, and where it lets the machine run: "; a constant load of 0.50
// of breakdown, which the machine carries at slip 0.05"; empty without a load.
std::string LoadDescription(const TViewFacts& Facts) {
  if (!Facts.Load) return {};
  const TLoad& Load = *Facts.Load;
  const std::string Torque = FixedText(Load.Torque / 100.0, 2);
  std::string Text = Load.Kind == TLoadKind::Fan
                         ? Format(Tr("; a fan load of %1 of breakdown"), {Torque})
                         : Format(Tr("; a constant load of %1 of breakdown"), {Torque});
  if (const std::optional<double> Point = Facts.LoadPoint)
    Text += Format(Tr(", which the machine carries at slip %1"), {FixedText(*Point, 2)});
  else
    Text += Tr(", which the machine cannot carry: the curves meet at no stable point");
  return Text;
}

// The pinned machines under the chart's curve: empty without pins.
std::string PinsDescription(const TViewFacts& Facts) {
  if (Facts.Pins == 0) return {};
  // TRANSLATORS: %1 is how many machines are pinned, 1 to 3.
  return Format(Tr("; faintly under it, the torque curves and operating points of the machines "
                   "pinned for comparison (%1)"),
                {std::to_string(Facts.Pins)});
}

}  // namespace

std::string SlipValueText(const TReadouts& R) {
  // TRANSLATORS: the slip slider's value: the slip, the mode ("motor", ...), the speed.
  return Format(Tr("slip %1, %2, %3"), {FixedText(R.Slip, 2), Tr(ModeName(R.Mode)), Rpm(R)});
}

std::string SettingValueText(const TSettingValues& V, const TSetting& Setting) {
  const std::string Percent = std::to_string(ValueOf(V.Settings, Setting));
  if (Setting.Value == &TMachineSettings::RotorResistance)
    return Format(Tr("%1 % of rated, R2\u2032 %2, breakdown at slip %3"),
                  {Percent, FixedText(V.RotorResistance, 3), FixedText(V.BreakdownSlip, 2)});
  if (Setting.Value == &TMachineSettings::Voltage)
    return Format(Tr("%1 % of rated, U %2, breakdown torque %3 of rated"),
                  {Percent, FixedText(V.Voltage, 2), FixedText(V.TorqueFactor, 2)});
  if (Setting.Value == &TMachineSettings::StatorResistance)
    return Format(Tr("%1 % of the rated rotor resistance, R1 %2"),
                  {Percent, FixedText(V.StatorResistance, 3)});
  if (Setting.Value == &TMachineSettings::Frequency)
    // TRANSLATORS: the frequency slider's value: its percent, the supply's frequency in Hz and
    // its voltage, and that voltage's percent of rated.
    return Format(Tr("%1 % of rated, %2 hertz, supply voltage %3, %4 % of rated"),
                  {Percent, HertzNumber(V.Hertz), FixedText(V.SupplyVoltage, 2),
                   FixedText(V.SupplyVoltage * 50, 0)});
  if (Setting.Value == &TMachineSettings::Control)
    return std::string(Tr(kSpokenControls[static_cast<std::size_t>(V.Settings.Control)]));
  if (Setting.Value == &TMachineSettings::Boost)
    return Format(Tr("%1 % of the voltage setting at zero frequency"), {Percent});
  if (Setting.Value == &TMachineSettings::Poles)
    // TRANSLATORS: the poles' value: their number and the synchronous speed in rpm.
    return Format(Tr("%1 poles, synchronous speed %2 rpm"),
                  {Percent, FixedText(static_cast<double>(SynchronousRpm(V.Settings)), 0)});
  return {};
}

std::array<std::string, 7> SpokenReadouts(const TReadouts& R) {
  return {Format(Tr("slip %1"), {FixedText(R.Slip, 3)}),
          Format(Tr("speed %1 of synchronous, %2"), {FixedText(R.Speed, 3), Rpm(R)}),
          std::string(Tr(ModeName(R.Mode))),
          Format(Tr("torque %1 of breakdown"), {FixedText(R.Torque, 3)}),
          Format(Tr("stator current %1"), {FixedText(R.StatorCurrent, 2)}),
          Format(Tr("rotor current %1"), {FixedText(R.RotorCurrent, 2)}),
          Format(Tr("power factor %1"), {FixedText(R.PowerFactor, 3)})};
}

std::array<std::string, 3> ViewDescriptions(const TViewFacts& Facts) {
  const TReadouts& R = Facts.Readouts;
  return {SectionDescription(Facts, R), PhasorDescription(Facts, R),
          ChartDescription(Facts, R) + LoadDescription(Facts) + PinsDescription(Facts)};
}

std::string TimeText(const TTimeState& Time) {
  std::string Text;
  const std::string_view Speed = Tr(kSpokenSpeeds[static_cast<std::size_t>(Time.Speed)]);
  // The tick shown is the one before FrameCounter.
  if (Time.Paused && Time.FrameCounter == 0)
    Text = Format(Tr("paused before the first tick, %1"), {Speed});
  else if (Time.Paused)
    Text = Format(Tr("paused at tick %1, %2"), {std::to_string(Time.FrameCounter - 1), Speed});
  else if (Time.Turning)
    // TRANSLATORS: %1 is one of the spoken speeds, as "full speed".
    Text = Format(Tr("turning at %1"), {Speed});
  else
    // TRANSLATORS: %1 is the caption of the button that starts the rotation.
    Text = Format(Tr("not turning; %1 sets it going"), {StartRotation()});
  if (Time.RotorView) Text += Tr(", seen from the rotor");
  return Text;
}

}  // namespace ferrodyn
