// The machine's settings, rotor resistance and voltage: what they set, what the views then
// show, and that the window holds the same whichever order the user moves the controls in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "model/operatingpoint.h"
#include "tests/support/userinput.h"
#include "window/ferrodyna.h"
#include "window/facts.h"

namespace ferrodyn {
namespace {

// As a user moves each control: the position, then its event.
void SetRotorResistance(TForm1& Form, int Percent) {
  Form.SettingBars[0]->Scrolled(Percent);
}
void SetVoltage(TForm1& Form, int Percent) {
  Form.SettingBars[1]->Scrolled(Percent);
}

// Everything a shell or the exporter reads of the window's state and pictures.
void ExpectSameWindow(TForm1& A, TForm1& B, const char* Name) {
  EXPECT_EQ(A.State().FSlip, B.State().FSlip) << Name;
  EXPECT_EQ(A.State().FBreakdownSlip, B.State().FBreakdownSlip) << Name;
  EXPECT_EQ(A.State().FVoltage.Re.Value(), B.State().FVoltage.Re.Value()) << Name;
  EXPECT_EQ(A.State().FStatorCurrent.Re.Value(), B.State().FStatorCurrent.Re.Value()) << Name;
  EXPECT_EQ(A.State().FStatorCurrent.Im.Value(), B.State().FStatorCurrent.Im.Value()) << Name;
  EXPECT_EQ(A.State().FRotorCurrent.Re.Value(), B.State().FRotorCurrent.Re.Value()) << Name;
  EXPECT_EQ(A.State().FRotorCurrent.Im.Value(), B.State().FRotorCurrent.Im.Value()) << Name;
  EXPECT_EQ(A.State().FStatorVector.X, B.State().FStatorVector.X) << Name;
  EXPECT_EQ(A.State().FStatorVector.Y, B.State().FStatorVector.Y) << Name;
  EXPECT_EQ(A.State().FRotorVector.X, B.State().FRotorVector.X) << Name;
  EXPECT_EQ(A.State().FRotorVector.Y, B.State().FRotorVector.Y) << Name;
  EXPECT_EQ(A.State().FLines.Count, B.State().FLines.Count) << Name;
  EXPECT_EQ(A.ChartDot(), B.ChartDot()) << Name;
  EXPECT_EQ(A.State().FSettings.RotorResistance, B.State().FSettings.RotorResistance) << Name;
  EXPECT_EQ(A.State().FSettings.Voltage, B.State().FSettings.Voltage) << Name;
  EXPECT_TRUE(Shown(*A.Image1) == Shown(*B.Image1)) << Name << ": cross-section";
  EXPECT_TRUE(Shown(*A.Image2) == Shown(*B.Image2)) << Name << ": phasor diagram";
  EXPECT_TRUE(Shown(*A.Image3) == Shown(*B.Image3)) << Name << ": torque chart";
}

TEST(Settings, RatedSettingsAreTheMachinesConstantsExactly) {
  TForm1 Form;
  EXPECT_EQ(Form.State().FSettings.RotorResistance, 100);
  EXPECT_EQ(Form.State().FSettings.Voltage, 100);
  EXPECT_EQ(Form.State().FBreakdownSlip, 0.2f);
  EXPECT_EQ(Form.State().FVoltage.Re.Value(), 2.0L);
  EXPECT_EQ(Form.State().FVoltage.Im.Value(), 0.0L);
  EXPECT_EQ(Form.TorqueFactor(), 1.0L);
}

// Hand-worked: sk = 0.002 R, U = 0.02 V, R2' = sk X2 with X2 = 0.2, Xh = 2;
// I2 = -U / (R2'/s + j X2), I1 = U / (j Xh) - I2; torque T/Tb = (U/2)^2 * 2 / (s/sk + sk/s);
// the chart's dot at (150 - 50 s, 50 - 48 T/Tb), rounded. The machine's constants are singles
// (X2 = 0.2f, s = 0.2f), so the currents agree with these round numbers to single precision.
TEST(Settings, HandWorkedOperatingPoints) {
  struct Case {
    int R, V, Position;
    float Sk;
    double U;
    int DotX, DotY;
  };
  const Case Cases[] = {
      {200, 100, -20, 0.4f, 2.0, 140, 12},    // T = 0.8: the breakdown has moved to s = 0.4
      {200, 100, -40, 0.4f, 2.0, 130, 2},     // at the new breakdown slip: T = 1
      {100, 50, -20, 0.2f, 1.0, 140, 38},     // half the voltage: a quarter of the torque
      {500, 100, -100, 1.0f, 2.0, 100, 2},    // breakdown at standstill
      {1000, 58, -100, 2.0f, 1.16, 100, 37},  // T = 0.3364 * 0.8
      {1000, 58, 50, 2.0f, 1.16, 175, 58},    // generator: T = -0.3364 * 2 / (0.25 + 4)
  };
  for (const Case& C : Cases) {
    TForm1 Form;
    SetRotorResistance(Form, C.R);
    SetVoltage(Form, C.V);
    MoveSlider(Form, C.Position);
    const std::string Name = "R " + std::to_string(C.R) + ", V " + std::to_string(C.V) +
                             ", position " + std::to_string(C.Position);
    EXPECT_EQ(Form.State().FBreakdownSlip, C.Sk) << Name;
    EXPECT_NEAR(static_cast<double>(Form.State().FVoltage.Re.Value()), C.U, 1e-11) << Name;

    const double S = -C.Position / 100.0;
    const std::complex<double> U(C.U, 0);
    const std::complex<double> I2 = -U / std::complex<double>(C.Sk * 0.2 / S, 0.2);
    const std::complex<double> I1 = U / std::complex<double>(0, 2) - I2;
    EXPECT_NEAR(static_cast<double>(Form.State().FRotorCurrent.Re.Value()), I2.real(), 1e-6) << Name;
    EXPECT_NEAR(static_cast<double>(Form.State().FRotorCurrent.Im.Value()), I2.imag(), 1e-6) << Name;
    EXPECT_NEAR(static_cast<double>(Form.State().FStatorCurrent.Re.Value()), I1.real(), 1e-6) << Name;
    EXPECT_NEAR(static_cast<double>(Form.State().FStatorCurrent.Im.Value()), I1.imag(), 1e-6) << Name;

    EXPECT_EQ(Form.ChartDot(), (TPoint{C.DotX, C.DotY})) << Name;
    const TReadouts R = ReadoutsOf(Form);
    const double Torque = C.U * C.U / 4 * 2 / (S / C.Sk + C.Sk / S);
    EXPECT_NEAR(R.Torque, Torque, 1e-6) << Name;
    EXPECT_NEAR(R.StatorCurrent, std::abs(I1), 1e-6) << Name;
    EXPECT_NEAR(R.RotorCurrent, std::abs(I2), 1e-6) << Name;
  }
}

// At 58 % voltage the breakdown point reads about a third of the rated breakdown torque.
TEST(Settings, TorqueReadoutStaysRelativeToTheRatedBreakdownTorque) {
  TForm1 Form;
  SetVoltage(Form, 58);
  MoveSlider(Form, -20);
  EXPECT_NEAR(ReadoutsOf(Form).Torque, 0.3364, 1e-6);
  EXPECT_EQ(ReadoutTexts(ReadoutsOf(Form))[3], "T/T<sub>b</sub> = 0.336");
}

TEST(Settings, TheOrderOfChangesDoesNotMatter) {
  struct Case {
    TMachineSettings Settings;
    int Position;
  };
  const Case Cases[] = {{{200, 100, 0}, -20},
                        {{500, 58, 80}, -100},
                        {{25, 10, 200}, 60},
                        {{100, 100, 0, 50, kVoltsPerHertz, 10}, -20},
                        {{300, 70, 0, 150}, -5},
                        {{100, 100, 60, 25, kVoltsPerHertz, 0}, -40}};
  for (const Case& C : Cases) {
    // A step of the moves: a setting's slider (by its row), or, last, the slip slider.
    const auto Move = [&C](TForm1& Form, std::size_t Step) {
      if (Step == kSettingCount)
        MoveSlider(Form, C.Position);
      else
        Form.SettingBars[Step]->Scrolled(ValueOf(C.Settings, kSettings[Step]));
    };
    // The moves: each setting the case changes from the rated machine's (on the rated supply,
    // the rotor resistance, the voltage and the stator resistance always), then the slip slider;
    // every order of them.
    std::vector<std::size_t> Order;
    for (std::size_t Step = 0; Step < kSettingCount; ++Step)
      if ((Step < 3 && OnRatedSupply(C.Settings)) ||
          ValueOf(C.Settings, kSettings[Step]) != kSettings[Step].Rated)
        Order.push_back(Step);
    Order.push_back(kSettingCount);
    TForm1 SettingsFirst;
    for (const std::size_t Step : Order) Move(SettingsFirst, Step);
    // Every other order of the same moves.
    while (std::next_permutation(Order.begin(), Order.end())) {
      TForm1 Other;
      for (const std::size_t Step : Order) Move(Other, Step);
      std::string Name = "order";
      for (const std::size_t Step : Order) Name += " " + std::to_string(Step);
      ExpectSameWindow(SettingsFirst, Other, Name.c_str());
    }
    // Through other values on the way.
    TForm1 Wandering;
    for (const TSetting& Setting : kSettings) Wandering.SettingBar(Setting).Scrolled(Setting.Max);
    MoveSlider(Wandering, 10);
    for (std::size_t Step = 0; Step <= kSettingCount; ++Step) Move(Wandering, Step);
    if (Wandering.State().FSettings != SettingsFirst.State().FSettings)
      ADD_FAILURE() << "wandering: the settings differ";
    ExpectSameWindow(SettingsFirst, Wandering, "wandering");
  }
}

// Before the slider has moved, a setting gives what start-up with it gives: slip exactly 0,
// the dot at synchronous speed, no rotor phasor; and back at the rated values, start-up itself.
TEST(Settings, BeforeTheSliderMovesTheWindowIsAsAtStartUp) {
  TForm1 Rated;
  TForm1 Form;
  SetVoltage(Form, 50);
  EXPECT_EQ(Form.State().FSlip, 0);
  EXPECT_EQ(Form.ChartDot(), (TPoint{150, 50}));
  EXPECT_EQ(Form.State().FRotorCurrent.Re.Value(), 0);
  EXPECT_EQ(Form.State().FRotorCurrent.Im.Value(), 0);
  EXPECT_EQ(Form.State().FStatorCurrent.Im.Value(), -0.5L);  // U / (j Xh) with U = 1
  EXPECT_FALSE(Shown(*Form.Image2) == Shown(*Rated.Image2));
  Form.RatedMachine->Click();
  ExpectSameWindow(Form, Rated, "back at the rated machine");
}

TEST(Settings, AChangeStopsTheAnimationAndTheRatedButtonRestoresTheMachine) {
  TForm1 Reference;
  MoveSlider(Reference, -20);

  TForm1 Form;
  MoveSlider(Form, -20);
  Form.StartRotation->Click();
  Form.Timer1->Tick();
  Form.SpeedChange(3);
  Form.PauseClick();
  SetRotorResistance(Form, 300);
  EXPECT_FALSE(Form.Timer1->Enabled());
  EXPECT_TRUE(Form.StartRotation->Enabled());
  EXPECT_EQ(Form.State().FFrameCounter, 1);  // kept, as a slip change keeps it
  // The time controls back at their start, as after a slip change.
  EXPECT_FALSE(Form.State().FPaused);
  EXPECT_EQ(Form.State().FSpeed, 0);
  EXPECT_EQ(Form.Timer1->Interval(), 10);
  SetVoltage(Form, 80);
  Form.RatedMachine->Click();
  EXPECT_EQ(Form.SettingBars[0]->Position(), 100);
  EXPECT_EQ(Form.SettingBars[1]->Position(), 100);
  ExpectSameWindow(Form, Reference, "rated again");
}

// The stator current keeps its circle whatever the rotor resistance: the locus is drawn from
// other slips to the same pixels.
TEST(Settings, RotorResistanceKeepsTheStatorCurrentCircle) {
  TForm1 Rated;
  TForm1 Form;
  SetRotorResistance(Form, 200);
  const TPixels A = Shown(*Rated.Image2);
  const TPixels B = Shown(*Form.Image2);
  int Differing = 0;
  for (std::size_t I = 0; I < A.size(); ++I) Differing += A[I] != B[I];
  // Only where the locus's polyline cuts its chords differently.
  EXPECT_LT(Differing, 200);
}

TEST(Settings, TextsBesideTheControls) {
  struct Case {
    int R, V;
    const char* RotorResistance;
    const char* Voltage;
  };
  const Case Cases[] = {
      {100, 100, "R<sub>2</sub>\u2032 = 0.040 (100 %)", "U = 2.00 (100 %)"},
      {200, 58, "R<sub>2</sub>\u2032 = 0.080 (200 %)", "U = 1.16 (58 %)"},
      {25, 10, "R<sub>2</sub>\u2032 = 0.010 (25 %)", "U = 0.20 (10 %)"},
      {1000, 99, "R<sub>2</sub>\u2032 = 0.400 (1000 %)", "U = 1.98 (99 %)"},
  };
  for (const Case& C : Cases) {
    TForm1 Form;
    SetRotorResistance(Form, C.R);
    SetVoltage(Form, C.V);
    const TSettingValues Values = SettingValuesOf(Form);
    EXPECT_EQ(SettingText(kSettings[0], Values), C.RotorResistance);
    EXPECT_EQ(SettingText(kSettings[1], Values), C.Voltage);
  }
}

// The circle diagram is drawn into the phasor diagram alone, over the locus and under the
// phasors, and goes without a trace; it follows the slider, the settings and a run-up.
TEST(Settings, TheCircleDiagramChangesThePhasorDiagramAlone) {
  TForm1 Plain;
  TForm1 Circle;
  for (TForm1* Form : {&Plain, &Circle}) {
    Form->SettingBars[2]->Scrolled(100);
    Form->TrackBar1->Scrolled(-30);
  }
  Circle.CircleDiagramChange(true);
  EXPECT_TRUE(Shown(*Plain.Image1) == Shown(*Circle.Image1));
  EXPECT_FALSE(Shown(*Plain.Image2) == Shown(*Circle.Image2));
  EXPECT_TRUE(Shown(*Plain.Image3) == Shown(*Circle.Image3));
  // The segment's colour and both lines' are in the picture.
  const TPixels Pixels = Shown(*Circle.Image2);
  for (const TColor Color :
       {TForm1::kPowerLineColor, TForm1::kTorqueLineColor, TForm1::kSegmentColor})
    EXPECT_NE(std::count(Pixels.begin(), Pixels.end(), Color), 0) << Color;
  // Moved, changed and run up with it shown, then hidden: as if it never was.
  for (TForm1* Form : {&Plain, &Circle}) {
    Form->TrackBar1->Scrolled(40);
    Form->SettingBars[1]->Scrolled(58);
    Form->LoadChange(TLoad{30, TLoadKind::Constant});
    Form->RunUpClick();
    for (int I = 0; I < 40; ++I) Form->Timer1Timer();
  }
  EXPECT_FALSE(Shown(*Plain.Image2) == Shown(*Circle.Image2));
  Circle.CircleDiagramChange(false);
  ExpectSameWindow(Plain, Circle, "hidden again");
}

// The lines drawn in Color, in order, each as its two vertices, from the first Skip on.
std::vector<TSceneVertex> LinesIn(const TScene& Scene, TColor Color, std::size_t Skip = 0) {
  std::vector<TSceneVertex> Vertices;
  for (const TShape& Shape : Scene.Shapes) {
    if (Shape.Kind != TShapeKind::Line || Shape.Pen.Color != Color) continue;
    if (Skip > 0) {
      --Skip;
      continue;
    }
    for (const TSceneVertex& V : Scene.VerticesOf(Shape)) Vertices.push_back(V);
  }
  return Vertices;
}

// A pinned machine's curve and locus are that machine's, drawn in the pins' colour under the
// present machine's; the pins stay through slip and setting changes and a run-up; a fourth is
// not kept; cleared, the window is as if none had been.
TEST(Settings, PinnedMachinesAreDrawnAsTheirOwnCurvesAndStay) {
  TForm1 Pinned;  // the machine at 200 % rotor resistance, at -20
  Pinned.SettingBars[0]->Scrolled(200);
  Pinned.TrackBar1->Scrolled(-20);
  Pinned.PinClick();
  ASSERT_EQ(Pinned.State().FPins, (std::vector<TPin>{{{200, 100, 0}, -20}}));
  TForm1 Own;
  Own.SettingBars[0]->Scrolled(200);
  Own.TrackBar1->Scrolled(-20);
  // Back at the rated machine, the pin's lines are the other machine's own, vertex for vertex:
  // its torque curve after the chart's two axes, and its locus.
  Pinned.RatedMachine->Click();
  const auto Curve = LinesIn(Own.SceneOf(TPictureView::Chart), clBlack, 2);
  ASSERT_EQ(Curve.size(), 2u * 151);
  EXPECT_EQ(LinesIn(Pinned.SceneOf(TPictureView::Chart), TForm1::kPinColor), Curve);
  EXPECT_EQ(LinesIn(Pinned.SceneOf(TPictureView::Phasor), TForm1::kPinColor),
            LinesIn(Own.SceneOf(TPictureView::Phasor), clBlack));
  const TPixels Chart = Shown(*Pinned.Image3);
  EXPECT_GT(std::count(Chart.begin(), Chart.end(), TForm1::kPinColor), 50);

  // Through a slip change, a setting's change and a run-up, and up to three.
  Pinned.TrackBar1->Scrolled(40);
  Pinned.SettingBars[2]->Scrolled(50);
  Pinned.PinClick();
  Pinned.LoadChange(TLoad{40, TLoadKind::Fan});
  Pinned.RunUpClick();
  for (int I = 0; I < 30; ++I) Pinned.Timer1Timer();
  Pinned.PinClick();
  Pinned.PinClick();
  ASSERT_EQ(Pinned.State().FPins.size(), 3u);
  EXPECT_EQ(Pinned.State().FPins[1], (TPin{{100, 100, 50}, 40}));
  EXPECT_EQ(Pinned.ChartTorqueScale(), 41) << "the stator resistance's scale, for all of them";

  Pinned.ClearPinsClick();
  Pinned.LoadChange(std::nullopt);
  TForm1 Plain;
  Plain.SettingBars[2]->Scrolled(50);
  Plain.TrackBar1->Scrolled(Pinned.TrackBar1->Position());
  Pinned.TrackBar1->Scrolled(Pinned.TrackBar1->Position());
  ExpectSameWindow(Pinned, Plain, "pins cleared");
}

}  // namespace
}  // namespace ferrodyn
