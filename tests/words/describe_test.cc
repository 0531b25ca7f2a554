// The window in words, as a screen reader speaks it: the slip slider's value, the settings'
// values and the views' descriptions at positions that cover every mode, the breakdown point and
// both branches, against the machine's circuit worked by hand (I2 = -U / (R2'/s + 0.2j),
// I1 = -I2 - jU/2, T/Tb = 2 q / (s/sb + sb/s)); and the time controls' state as the user works
// them.
#include "words/describe.h"

#include "window/facts.h"

#include <gtest/gtest.h>

#include <optional>

#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

struct TDescribeCase {
  const char* Name;
  std::optional<int> Position;   // none: right after start-up
  int RotorResistance, Voltage;  // percent
  std::string SlipText;
  std::array<std::string, 3> Views;
};

void PrintTo(const TDescribeCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class Describe : public testing::TestWithParam<TDescribeCase> {};

TEST_P(Describe, SlipValueAndViews) {
  const TDescribeCase& C = GetParam();
  TForm1 Form;
  if (C.RotorResistance != 100) Form.SettingBars[0]->Scrolled(C.RotorResistance);
  if (C.Voltage != 100) Form.SettingBars[1]->Scrolled(C.Voltage);
  if (C.Position) Form.TrackBar1->Scrolled(*C.Position);
  EXPECT_EQ(SlipValueText(ReadoutsOf(Form)), C.SlipText);
  EXPECT_EQ(ViewDescriptions(ViewFactsOf(Form)), C.Views);
}

const std::string kStill = ". Still: Start Rotation sets it turning";
const std::string kCurrents = "stator and rotor currents flow; ";

INSTANTIATE_TEST_SUITE_P(
    Table, Describe,
    testing::Values(
        // s = 0: I1 = -j, 90 degrees behind U = 2.
        TDescribeCase{"StartUp",
                      std::nullopt,
                      100,
                      100,
                      "slip 0.00, synchronous, 3000 rpm",
                      {"only the stator's magnetising current flows: at synchronous speed the "
                       "rotor carries no current" +
                           kStill,
                       "the stator current I1, 1.00, lags the voltage U1 by 90\u00B0: only the "
                       "magnetising current, no rotor current",
                       "operating point at synchronous speed, where the torque is zero"}},
        // s = 0.1: I2 = -4 + 2j, I1 = 4 - 3j (|I1| 5, cos 0.8, 36.9 degrees), T/Tb = 0.8.
        TDescribeCase{"Motor",
                      -10,
                      100,
                      100,
                      "slip 0.10, motor, 2700 rpm",
                      {kCurrents +
                           "as a motor the rotor turns slower than the field, at 90 % "
                           "of its speed" +
                           kStill,
                       "the stator current I1, 5.00, lags the voltage U1 by 37\u00B0, power "
                       "factor 0.80; the rotor current I2 is 4.47; the machine draws active "
                       "power from the supply",
                       "operating point at torque 0.80 of breakdown, on the stable branch"}},
        // s = sb = 0.2: I2 = -5 + 5j, I1 = 5 - 6j (|I1| 7.81, cos 0.640, 50.2 degrees).
        TDescribeCase{"Breakdown",
                      -20,
                      100,
                      100,
                      "slip 0.20, motor, 2400 rpm",
                      {kCurrents +
                           "as a motor the rotor turns slower than the field, at 80 % "
                           "of its speed" +
                           kStill,
                       "the stator current I1, 7.81, lags the voltage U1 by 50\u00B0, power "
                       "factor 0.64; the rotor current I2 is 7.07; the machine draws active "
                       "power from the supply",
                       "operating point at the breakdown torque, on the stable branch"}},
        // s = 1: I2 = -1.923 + 9.615j, I1 = 1.923 - 10.615j; T/Tb = 2 / 5.2.
        TDescribeCase{"Standstill",
                      -100,
                      100,
                      100,
                      "slip 1.00, standstill, 0 rpm",
                      {kCurrents + "the rotor stands still while the field turns" + kStill,
                       "the stator current I1, 10.79, lags the voltage U1 by 80\u00B0, power "
                       "factor 0.18; the rotor current I2 is 9.81; the machine draws active "
                       "power from the supply",
                       "operating point at standstill, the starting torque 0.38 of breakdown, "
                       "beyond the breakdown, on the unstable branch"}},
        // s = 1.5: T/Tb = 2 / (7.5 + 0.133) = 0.262.
        TDescribeCase{"Brake",
                      -150,
                      100,
                      100,
                      "slip 1.50, brake, \u22121500 rpm",
                      {kCurrents +
                           "as a brake the rotor is driven backwards, against the "
                           "field" +
                           kStill,
                       "the stator current I1, 10.90, lags the voltage U1 by 83\u00B0, power "
                       "factor 0.12; the rotor current I2 is 9.91; the machine draws active "
                       "power from the supply",
                       "operating point at torque 0.26 of breakdown, as a brake, beyond the "
                       "breakdown, on the unstable branch"}},
        // s = -0.5: I2 = 3.448 + 8.621j, I1 = -3.448 - 9.621j (110 degrees behind U),
        // T/Tb = 2 / (-2.5 - 0.4) = -0.690.
        TDescribeCase{"Generator",
                      50,
                      100,
                      100,
                      "slip \u22120.50, generator, 4500 rpm",
                      {kCurrents +
                           "as a generator the rotor is driven ahead of the field, at "
                           "150 % of its speed" +
                           kStill,
                       "the stator current I1, 10.22, lags the voltage U1 by 110\u00B0, power "
                       "factor \u22120.34; the rotor current I2 is 9.28; the machine feeds "
                       "active power back to the supply",
                       "operating point at torque \u22120.69 of breakdown, as a generator, "
                       "beyond the breakdown, on the unstable branch"}},
        // Twice the rotor resistance: sb = 0.4, so s = 0.2 is on the stable branch at
        // T/Tb = 2 / (0.5 + 2); I2 = -2 / (0.4 + 0.2j) = -4 + 2j as at s = 0.1 before.
        TDescribeCase{"DoubleRotorResistance",
                      -20,
                      200,
                      100,
                      "slip 0.20, motor, 2400 rpm",
                      {kCurrents +
                           "as a motor the rotor turns slower than the field, at 80 % "
                           "of its speed" +
                           kStill,
                       "the stator current I1, 5.00, lags the voltage U1 by 37\u00B0, power "
                       "factor 0.80; the rotor current I2 is 4.47; the machine draws active "
                       "power from the supply",
                       "operating point at torque 0.80 of breakdown, on the stable branch"}},
        // 58 % voltage: U = 1.16, the currents 0.58 times, I1 = 2.9 - 3.48j; the breakdown
        // slip stays.
        TDescribeCase{"StarConnected",
                      -20,
                      100,
                      58,
                      "slip 0.20, motor, 2400 rpm",
                      {kCurrents +
                           "as a motor the rotor turns slower than the field, at 80 % "
                           "of its speed" +
                           kStill,
                       "the stator current I1, 4.53, lags the voltage U1 by 50\u00B0, power "
                       "factor 0.64; the rotor current I2 is 4.10; the machine draws active "
                       "power from the supply",
                       "operating point at the breakdown torque, on the stable branch"}}));

// A load adds its line to the chart's description, and where the machine carries it: a constant
// half of the breakdown torque crosses 2 / (s/0.2 + 0.2/s) at s = 0.2 (2 - sqrt 3) = 0.0536
// (stable) and 0.746 (unstable); more than the breakdown torque, nowhere.
TEST(Describe, TheLoadInTheChart) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  const std::string AtBreakdown = "operating point at the breakdown torque, on the stable branch";
  Form.LoadChange(TLoad{50, TLoadKind::Constant});
  EXPECT_EQ(ViewDescriptions(ViewFactsOf(Form))[2],
            AtBreakdown + "; a constant load of 0.50 of breakdown, which the machine carries at "
                          "slip 0.05");
  Form.LoadChange(TLoad{110, TLoadKind::Constant});
  EXPECT_EQ(ViewDescriptions(ViewFactsOf(Form))[2],
            AtBreakdown + "; a constant load of 1.10 of breakdown, which the machine cannot carry: "
                          "the curves meet at no stable point");
  Form.LoadChange(std::nullopt);
  EXPECT_EQ(ViewDescriptions(ViewFactsOf(Form))[2], AtBreakdown);
}

TEST(Describe, SettingValues) {
  TForm1 Form;
  EXPECT_EQ(SettingValueText(SettingValuesOf(Form), kSettings[0]), "100 % of rated, R2\u2032 0.040, breakdown at slip 0.20");
  EXPECT_EQ(SettingValueText(SettingValuesOf(Form), kSettings[1]), "100 % of rated, U 2.00, breakdown torque 1.00 of rated");
  Form.SettingBars[0]->Scrolled(200);
  Form.SettingBars[1]->Scrolled(58);
  EXPECT_EQ(SettingValueText(SettingValuesOf(Form), kSettings[0]), "200 % of rated, R2\u2032 0.080, breakdown at slip 0.40");
  // (1.16 / 2)^2 = 0.3364
  EXPECT_EQ(SettingValueText(SettingValuesOf(Form), kSettings[1]), "58 % of rated, U 1.16, breakdown torque 0.34 of rated");
  EXPECT_EQ(SettingValueText(SettingValuesOf(Form), kSettings[2]),
            "0 % of the rated rotor resistance, R1 0.000");
  // R1 = 0.0004 r.
  Form.SettingBars[2]->Scrolled(135);
  EXPECT_EQ(SettingValueText(SettingValuesOf(Form), kSettings[2]),
            "135 % of the rated rotor resistance, R1 0.054");
}

// The poles' value and text give their number and the synchronous speed, and the cross-section's
// words name the poles where there are more than two.
TEST(Describe, ThePoles) {
  TForm1 Form;
  const TSetting& Poles = *FindSetting("poles");
  EXPECT_EQ(SettingValueText(SettingValuesOf(Form), Poles), "2 poles, synchronous speed 3000 rpm");
  EXPECT_EQ(ViewDescriptions(ViewFactsOf(Form))[0].find("poles"), std::string::npos);
  Form.SettingBar(*FindSetting("frequency")).Scrolled(50);
  Form.SettingBar(Poles).Scrolled(6);
  EXPECT_EQ(SettingValueText(SettingValuesOf(Form), Poles), "6 poles, synchronous speed 500 rpm");
  EXPECT_EQ(SettingText(Poles, SettingValuesOf(Form)), "2p = 6, n<sub>s</sub> = 500 rpm");
  EXPECT_EQ(ViewDescriptions(ViewFactsOf(Form))[0].rfind(
                "6 poles, 3 north and 3 south, the field lines closing round each; the field turns "
                "at 500 rpm. ",
                0),
            0u);
}

// The readouts as sentences carry the same numbers as the panel's texts.
TEST(Describe, SpokenReadouts) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-10);
  EXPECT_EQ(SpokenReadouts(ReadoutsOf(Form)),
            (std::array<std::string, 7>{"slip 0.100", "speed 0.900 of synchronous, 2700 rpm",
                                        "motor", "torque 0.800 of breakdown", "stator current 5.00",
                                        "rotor current 4.47", "power factor 0.800"}));
}

// The time controls' state and the cross-section's description follow the animation: started,
// paused, stepped, seen from the rotor, slowed; a slip change stops it.
TEST(Describe, FollowTheAnimation) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  const auto Section = [&] { return ViewDescriptions(ViewFactsOf(Form))[0]; };
  const std::string Currents = kCurrents +
                               "as a motor the rotor turns slower than the field, at 80 % of its "
                               "speed";
  EXPECT_EQ(TimeText(TimeStateOf(Form)), "not turning; Start Rotation sets it going");
  EXPECT_EQ(Section(), Currents + kStill);
  Form.StartRotation->Click();
  EXPECT_EQ(TimeText(TimeStateOf(Form)), "turning at full speed");
  EXPECT_EQ(Section(), Currents + ". Turning");
  for (int I = 0; I < 3; ++I) Form.Timer1->Tick();
  Form.PauseClick();
  EXPECT_EQ(TimeText(TimeStateOf(Form)), "paused at tick 2, full speed");
  EXPECT_EQ(Section(), Currents + ". Paused");
  Form.StepBackClick();
  Form.SpeedChange(1);
  Form.ViewChange(TAnimationView::Rotor);
  EXPECT_EQ(TimeText(TimeStateOf(Form)), "paused at tick 1, half speed, seen from the rotor");
  EXPECT_EQ(Section(), Currents +
                           ". Paused, seen from the rotor: the rotor mark stands still "
                           "and the field slides past it");
  Form.TrackBar1->Scrolled(-10);
  EXPECT_EQ(TimeText(TimeStateOf(Form)), "not turning; Start Rotation sets it going, seen from the rotor");
}

}  // namespace
}  // namespace ferrodyn
