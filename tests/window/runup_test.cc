// A load on the shaft and the run-up, driven through the window's handlers: where the machine
// settles, stalls or runs away; what the chart shows of the load; what the slider and the
// readouts say afterwards; and that with the load off nothing differs from a window without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/operatingpoint.h"
#include "tests/support/formaccess.h"
#include "tests/support/userinput.h"
#include "window/ferrodyna.h"
#include "window/facts.h"
#include "machine/runup.h"

namespace ferrodyn {
namespace {

// Ticks the clock, as the shell does while the timer is on, until the run-up ends; returns the
// ticks it took.
int RunUpToTheEnd(TForm1& Form) {
  Form.RunUpClick();
  int Ticks = 0;
  while (Form.Timer1->Enabled() && Ticks < 2 * kMaxRunUpTicks) {
    Form.Timer1Timer();
    ++Ticks;
  }
  return Ticks;
}

struct TRunUpCase {
  const char* Name;
  int RotorResistance;
  std::optional<TLoad> Load;
  TRunUpState End;
  std::optional<double> Slip;  // where it ends: empty for the load's stable crossing
  const char* Text;            // how RunUpText begins
};

class RunUp : public testing::TestWithParam<TRunUpCase> {};

TEST_P(RunUp, EndsWhereTheTorquesMeetAndLeavesTheWindowConsistent) {
  const TRunUpCase& C = GetParam();
  TForm1 Form;
  if (C.RotorResistance != kSettings[0].Rated) Form.SettingBars[0]->Scrolled(C.RotorResistance);
  if (C.Load) Form.LoadChange(C.Load);
  const int Ticks = RunUpToTheEnd(Form);
  EXPECT_EQ(Form.State().FRunUp.State, C.End);
  EXPECT_EQ(Form.State().FRunUp.Tick, Ticks);
  const float Slip =
      static_cast<float>(C.Slip ? *C.Slip : Form.State().FCrossings.Stable[0]);
  EXPECT_EQ(Form.State().FSlip, Slip);
  EXPECT_TRUE(RunUpText(Form.State().FRunUp.State, Form.State().FSlip).starts_with(C.Text)) << RunUpText(Form.State().FRunUp.State, Form.State().FSlip);

  // The window as a slip change to that slip leaves it: slider at the nearest position, the
  // button ready, the clock off, the views those of the slip.
  EXPECT_EQ(Form.TrackBar1->Position(), static_cast<int>(std::nearbyint(-Slip * 100.0L)));
  EXPECT_TRUE(Form.StartRotation->Enabled());
  EXPECT_FALSE(Form.Timer1->Enabled());
  EXPECT_FALSE(TimeControlsOf(Form).CanPause);
  const TPixels Section = Shown(*Form.Image1);
  const TPixels Phasor = Shown(*Form.Image2);
  const TPixels Power = Shown(*Form.PowerFlowImage);
  TForm1 Still;
  if (C.RotorResistance != kSettings[0].Rated) Still.SettingBars[0]->Scrolled(C.RotorResistance);
  TForm1Access::State(Still).FSlip = Slip;
  Still.SettingBars[1]->Scrolled(kSettings[0].Rated);  // redraws every view at the kept slip
  EXPECT_EQ(Section, Shown(*Still.Image1));
  EXPECT_EQ(Phasor, Shown(*Still.Image2));
  EXPECT_EQ(Power, Shown(*Still.PowerFlowImage));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunUp,
    testing::Values(
        // Unloaded, the rated machine runs up to synchronous speed in about 2 s of 10 ms ticks.
        TRunUpCase{"Unloaded", 100, std::nullopt, TRunUpState::Settled, 0.0, "settled at s = 0.000"},
        TRunUpCase{"FanLoad", 100, TLoad{100, TLoadKind::Fan}, TRunUpState::Settled, {},
                   "settled at s = 0.102, 2695 rpm"},
        // At rated rotor resistance the starting torque is 0.385 Tb: half the breakdown torque
        // cannot be started, though the machine would carry it once running.
        TRunUpCase{"AboveTheStartingTorque", 100, TLoad{50, TLoadKind::Constant},
                   TRunUpState::Stalled, 1.0, "stalled at standstill"},
        // Five times the resistance starts it (0.77 Tb at standstill).
        TRunUpCase{"StartedWithMoreResistance", 500, TLoad{50, TLoadKind::Constant},
                   TRunUpState::Settled, {}, "settled at s = 0.26"},
        // A driving load makes it a generator, or drives it past the generator's breakdown.
        TRunUpCase{"Generator", 100, TLoad{-60, TLoadKind::Constant}, TRunUpState::Settled, {},
                   "settled at s = \u22120.0"},
        TRunUpCase{"RunsAway", 100, TLoad{-120, TLoadKind::Constant}, TRunUpState::RanAway, -1.0,
                   "ran away"}),
    [](const testing::TestParamInfo<TRunUpCase>& Info) { return std::string(Info.param.Name); });

TEST(RunUp, UnloadedLastsAboutTwoSecondsAndTheDotClimbsTheCurve) {
  TForm1 Form;
  Form.RunUpClick();
  EXPECT_EQ(Form.State().FSlip, 1.0f);
  EXPECT_EQ(Form.TrackBar1->Position(), -100);
  EXPECT_FALSE(Form.StartRotation->Enabled());
  float Last = Form.State().FSlip;
  int Ticks = 0;
  while (Form.State().FRunUp.State == TRunUpState::Running) {
    Form.Timer1Timer();
    ++Ticks;
    EXPECT_LT(Form.State().FSlip, Last) << "tick " << Ticks << ": the speed only rises";
    Last = Form.State().FSlip;
  }
  EXPECT_GE(Ticks, 150);
  EXPECT_LE(Ticks, 250);
}

TEST(RunUp, SliderMoveAndSettingChangeStopIt) {
  for (const bool BySetting : {false, true}) {
    SCOPED_TRACE(BySetting ? "setting" : "slider");
    TForm1 Form;
    Form.RunUpClick();
    for (int I = 0; I < 20; ++I) Form.Timer1Timer();
    if (BySetting)
      Form.SettingBars[1]->Scrolled(80);
    else
      Form.TrackBar1->Scrolled(-20);
    EXPECT_EQ(Form.State().FRunUp.State, TRunUpState::None);
    EXPECT_EQ(RunUpText(Form.State().FRunUp.State, Form.State().FSlip), "");
    EXPECT_FALSE(Form.Timer1->Enabled());
    EXPECT_TRUE(Form.StartRotation->Enabled());
    const float Slip = Form.State().FSlip;
    Form.Timer1Timer();  // a late tick of the stopped clock changes nothing of the run-up
    EXPECT_EQ(Form.State().FSlip, Slip);
  }
}

TEST(RunUp, PausesLikeTheRotationButCannotBeStepped) {
  TForm1 Form;
  Form.RunUpClick();
  for (int I = 0; I < 10; ++I) Form.Timer1Timer();
  Form.PauseClick();
  const TTimeControls Paused = TimeControlsOf(Form);
  EXPECT_TRUE(Paused.Paused);
  EXPECT_FALSE(Paused.CanStepForward);
  EXPECT_FALSE(Paused.CanStepBack);
  const float Slip = Form.State().FSlip;
  Form.StepForwardClick();
  EXPECT_EQ(Form.State().FSlip, Slip);
  EXPECT_EQ(Form.State().FRunUp.Tick, 10);
  Form.PauseClick();
  EXPECT_TRUE(Form.Timer1->Enabled());
  Form.Timer1Timer();
  EXPECT_EQ(Form.State().FRunUp.Tick, 11);
  EXPECT_LT(Form.State().FSlip, Slip);
}

TEST(RunUp, TheRotorMarkTurnsAtTheRisingSpeed) {
  TForm1 Form;
  Form.RunUpClick();
  long double Before = Form.State().FRunUp.RotorAngle;
  long double LastStep = 0;
  for (int I = 0; I < 50; ++I) {
    Form.Timer1Timer();
    const long double Step = Form.State().FRunUp.RotorAngle - Before;
    EXPECT_GT(Step, LastStep);
    LastStep = Step;
    Before = Form.State().FRunUp.RotorAngle;
  }
}

TEST(RunUpStep, IsStableAtTheStiffestSettingAndFollowsTheTorques) {
  // At the smallest breakdown slip, under the largest fan load, a disturbance of the settled
  // speed decays step by step without overshooting: the stiffest case the run-up meets.
  const float Sk = 0.05f;
  const TLoad Fan{kMaxLoad, TLoadKind::Fan};
  EXPECT_EQ(RunUpStep(Sk, 1, std::nullopt, 1), 1);
  const TLoadCrossings Crossings = CrossingsOf(Sk, 1, Fan);
  ASSERT_FALSE(Crossings.Stable.empty());
  const long double Settled = 1 - static_cast<long double>(Crossings.Stable[0]);
  for (const long double Disturbance : {0.01L, -0.01L}) {
    long double Speed = Settled + Disturbance;
    for (int I = 0; I < 100; ++I) {
      const long double Next = RunUpStep(Sk, 1, Fan, Speed);
      EXPECT_LT(std::fabs(Next - Settled), std::fabs(Speed - Settled));
      EXPECT_GT((Next - Settled) * Disturbance, 0) << "step " << I;
      Speed = Next;
    }
  }
  // From standstill a load above the machine's torque decelerates, one below it accelerates.
  EXPECT_LT(RunUpStep(0.2f, 1, TLoad{50, TLoadKind::Constant}, 0), 0);
  EXPECT_GT(RunUpStep(0.2f, 1, TLoad{30, TLoadKind::Constant}, 0), 0);
}

// --- The load in the window ---

TEST(Load, OffIsTheWindowWithoutOneAndOnDrawsOnlyTheChart) {
  TForm1 Plain;
  MoveSlider(Plain, -20);
  TForm1 Form;
  MoveSlider(Form, -20);
  const TPixels Section = Shown(*Form.Image1);
  Form.LoadChange(TLoad{60, TLoadKind::Fan});
  EXPECT_EQ(Shown(*Form.Image1), Section);
  EXPECT_NE(Shown(*Form.Image3), Shown(*Plain.Image3));
  EXPECT_EQ(Form.State().FSlip, Plain.State().FSlip);
  Form.LoadChange(std::nullopt);
  EXPECT_TRUE(Form.State().FCrossings.Stable.empty() && Form.State().FCrossings.Unstable.empty());
  for (TImage* Image : {Form.Image1.get(), Form.Image2.get(), Form.Image3.get(), Form.PowerFlowImage.get()})
    EXPECT_EQ(Shown(*Image), Shown(*(Image == Form.Image1.get()   ? Plain.Image1
                                           : Image == Form.Image2.get() ? Plain.Image2
                                           : Image == Form.Image3.get() ? Plain.Image3
                                                                        : Plain.PowerFlowImage)));
  EXPECT_EQ(LoadText(LoadStatusOf(Form)), "");
}

TEST(Load, CrossingsAreMarkedFilledWhenStableAndOpenWhenNot) {
  TForm1 Form;
  Form.LoadChange(TLoad{50, TLoadKind::Constant});
  ASSERT_EQ(Form.State().FCrossings.Stable.size(), 1u);
  ASSERT_EQ(Form.State().FCrossings.Unstable.size(), 1u);
  const TBitmap& Chart = Form.Image3->Picture();
  const auto Centre = [&](double S) {
    const int X = Form.State().FChartX0 - static_cast<int>(std::nearbyint(S * 50));
    const int Y =
        Form.State().FChartY0 - static_cast<int>(std::nearbyint(
                            MachineTorque(Form.State().FBreakdownSlip, Form.TorqueFactor(), S) * 48));
    return Chart.Pixels()[static_cast<std::size_t>(Y * Chart.Width() + X)] & 0xFFFFFF;
  };
  EXPECT_EQ(Centre(Form.State().FCrossings.Stable[0]), Form.State().FColorLoad);
  EXPECT_EQ(Centre(Form.State().FCrossings.Unstable[0]), clWhite);
  // The constant load's line: the load's colour on its row, across the chart.
  const int Row = Form.State().FChartY0 - 24;
  int Coloured = 0;
  for (int X = 0; X < Chart.Width(); ++X)
    Coloured += (Chart.Pixels()[static_cast<std::size_t>(Row * Chart.Width() + X)] & 0xFFFFFF) ==
                Form.State().FColorLoad;
  EXPECT_GT(Coloured, 100);
}

// With stator resistance the chart draws the air-gap power's curve at the scale that keeps the
// generator's breakdown within the axis's height, shrinking step by step, marks both breakdowns (open diamonds) and the load's crossings on that curve; "Go to the load
// point" and the run-up reach its stable crossing.
TEST(Load, WithStatorResistanceTheChartTheLoadPointAndTheRunUpFollowTheNewCurve) {
  TForm1 Form;
  EXPECT_EQ(Form.ChartTorqueScale(), 48);
  int Last = 48;
  for (int R1 = 5; R1 <= 200; R1 += 5) {
    Form.SettingBars[2]->Scrolled(R1);
    const int Scale = Form.ChartTorqueScale();
    EXPECT_LE(Scale, Last) << R1;
    EXPECT_GE(Scale, Last - 3) << R1 << ": no jump";
    EXPECT_LE(-BreakdownOf(Form.TorqueCurve()).Generator.Torque * Scale + 3, 49) << R1;
    Last = Scale;
  }
  EXPECT_EQ(Last, 31);
  // Below the starting torque, 0.287 at R1 = 0.08, so that the run-up can start it.
  Form.LoadChange(TLoad{25, TLoadKind::Constant});
  const TTorqueCurve Curve = Form.TorqueCurve();
  ASSERT_EQ(Form.State().FCrossings.Stable.size(), 1u);
  ASSERT_EQ(Form.State().FCrossings.Unstable.size(), 1u);
  const double Stable = Form.State().FCrossings.Stable[0];
  EXPECT_NEAR(static_cast<double>(TorqueAt(Curve, Stable)), 0.25, 1e-12);
  const TBitmap& Chart = Form.Image3->Picture();
  const auto Pixel = [&](double S, long double Torque, int DX) {
    const int X = Form.State().FChartX0 - static_cast<int>(std::nearbyint(S * 50)) + DX;
    const int Y = Form.State().FChartY0 - static_cast<int>(std::nearbyint(Torque * 31));
    return Chart.Pixels()[static_cast<std::size_t>(Y * Chart.Width() + X)] & 0xFFFFFF;
  };
  EXPECT_EQ(Pixel(Stable, 0.25L, 0), Form.State().FColorLoad);
  const TBreakdown Breakdown = BreakdownOf(Curve);
  for (const TBreakdownPoint& P : {Breakdown.Motor, Breakdown.Generator}) {
    EXPECT_EQ(Pixel(P.Slip, P.Torque, 0), clWhite) << P.Slip;
    EXPECT_EQ(Pixel(P.Slip, P.Torque, 3), clBlack) << P.Slip;
  }
  // The generator's breakdown torque is the larger, and in the picture.
  EXPECT_LT(Breakdown.Generator.Torque, -1.4);
  Form.GoToLoadPointClick();
  EXPECT_EQ(Form.TrackBar1->Position(), static_cast<int>(std::nearbyint(-Stable * 100)));
  RunUpToTheEnd(Form);
  EXPECT_EQ(Form.State().FRunUp.State, TRunUpState::Settled);
  EXPECT_EQ(Form.State().FSlip, static_cast<float>(Stable));
}

TEST(Load, GoToTheLoadPointMovesTheSliderAsAUserWould) {
  TForm1 Form;
  Form.LoadChange(TLoad{50, TLoadKind::Constant});
  // s = sk L / (Q + sqrt(Q^2 - L^2)) = 0.2 * 50 / (100 + 86.6) = 0.0536.
  ASSERT_TRUE(Form.LoadPoint().has_value());
  EXPECT_NEAR(*Form.LoadPoint(), 0.05359, 1e-5);
  Form.GoToLoadPointClick();
  EXPECT_EQ(Form.TrackBar1->Position(), -5);
  EXPECT_EQ(Form.State().FSlip, SlipFromPosition(-5));
  EXPECT_TRUE(Form.StartRotation->Enabled());
  EXPECT_EQ(LoadText(LoadStatusOf(Form)),
            "runs at s = 0.054, 2839 rpm, but cannot start: the load exceeds the starting torque");
  // Above the breakdown torque there is no load point, and the control does nothing.
  Form.LoadChange(TLoad{110, TLoadKind::Constant});
  EXPECT_FALSE(Form.LoadPoint().has_value());
  Form.GoToLoadPointClick();
  EXPECT_EQ(Form.TrackBar1->Position(), -5);
  EXPECT_EQ(LoadText(LoadStatusOf(Form)), "stalls: the load exceeds the breakdown torque at this voltage");
}

TEST(Load, FollowsTheSettingsAndIsKeptWithinItsRange) {
  TForm1 Form;
  Form.LoadChange(TLoad{500, TLoadKind::Constant});
  EXPECT_EQ(Form.State().FLoad->Torque, kMaxLoad);
  Form.LoadChange(TLoad{90, TLoadKind::Constant});
  EXPECT_EQ(Form.State().FCrossings.Stable.size(), 1u);
  // At 58 % voltage the breakdown torque is a third: 90 % of the rated one is too much.
  Form.SettingBars[1]->Scrolled(58);
  EXPECT_TRUE(Form.State().FCrossings.Stable.empty());
  EXPECT_EQ(Form.State().FLoad->Torque, 90);
}

}  // namespace
}  // namespace ferrodyn
