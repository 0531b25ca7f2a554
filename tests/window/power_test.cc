// The power flow against values worked out by hand from the machine's circuit (I2 = -U / (R2'/s
// + j X2), I1 = U / (j Xh) - I2, U = 2, Xh = 2, X2 = 0.2, R2' = 0.04 at the rated machine, so
// P1 = Re(U conj(I1)) = 20 / (s/0.2 + 0.2/s)), and its balance at every slider position.
#include "window/powerflow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "model/operatingpoint.h"
#include "window/ferrodyna.h"
#include "window/facts.h"

namespace ferrodyn {
namespace {

struct TPowerCase {
  const char* Name;
  int RotorResistance, Voltage;  // percent
  std::optional<int> Position;   // none: right after start-up
  double Input, RotorLoss, Mechanical;
  std::optional<double> Efficiency;
};

void PrintTo(const TPowerCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class PowerTable : public testing::TestWithParam<TPowerCase> {};

TEST_P(PowerTable, HandWorked) {
  const TPowerCase& C = GetParam();
  TForm1 Form;
  if (C.RotorResistance != 100) Form.SettingBars[0]->Scrolled(C.RotorResistance);
  if (C.Voltage != 100) Form.SettingBars[1]->Scrolled(C.Voltage);
  if (C.Position) Form.TrackBar1->Scrolled(*C.Position);
  const TPowerFlow P = PowerFlowOf(Form);
  // The machine's constants are singles (X2 = 0.2f, sk = 0.2f): round numbers to about 1e-7.
  const double Tolerance = 1e-6 * std::max(1.0, std::fabs(C.Input));
  EXPECT_NEAR(P.Input, C.Input, Tolerance);
  EXPECT_EQ(P.AirGap, P.Input);
  EXPECT_NEAR(P.RotorLoss, C.RotorLoss, Tolerance);
  EXPECT_NEAR(P.Mechanical, C.Mechanical, Tolerance);
  ASSERT_EQ(P.Efficiency.has_value(), C.Efficiency.has_value());
  if (C.Efficiency) {
    EXPECT_NEAR(*P.Efficiency, *C.Efficiency, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PowerTable,
    testing::Values(
        // s = 0 exactly: I1 = -j, all reactive; nothing is converted.
        TPowerCase{"StartUp", 100, 100, std::nullopt, 0, 0, 0, std::nullopt},
        // s = 0.2: I1 = 5 - 6j, P1 = 10; a fifth of it heats the rotor.
        TPowerCase{"Motor", 100, 100, -20, 10, 2, 8, 0.8},
        // s = -0.2: I1 = -5 - 6j, P1 = -10; the shaft gives 12, the rotor takes 2.
        TPowerCase{"Generator", 100, 100, 20, -10, 2, -12, 10.0 / 12},
        // s = 1: I1 = 1.9231 - 10.6154j, P1 = 40 / 10.4: all of it heat.
        TPowerCase{"Standstill", 100, 100, -100, 40 / 10.4, 40 / 10.4, 0, std::nullopt},
        // s = 2: I1 = 0.9901 - 10.9010j, P1 = 20 / 10.1; supply and shaft both heat the rotor.
        TPowerCase{"Brake", 100, 100, -200, 20 / 10.1, 40 / 10.1, -20 / 10.1, std::nullopt},
        // The slider at 0, s = 0.00001: P1 = 20 / (0.00005 + 20000), efficiency 1 - s.
        TPowerCase{"NearlySynchronous", 100, 100, 0, 20 / 20000.00005, 0.00001 * 20 / 20000.00005,
                   0.99999 * 20 / 20000.00005, 0.99999},
        // sk = 0.4, U = 1 at s = 0.4, the breakdown: P1 = U^2 / (2 X2) = 2.5.
        TPowerCase{"HalfVoltageAtItsBreakdown", 200, 50, -40, 2.5, 1, 1.5, 0.6},
        // sk = 1, U = 2 at s = -1: P1 = 20 / (-1 - 1) = -10, the shaft gives 20.
        TPowerCase{"LargestShaftPower", 500, 100, 100, -10, 10, -20, 0.5}),
    [](const testing::TestParamInfo<TPowerCase>& Info) { return std::string(Info.param.Name); });

// At every slider position and a few settings: P1 = P_Cu2 + P_mech, the air-gap power is the
// input, the rotor loss is never negative, the efficiency is 1 - s as a motor and 1 / (1 - s) as
// a generator, and the torque relative to the rated breakdown torque is the air-gap power over
// its value there. That last is exact in the circuit, where P_airgap(rated breakdown) =
// U^2 / (2 X2) = 10; but the window's X2 is the single 0.2f, which makes it 10 (1 - 1.49e-8),
// and P1 comes through the 6-byte currents (1e-12), so the two agree to 1.5e-8.
TEST(PowerFlow, BalanceAndTorqueAtEveryPosition) {
  struct Setting {
    int RotorResistance, Voltage;
  };
  for (const Setting Set :
       {Setting{100, 100}, Setting{25, 100}, Setting{1000, 58}, Setting{370, 10}}) {
    TForm1 Form;
    Form.SettingBars[0]->Scrolled(Set.RotorResistance);
    Form.SettingBars[1]->Scrolled(Set.Voltage);
    for (int Position = -200; Position <= 100; ++Position) {
      Form.TrackBar1->Scrolled(Position);
      const std::string Name = "R " + std::to_string(Set.RotorResistance) + ", V " +
                               std::to_string(Set.Voltage) + ", position " +
                               std::to_string(Position);
      const TPowerFlow P = PowerFlowOf(Form);
      const double S = Form.State().FSlip;
      const double Largest =
          std::max({std::fabs(P.Input), std::fabs(P.RotorLoss), std::fabs(P.Mechanical)});
      EXPECT_NEAR(P.RotorLoss + P.Mechanical, P.Input, 1e-15 * Largest) << Name;
      EXPECT_EQ(P.AirGap, P.Input) << Name;
      EXPECT_GE(P.RotorLoss, 0) << Name;
      if (S > 0 && S < 1) {
        ASSERT_TRUE(P.Efficiency) << Name;
        EXPECT_NEAR(*P.Efficiency, 1 - S, 1e-15) << Name;
      } else if (S < 0) {
        ASSERT_TRUE(P.Efficiency) << Name;
        EXPECT_NEAR(*P.Efficiency, 1 / (1 - S), 1e-15) << Name;
      } else {
        EXPECT_FALSE(P.Efficiency) << Name;
      }
      const double Torque = ReadoutsOf(Form).Torque;
      EXPECT_NEAR(P.AirGap / kRatedBreakdownAirGap, Torque, 2e-8 * std::fabs(Torque)) << Name;
    }
  }
}

// With stator resistance R1 (percent of R2' = 0.04: 50 is 0.02, 100 is 0.04, 200 is 0.08) the
// stator's copper loss R1 |I1|^2 comes off before the air gap, and the rest divides as before.
// Worked from the circuit's currents (model/operatingpoint_test.cc); at R1 = 0.08, s = -0.2:
// I1 = -3.66972 - 8.60092j, P1 = 2 Re I1 = -7.33945, P_Cu1 = 0.08 |I1|^2 = 6.99541, so the air
// gap carries -14.33486, of which the rotor heats by 0.2 of it and the shaft gives 1.2 of it.
struct TStatorPowerCase {
  const char* Name;
  int StatorResistance, RotorResistance, Voltage, Position;  // percent, and the slider
  double Input, StatorLoss, AirGap, RotorLoss, Mechanical;
  std::optional<double> Efficiency;
};

void PrintTo(const TStatorPowerCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class StatorPowerTable : public testing::TestWithParam<TStatorPowerCase> {};

TEST_P(StatorPowerTable, HandWorked) {
  const TStatorPowerCase& C = GetParam();
  TForm1 Form;
  Form.SettingBars[2]->Scrolled(C.StatorResistance);
  if (C.RotorResistance != 100) Form.SettingBars[0]->Scrolled(C.RotorResistance);
  if (C.Voltage != 100) Form.SettingBars[1]->Scrolled(C.Voltage);
  Form.TrackBar1->Scrolled(C.Position);
  const TPowerFlow P = PowerFlowOf(Form);
  EXPECT_NEAR(P.Input, C.Input, 1e-6);
  EXPECT_NEAR(P.StatorLoss, C.StatorLoss, 1e-6);
  EXPECT_NEAR(P.AirGap, C.AirGap, 1e-6);
  EXPECT_NEAR(P.RotorLoss, C.RotorLoss, 1e-6);
  EXPECT_NEAR(P.Mechanical, C.Mechanical, 1e-6);
  ASSERT_EQ(P.Efficiency.has_value(), C.Efficiency.has_value());
  if (C.Efficiency) {
    EXPECT_NEAR(*P.Efficiency, *C.Efficiency, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatorPowerTable,
    testing::Values(
        TStatorPowerCase{"Motor", 50, 100, 100, -20, 10.1437483, 1.1029744, 9.0407739, 1.8081548,
                         7.2326191, 7.2326191 / 10.1437483},
        TStatorPowerCase{"LightMotor", 100, 100, 100, -5, 4.5821987, 0.2937582, 4.2884405,
                         0.2144220, 4.0740185, 4.0740185 / 4.5821987},
        // Standstill: nothing reaches the shaft.
        TStatorPowerCase{"Standstill", 100, 100, 100, -100, 7.5671679, 4.1437296, 3.4234382,
                         3.4234382, 0, std::nullopt},
        TStatorPowerCase{"Generator", 200, 100, 100, 20, -7.3394495, 6.9954128, -14.3348624,
                         2.8669725, -17.2018349, 7.3394495 / 17.2018349},
        // Braking: supply and shaft both heat the machine.
        TStatorPowerCase{"Brake", 200, 100, 100, -200, 9.0999177, 7.5418194, 1.5580984, 3.1161967,
                         -1.5580984, std::nullopt},
        TStatorPowerCase{"FastGenerator", 50, 100, 100, 100, -1.5603140, 2.3918491, -3.9521630,
                         3.9521630, -7.9043260, 1.5603140 / 7.9043260},
        // sk = 0.4, U = 1 (a quarter of every power at U = 2), R1 = 0.04, s = 0.4.
        TStatorPowerCase{"HalfVoltage", 100, 200, 50, -40, 2.5400196, 0.4982032, 2.0418164,
                         0.8167266, 1.2250898, 1.2250898 / 2.5400196}),
    [](const testing::TestParamInfo<TStatorPowerCase>& Info) {
      return std::string(Info.param.Name);
    });

// Just below synchronous speed a machine with stator resistance is driven, but the shaft's power
// does not cover the stator's loss: it still draws power from the supply, and has no efficiency.
// At R1 = 0.08, s = -0.0002: P_airgap is about -0.02, P_Cu1 about 0.08.
TEST(PowerFlow, ADrivenMachineThatStillDrawsItsLossesHasNoEfficiency) {
  TMachineConstants M;
  M.Voltage = TComplex{Real48(2.0L), Real48(0.0L)};
  M.MagnetizingReactance = 2;
  M.LeakageReactance = 0.2f;
  M.BreakdownSlip = 0.2f;
  M.StatorResistance = 0.08f;
  const float S = -0.0002f;
  const TOperatingPoint Point = ComputeOperatingPoint(M, Real48(S));
  const TPowerFlow P = PowerFlowAt(M.Voltage, Point.StatorCurrent, S, M.StatorResistance);
  EXPECT_GT(P.Input, 0);
  EXPECT_LT(P.Mechanical, 0);
  EXPECT_FALSE(P.Efficiency);
}

// At every slider position with stator resistance: P1 = P_Cu1 + P_Cu2 + P_mech, both losses are
// heat, and the torque is the air-gap power over the rated breakdown air-gap power (10), the
// readout's closed form against the currents' power to the 6-byte currents' precision.
TEST(PowerFlow, WithStatorResistanceBalanceAndTorqueAtEveryPosition) {
  struct Setting {
    int StatorResistance, RotorResistance, Voltage;
  };
  for (const Setting Set : {Setting{5, 100, 100}, Setting{100, 100, 100}, Setting{200, 1000, 58},
                            Setting{135, 25, 10}}) {
    TForm1 Form;
    Form.SettingBars[2]->Scrolled(Set.StatorResistance);
    Form.SettingBars[0]->Scrolled(Set.RotorResistance);
    Form.SettingBars[1]->Scrolled(Set.Voltage);
    for (int Position = -200; Position <= 100; ++Position) {
      Form.TrackBar1->Scrolled(Position);
      const std::string Name = "R1 " + std::to_string(Set.StatorResistance) + ", R " +
                               std::to_string(Set.RotorResistance) + ", V " +
                               std::to_string(Set.Voltage) + ", position " +
                               std::to_string(Position);
      const TPowerFlow P = PowerFlowOf(Form);
      const double Largest = std::max({std::fabs(P.Input), std::fabs(P.StatorLoss),
                                       std::fabs(P.RotorLoss), std::fabs(P.Mechanical)});
      EXPECT_NEAR(P.StatorLoss + P.RotorLoss + P.Mechanical, P.Input, 1e-15 * Largest) << Name;
      EXPECT_GT(P.StatorLoss, 0) << Name;
      EXPECT_GE(P.RotorLoss, 0) << Name;
      const double Torque = ReadoutsOf(Form).Torque;
      // The air gap's power is the input less the stator's loss: near synchronous speed the
      // two nearly cancel, and the currents' 1e-12 grows with the loss.
      EXPECT_NEAR(P.AirGap / kRatedBreakdownAirGap, Torque,
                  1e-9 * std::fabs(Torque) + 1e-11 * P.StatorLoss)
          << Name;
    }
  }
}

// The model's own currents give the same flow as the window's state.
TEST(PowerFlow, OfTheWindowIsAtItsState) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-37);
  const TPowerFlow A = PowerFlowOf(Form);
  const TPowerFlow B = PowerFlowAt(Form.State().FVoltage, Form.State().FStatorCurrent, Form.State().FSlip);
  EXPECT_EQ(A.Input, B.Input);
  EXPECT_EQ(A.RotorLoss, B.RotorLoss);
  EXPECT_EQ(A.Mechanical, B.Mechanical);
  EXPECT_EQ(A.Efficiency, B.Efficiency);
}

}  // namespace
}  // namespace ferrodyn
