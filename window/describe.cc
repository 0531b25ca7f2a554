/*
 * Builds English sentences from the form's present values and keeps nothing between calls.
 * ReadoutsOf supplies the mode and the figures, the helpers choose phrases by mode, sign and
 * rounded value, and the public functions join them. ViewDescriptions takes the readouts once, so
 * its three texts describe the same moment.
 */
#include "window/describe.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "window/animation.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

namespace {

// Half a step of the slip slider: an operating point this close to the breakdown slip is at it.
constexpr double kAtBreakdown = 0.005;

// A whole number with a real minus sign, rounded as printf rounds.
std::string Whole(double X) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%.0f", X);
  std::string Text = Buffer;
  // A small negative such as -0.3 prints as "-0"; without this line it would be spoken as minus
  // zero.
  if (Text == "-0") return "0";
  if (Text.starts_with('-')) Text.replace(0, 1, "\u2212");
  return Text;
}

std::string Rpm(const TReadouts& R) {
  return Whole(R.Rpm) + " rpm";
}

bool Animating(const TForm1& Form) {
  // A pause counts as animating whatever the timer does, so the rotor's view is still mentioned
  // while the picture is held.
  return Form.FPaused || Form.Timer1->Enabled();
}

std::string SectionDescription(const TForm1& Form, const TReadouts& R) {
  std::string Text;
  const std::string Percent = Whole(100 * R.Speed) + " %";
  // There is no default: a mode without its own case would leave Text with nothing but the endings
  // added below. Percent comes from the speed ratio, so 0.8 gives "80 %" and a generator at 1.05
  // gives "105 %".
  switch (R.Mode) {
    case TMachineMode::Synchronous:
      Text =
          "only the stator's magnetising current flows: at synchronous speed the rotor "
          "carries no current";
      break;
    case TMachineMode::Motor:
      Text =
          "stator and rotor currents flow; as a motor the rotor turns slower than the field, "
          "at " +
          Percent + " of its speed";
      break;
    case TMachineMode::Standstill:
      Text = "stator and rotor currents flow; the rotor stands still while the field turns";
      break;
    case TMachineMode::Generator:
      Text =
          "stator and rotor currents flow; as a generator the rotor is driven ahead of the "
          "field, at " +
          Percent + " of its speed";
      break;
    case TMachineMode::Brake:
      Text =
          "stator and rotor currents flow; as a brake the rotor is driven backwards, against "
          "the field";
      break;
  }
  // The pause is asked first, so a paused form says "Paused" even if its timer is enabled.
  if (Form.FPaused)
    Text += ". Paused";
  else if (Form.Timer1->Enabled())
    Text += ". Turning";
  else
    Text += ". Still: Start Rotation sets it turning";
  if (Form.FView == TAnimationView::Rotor && Animating(Form))
    Text += ", seen from the rotor: the rotor mark stands still and the field slides past it";
  return Text;
}

std::string PhasorDescription(const TForm1& Form, const TReadouts& R) {
  // For Re 1 and Im -1, atan2 gives -45 degrees and the negation below makes Lag 45: positive
  // means lagging.
  const long double Re = Form.FStatorCurrent.Re.Value();
  const long double Im = Form.FStatorCurrent.Im.Value();
  // The voltage lies on the real axis: a current below it lags.
  const double Lag =
      static_cast<double>(-std::atan2(Im, Re) * 180 / std::numbers::pi_v<long double>);
  // The angle is rounded before the wording is chosen: a lag of 0.4 degrees becomes "0°" and is
  // called in phase. The sign is dropped because the words "lags" and "leads" carry it.
  const std::string Degrees = Whole(std::fabs(Lag)) + "\u00B0";
  const std::string Stator = "the stator current I1, " + FixedText(R.StatorCurrent, 2) + ", ";
  const std::string Angle = Degrees == "0\u00B0" ? "in phase with the voltage U1"
                            : Lag > 0            ? "lags the voltage U1 by " + Degrees
                                                 : "leads the voltage U1 by " + Degrees;
  if (R.Mode == TMachineMode::Synchronous)
    return Stator + Angle + ": only the magnetising current, no rotor current";
  std::string Text = Stator + Angle + ", power factor " + FixedText(R.PowerFactor, 2) +
                     "; the rotor current I2 is " + FixedText(R.RotorCurrent, 2);
  if (R.PowerFactor > 0)
    Text += "; the machine draws active power from the supply";
  else if (R.PowerFactor < 0)
    Text += "; the machine feeds active power back to the supply";
  return Text;
}

std::string ChartDescription(const TForm1& Form, const TReadouts& R) {
  if (R.Mode == TMachineMode::Synchronous)
    return "operating point at synchronous speed, where the torque is zero";
  // The magnitude lets one breakdown slip serve motor and generator alike: -0.30 is compared as
  // 0.30.
  const double Slip = std::fabs(R.Slip);
  const double Breakdown = Form.FBreakdownSlip;
  // With breakdown at 0.20, slip 0.203 counts as at it and is called stable, while 0.21 is beyond.
  const bool AtBreakdown = std::fabs(Slip - Breakdown) < kAtBreakdown;
  const std::string Torque = FixedText(R.Torque, 2) + " of breakdown";
  std::string Text;
  // Standstill goes before the breakdown test, so a machine whose breakdown slip lies at
  // standstill is still described by its starting torque; AtBreakdown then affects only the branch
  // named below.
  if (R.Mode == TMachineMode::Standstill)
    Text = "operating point at standstill, the starting torque " + Torque;
  else if (AtBreakdown)
    Text = "operating point at the breakdown torque";
  else
    Text = "operating point at torque " + Torque;
  if (R.Mode == TMachineMode::Generator)
    Text += ", as a generator";
  else if (R.Mode == TMachineMode::Brake)
    Text += ", as a brake";
  if (AtBreakdown || Slip < Breakdown)
    Text += ", on the stable branch";
  else
    Text += ", beyond the breakdown, on the unstable branch";
  return Text;
}

// The load's line in the chart, and where it lets the machine run: "; a constant load of 0.50
// of breakdown, which the machine carries at slip 0.05"; empty without a load.
std::string LoadDescription(const TForm1& Form) {
  if (!Form.FLoad) return {};
  const TLoad& Load = *Form.FLoad;
  // Starts with a semicolon because ViewDescriptions appends it to the chart's text. Torque is
  // held in percent: 50 / 100.0 gives "0.50", and the divisor 100.0 keeps the fraction even for a
  // whole-number Torque.
  std::string Text = std::string("; a ") +
                     (Load.Kind == TLoadKind::Fan ? "fan load" : "constant load") + " of " +
                     FixedText(Load.Torque / 100.0, 2) + " of breakdown";
  if (const std::optional<double> Point = Form.LoadPoint())
    Text += ", which the machine carries at slip " + FixedText(*Point, 2);
  else
    Text += ", which the machine cannot carry: the curves meet at no stable point";
  return Text;
}

}  // namespace

std::string SlipValueText(const TForm1& Form) {
  const TReadouts R = ReadoutsOf(Form);
  return "slip " + FixedText(R.Slip, 2) + ", " + ModeName(R.Mode) + ", " + Rpm(R);
}

std::string SettingValueText(const TForm1& Form, int Index) {
  if (Index == 0) {
    // The resistance is derived as breakdown slip times leakage reactance: 0.40 with a reactance
    // of 0.2 gives 0.080. The cast comes first so that the product is formed in long double.
    const long double Resistance =
        static_cast<long double>(Form.FBreakdownSlip) * Form.FLeakageReactance;
    return std::to_string(Form.FRotorResistance) + " % of rated, R2\u2032 " +
           FixedText(static_cast<double>(Resistance), 3) + ", breakdown at slip " +
           FixedText(Form.FBreakdownSlip, 2);
  }
  if (Index == 1)
    return std::to_string(Form.FVoltageSetting) + " % of rated, U " +
           FixedText(static_cast<double>(Form.FVoltage.Re.Value()), 2) + ", breakdown torque " +
           FixedText(static_cast<double>(Form.TorqueFactor()), 2) + " of rated";
  return {};
}

std::array<std::string, 7> SpokenReadouts(const TReadouts& R) {
  return {"slip " + FixedText(R.Slip, 3),
          "speed " + FixedText(R.Speed, 3) + " of synchronous, " + Rpm(R),
          ModeName(R.Mode),
          "torque " + FixedText(R.Torque, 3) + " of breakdown",
          "stator current " + FixedText(R.StatorCurrent, 2),
          "rotor current " + FixedText(R.RotorCurrent, 2),
          "power factor " + FixedText(R.PowerFactor, 3)};
}

std::array<std::string, 3> ViewDescriptions(const TForm1& Form) {
  const TReadouts R = ReadoutsOf(Form);
  return {SectionDescription(Form, R), PhasorDescription(Form, R),
          ChartDescription(Form, R) + LoadDescription(Form)};
}

std::string TimeText(const TForm1& Form) {
  std::string Text;
  // FSpeed must be 0 to 3, since the lookup does not check it. When paused, counter 36 is spoken
  // as tick 35; counter 0 has its own wording because subtracting one would give tick -1.
  const std::string Speed(kSpokenSpeeds[static_cast<std::size_t>(Form.FSpeed)]);
  // The tick shown is the one before FFrameCounter.
  if (Form.FPaused && Form.FFrameCounter == 0)
    Text = "paused before the first tick, " + Speed;
  else if (Form.FPaused)
    Text = "paused at tick " + std::to_string(Form.FFrameCounter - 1) + ", " + Speed;
  else if (Form.Timer1->Enabled())
    Text = "turning at " + Speed;
  else
    Text = "not turning; Start Rotation sets it going";
  // Added in every state, also when not turning, unlike SectionDescription, which asks Animating
  // first.
  if (Form.FView == TAnimationView::Rotor) Text += ", seen from the rotor";
  return Text;
}

}  // namespace ferrodyn
