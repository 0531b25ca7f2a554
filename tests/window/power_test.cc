// The power flow against values worked out by hand from the machine's circuit (I2 = -U / (R2'/s
// + j X2), I1 = U / (j Xh) - I2, U = 2, Xh = 2, X2 = 0.2, R2' = 0.04 at the rated machine, so
// P1 = Re(U conj(I1)) = 20 / (s/0.2 + 0.2/s)), and its balance at every slider position.
#include "window/power.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "window/ferrodyna.h"
#include "window/readouts.h"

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
  if (C.RotorResistance != 100) Form.TrackBar2->Scrolled(C.RotorResistance);
  if (C.Voltage != 100) Form.TrackBar3->Scrolled(C.Voltage);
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
    Form.TrackBar2->Scrolled(Set.RotorResistance);
    Form.TrackBar3->Scrolled(Set.Voltage);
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
