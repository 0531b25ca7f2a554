/*
 * Reads a window's state into plain records and pairs picture colours with legend texts, changing
 * nothing in the window. The records are built anew at each call from Form.State() and from what
 * the window derives from it, such as the torque curve and the load point, so they hold for that
 * moment only. ViewFactsOf gathers the readouts and the time state with the load, breakdown and
 * pin facts.
 */
#include "window/facts.h"

#include "window/ferrodyna.h"
#include "window/powerpicture.h"

namespace ferrodyn {

TReadouts ReadoutsOf(const TForm1& Form) {
  return ReadoutsAt(Form, Form.State().FSlip,
                    TOperatingPoint{Form.State().FStatorCurrent, Form.State().FRotorCurrent});
}

TReadouts ReadoutsAt(const TForm1& Form, float Slip, const TOperatingPoint& Point) {
  TReadouts R;
  // Widened first, so that 1 - S is formed in long double and rounded once on assignment. At slip
  // 0.25 and a synchronous 1500 rpm, Rpm is 1125.
  const long double S = Slip;
  R.Slip = static_cast<double>(S);
  R.Speed = static_cast<double>(1 - S);
  R.Rpm = static_cast<double>(SynchronousRpm(Form.State().FSettings) * (1 - S));
  // The comparisons with 0 and 1 are exact: -0.5 is Generator, 0.5 Motor, 1.5 Brake.
  R.Mode = S < 0    ? TMachineMode::Generator
           : S == 0 ? TMachineMode::Synchronous
           : S < 1  ? TMachineMode::Motor
           : S == 1 ? TMachineMode::Standstill
                    : TMachineMode::Brake;
  R.Torque = static_cast<double>(TorqueAt(Form.TorqueCurve(), S));
  const long double Stator = ComplexAbs(Point.StatorCurrent).Value();
  R.StatorCurrent = static_cast<double>(Stator);
  R.RotorCurrent = static_cast<double>(ComplexAbs(Point.RotorCurrent).Value());
  // The cosine of the current's angle to the real axis, signed: 3 - 4j gives 3 / 5 = 0.6, -3 - 4j
  // gives -0.6. The test for 0 avoids dividing zero by zero.
  R.PowerFactor = Stator == 0 ? 0.0 : static_cast<double>(Point.StatorCurrent.Re.Value() / Stator);
  return R;
}

TSettingValues SettingValuesOf(const TForm1& Form) {
  return SettingValuesOf(Form.State().FSettings);
}

TLoadStatus LoadStatusOf(const TForm1& Form) {
  TLoadStatus Status;
  Status.Load = Form.State().FLoad;
  Status.SynchronousRpm = static_cast<double>(SynchronousRpm(Form.State().FSettings));
  if (!Form.State().FLoad) return Status;
  Status.Point = Form.LoadPoint();
  const long double Starting = TorqueAt(Form.TorqueCurve(), 1);
  // True only where a stable running point below slip 1 exists but the load asks more than the
  // standstill torque: load 0.5 against starting torque 0.4. Equal torques leave it false. Point
  // is tested before it is dereferenced.
  Status.CannotStart = Status.Point && *Status.Point < 1 &&
                       LoadTorque(*Form.State().FLoad, 1, Form.TorqueCurve().Frequency) > Starting;
  return Status;
}

TTimeState TimeStateOf(const TForm1& Form) {
  TTimeState Time;
  Time.Paused = Form.State().FPaused;
  // The clock also drives a run-up, so this is true then too.
  Time.Turning = Form.Timer1->Enabled();
  Time.FrameCounter = Form.State().FFrameCounter;
  Time.Speed = Form.State().FSpeed;
  Time.RotorView = Form.State().FView == TAnimationView::Rotor;
  return Time;
}

TViewFacts ViewFactsOf(const TForm1& Form) {
  TViewFacts Facts;
  Facts.Readouts = ReadoutsOf(Form);
  Facts.Time = TimeStateOf(Form);
  Facts.StatorCurrentRe = static_cast<double>(Form.State().FStatorCurrent.Re.Value());
  Facts.StatorCurrentIm = static_cast<double>(Form.State().FStatorCurrent.Im.Value());
  Facts.BreakdownSlip = Form.State().FBreakdownSlip;
  Facts.Load = Form.State().FLoad;
  // Can stay empty with a load on, when no crossing is stable.
  if (Form.State().FLoad) Facts.LoadPoint = Form.LoadPoint();
  // Stator resistance moves the torque peak, so the curve's motor breakdown slip replaces the
  // constant set above.
  if (HasStatorLoss(Form.State().FSettings)) {
    Facts.Breakdown = BreakdownOf(Form.TorqueCurve());
    Facts.BreakdownSlip = Facts.Breakdown->Motor.Slip;
  }
  Facts.CircleDiagram = Form.State().FCircleDiagram;
  Facts.Pins = static_cast<int>(Form.State().FPins.size());
  Facts.Poles = Form.State().FSettings.Poles;
  Facts.SynchronousRpm = static_cast<double>(SynchronousRpm(Form.State().FSettings));
  return Facts;
}

std::array<TLegendEntry, 4> Legend(const TForm1& Form) {
  const std::array<std::string, 4> Texts = LegendTexts();
  // Colours and texts are paired by index, so both orders must change together.
  return {TLegendEntry{Form.State().FColorStatorCurrent, Texts[0]},
          TLegendEntry{Form.State().FColorRotorCurrent, Texts[1]},
          TLegendEntry{TForm1::kVoltageColor, Texts[2]}, TLegendEntry{TForm1::kDotColor, Texts[3]}};
}

TLegendEntry LoadLegendEntry(const TForm1& Form) {
  return TLegendEntry{Form.State().FColorLoad, LoadLegendText()};
}

std::array<TLegendEntry, 4> PowerLegend() {
  const TPowerColors Colors = PowerColors();
  const std::array<std::string, 4> Texts = PowerLegendTexts();
  return {TLegendEntry{Colors.Input, Texts[0]}, TLegendEntry{Colors.RotorLoss, Texts[1]},
          TLegendEntry{Colors.Mechanical, Texts[2]}, TLegendEntry{Colors.AirGap, Texts[3]}};
}

std::array<TLegendEntry, 3> CircleLegend() {
  const std::array<std::string, 3> Texts = CircleLegendTexts();
  return {TLegendEntry{TForm1::kPowerLineColor, Texts[0]},
          TLegendEntry{TForm1::kTorqueLineColor, Texts[1]},
          TLegendEntry{TForm1::kSegmentColor, Texts[2]}};
}

TLegendEntry StatorLossLegendEntry() {
  return TLegendEntry{PowerColors().StatorLoss, StatorLossLegendText()};
}

}  // namespace ferrodyn
