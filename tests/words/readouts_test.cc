// The operating point in numbers at positions that cover every mode, both signs of the torque,
// the breakdown point and start-up, against values worked out by hand from the machine's circuit:
// I2 = -U / (0.04/s + 0.2j), I1 = -I2 - j, U = 2.
#include <gtest/gtest.h>

#include <optional>

#include "window/facts.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

struct TReadoutCase {
  const char* Name;
  std::optional<int> Position;  // none: right after start-up
  TMachineMode Mode;
  double Speed, Rpm, Torque, Stator, Rotor, PowerFactor;
  std::array<std::string, 7> Texts;
};

void PrintTo(const TReadoutCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class Readouts : public testing::TestWithParam<TReadoutCase> {};

TEST_P(Readouts, NumbersAndTexts) {
  const TReadoutCase& C = GetParam();
  TForm1 Form;
  if (C.Position) {
    Form.TrackBar1->SetPosition(*C.Position);
    Form.TrackBar1Change();
  }
  const TReadouts R = ReadoutsOf(Form);
  EXPECT_EQ(R.Slip, static_cast<double>(Form.State().FSlip));
  EXPECT_EQ(R.Mode, C.Mode);
  EXPECT_NEAR(R.Speed, C.Speed, 1e-6);
  EXPECT_NEAR(R.Rpm, C.Rpm, 1e-3);
  EXPECT_NEAR(R.Torque, C.Torque, 1e-5);
  EXPECT_NEAR(R.StatorCurrent, C.Stator, 1e-4);
  EXPECT_NEAR(R.RotorCurrent, C.Rotor, 1e-4);
  EXPECT_NEAR(R.PowerFactor, C.PowerFactor, 1e-4);
  EXPECT_EQ(ReadoutTexts(R), C.Texts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Readouts,
    testing::Values(
        // s = 0 exactly: only the magnetising current -j flows.
        TReadoutCase{"StartUp",
                     std::nullopt,
                     TMachineMode::Synchronous,
                     1,
                     3000,
                     0,
                     1,
                     0,
                     0,
                     {"s = 0.000", "n/n<sub>s</sub> = 1.000 \u00B7 3000 rpm", "synchronous",
                      "T/T<sub>b</sub> = 0.000", "|I<sub>1</sub>| = 1.00", "|I<sub>2</sub>| = 0.00",
                      "cos \u03C6<sub>1</sub> = 0.000"}},
        // s = 0.2, the breakdown slip: I2 = -5 + 5j, I1 = 5 - 6j, T = Tb.
        TReadoutCase{"Breakdown",
                     -20,
                     TMachineMode::Motor,
                     0.8,
                     2400,
                     1,
                     7.8102,
                     7.0711,
                     0.6402,
                     {"s = 0.200", "n/n<sub>s</sub> = 0.800 \u00B7 2400 rpm", "motor",
                      "T/T<sub>b</sub> = 1.000", "|I<sub>1</sub>| = 7.81", "|I<sub>2</sub>| = 7.07",
                      "cos \u03C6<sub>1</sub> = 0.640"}},
        // s = -0.2: I2 = 5 + 5j, I1 = -5 - 6j; the torque and the power factor turn negative.
        TReadoutCase{"Generator",
                     20,
                     TMachineMode::Generator,
                     1.2,
                     3600,
                     -1,
                     7.8102,
                     7.0711,
                     -0.6402,
                     {"s = \u22120.200", "n/n<sub>s</sub> = 1.200 \u00B7 3600 rpm", "generator",
                      "T/T<sub>b</sub> = \u22121.000", "|I<sub>1</sub>| = 7.81",
                      "|I<sub>2</sub>| = 7.07", "cos \u03C6<sub>1</sub> = \u22120.640"}},
        // s = 1: I2 = -2 / (0.04 + 0.2j) = -1.9231 + 9.6154j, I1 = 1.9231 - 10.6154j,
        // T = 2 / (5 + 0.2).
        TReadoutCase{"Standstill",
                     -100,
                     TMachineMode::Standstill,
                     0,
                     0,
                     0.384615,
                     10.7882,
                     9.8058,
                     0.178256,
                     {"s = 1.000", "n/n<sub>s</sub> = 0.000 \u00B7 0 rpm", "standstill",
                      "T/T<sub>b</sub> = 0.385", "|I<sub>1</sub>| = 10.79",
                      "|I<sub>2</sub>| = 9.81", "cos \u03C6<sub>1</sub> = 0.178"}},
        // s = 2: Z2 = 0.02 + 0.2j, I2 = -0.9901 + 9.9010j, I1 = 0.9901 - 10.9010j,
        // T = 2 / (10 + 0.1).
        TReadoutCase{"Brake",
                     -200,
                     TMachineMode::Brake,
                     -1,
                     -3000,
                     0.198020,
                     10.9459,
                     9.9504,
                     0.090455,
                     {"s = 2.000", "n/n<sub>s</sub> = \u22121.000 \u00B7 \u22123000 rpm", "brake",
                      "T/T<sub>b</sub> = 0.198", "|I<sub>1</sub>| = 10.95",
                      "|I<sub>2</sub>| = 9.95", "cos \u03C6<sub>1</sub> = 0.090"}},
        // The slider back at 0: s = 0.00001, a motor just below synchronous speed; the tiny
        // values keep their first digits. Z2 = 4000 + 0.2j: I2 = -0.0005, I1 = 0.0005 - j.
        TReadoutCase{"NearlySynchronous",
                     0,
                     TMachineMode::Motor,
                     0.99999,
                     2999.97,
                     0.0001,
                     1.0000001,
                     0.0005,
                     0.0005,
                     {"s = 0.000010", "n/n<sub>s</sub> = 1.000 \u00B7 3000 rpm", "motor",
                      "T/T<sub>b</sub> = 0.00010", "|I<sub>1</sub>| = 1.00",
                      "|I<sub>2</sub>| = 0.00050", "cos \u03C6<sub>1</sub> = 0.00050"}}),
    [](const testing::TestParamInfo<TReadoutCase>& Info) { return std::string(Info.param.Name); });

TEST(Legend, NamesTheColoursOfThePictures) {
  TForm1 Form;
  const auto Entries = Legend(Form);
  EXPECT_EQ(Entries[0].Color, Form.State().FColorStatorCurrent);
  EXPECT_EQ(Entries[1].Color, Form.State().FColorRotorCurrent);
  EXPECT_EQ(Entries[2].Color, TForm1::kVoltageColor);
  EXPECT_EQ(Entries[3].Color, TForm1::kDotColor);
  EXPECT_EQ(Entries[3].Text, "operating point");
}

// A pin's legend names its poles with more than two, or where they are not the present machine's.
TEST(PinLegendText, NamesThePolesWhereTheyAreNotThePresentOnes) {
  const struct {
    int Pinned, Present;
    const char* Text;
  } Cases[] = {
      {2, 2, "pinned: R<sub>2</sub>\u2032 100 %, U 100 %"},
      {2, 4, "pinned: R<sub>2</sub>\u2032 100 %, U 100 %, 2 poles"},
      {4, 4, "pinned: R<sub>2</sub>\u2032 100 %, U 100 %, 4 poles"},
      {6, 2, "pinned: R<sub>2</sub>\u2032 100 %, U 100 %, 6 poles"},
  };
  for (const auto& Case : Cases) {
    TMachineSettings Settings, Present;
    Settings.Poles = Case.Pinned;
    Present.Poles = Case.Present;
    EXPECT_EQ(PinLegendText(Settings, Present), Case.Text) << Case.Pinned << Case.Present;
  }
}

// The load's torque beside its control: hundredths of the breakdown torque and the percent,
// with real minus signs for a driving load.
TEST(LoadSettingText, TorqueAsFractionAndPercent) {
  const struct {
    int Torque;
    const char* Text;
  } Cases[] = {
      {50, "T<sub>L</sub> = 0.50 T<sub>b</sub> (50 %)"},
      {0, "T<sub>L</sub> = 0.00 T<sub>b</sub> (0 %)"},
      {1, "T<sub>L</sub> = 0.01 T<sub>b</sub> (1 %)"},
      {120, "T<sub>L</sub> = 1.20 T<sub>b</sub> (120 %)"},
      {-5, "T<sub>L</sub> = \u22120.05 T<sub>b</sub> (\u22125 %)"},
      {-120, "T<sub>L</sub> = \u22121.20 T<sub>b</sub> (\u2212120 %)"},
  };
  for (const auto& Case : Cases) EXPECT_EQ(LoadSettingText(Case.Torque), Case.Text) << Case.Torque;
}

}  // namespace
}  // namespace ferrodyn
