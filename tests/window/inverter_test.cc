// The window on an inverter: what the state's numbers are off the rated frequency and under V/f,
// against an independent double-precision computation of the circuit; the chart's speed axis;
// the field's and the rotor's turning; and "Rated machine" putting the supply back.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "machine/power.h"
#include "tests/support/userinput.h"
#include "window/facts.h"
#include "window/ferrodyna.h"
#include "window/powerflow.h"

namespace ferrodyn {
namespace {

struct TSupplyCase {
  const char* Name;
  int Rotor, Voltage, Stator, Frequency, Control, Boost, Position;
};

// The machine with these settings at this slider position, moved there as a user would.
void Open(TForm1& Form, const TSupplyCase& C) {
  const int Values[] = {C.Rotor, C.Voltage, C.Stator, C.Frequency, C.Control, C.Boost};
  for (std::size_t I = 0; I < std::size(Values); ++I) Form.SettingBars[I]->Scrolled(Values[I]);
  MoveSlider(Form, C.Position);
}

// The circuit in double precision, from the settings alone: X_h = 2 phi, X2 = 0.2 phi,
// R2' = 0.0004 R, R1 = 0.0004 r, U = 0.02 V min(1, b + (1 - b) phi) under V/f.
struct TCircuit {
  double Phi, U, R1, R2, Xh, X2;
  explicit TCircuit(const TSupplyCase& C)
      : Phi(C.Frequency / 100.0),
        U(0.02 * C.Voltage *
          (C.Control == kVoltsPerHertz
               ? std::min(1.0, C.Boost / 100.0 + (1 - C.Boost / 100.0) * Phi)
               : 1.0)),
        R1(0.0004 * C.Stator),
        R2(0.0004 * C.Rotor),
        Xh(2 * Phi),
        X2(0.2 * Phi) {}
  std::complex<double> Rotor(double S) const { return {R2 / S, X2}; }
  std::complex<double> StatorCurrent(double S) const {
    const std::complex<double> Zh{0, Xh};
    return U / (R1 + Zh * Rotor(S) / (Zh + Rotor(S)));
  }
  std::complex<double> RotorCurrent(double S) const {
    return -(U - R1 * StatorCurrent(S)) / Rotor(S);
  }
  // The air-gap power over the rated one (10) and over the synchronous speed phi.
  double Torque(double S) const { return std::norm(RotorCurrent(S)) * R2 / S / 10 / Phi; }
  // The motor's breakdown slip: R2 sqrt((R1^2 + Xh^2) / (Xh^2 X2^2 + R1^2 (Xh + X2)^2)).
  double BreakdownSlip() const {
    return R2 *
           std::sqrt((R1 * R1 + Xh * Xh) / (Xh * Xh * X2 * X2 + R1 * R1 * (Xh + X2) * (Xh + X2)));
  }
};

class SupplyState : public testing::TestWithParam<TSupplyCase> {};

TEST_P(SupplyState, EveryNumberIsTheCircuits) {
  const TSupplyCase& C = GetParam();
  TForm1 Form;
  Open(Form, C);
  const TCircuit Circuit(C);
  const double S = Form.State().FSlip;
  const auto ExpectNear = [](double Actual, double Expected, const char* What) {
    EXPECT_NEAR(Actual, Expected, 1e-6 * std::max(1.0, std::fabs(Expected))) << What;
  };
  const std::complex<double> I1 = Circuit.StatorCurrent(S);
  const std::complex<double> I2 = Circuit.RotorCurrent(S);
  ExpectNear(static_cast<double>(Form.State().FStatorCurrent.Re.Value()), I1.real(), "I1 re");
  ExpectNear(static_cast<double>(Form.State().FStatorCurrent.Im.Value()), I1.imag(), "I1 im");
  ExpectNear(static_cast<double>(Form.State().FRotorCurrent.Re.Value()), I2.real(), "I2 re");
  ExpectNear(static_cast<double>(Form.State().FRotorCurrent.Im.Value()), I2.imag(), "I2 im");
  const TReadouts R = ReadoutsOf(Form);
  ExpectNear(R.Speed, 1 - S, "speed");
  ExpectNear(R.Rpm, 3000 * Circuit.Phi * (1 - S), "rpm");
  ExpectNear(R.Torque, Circuit.Torque(S), "torque");
  ExpectNear(R.StatorCurrent, std::abs(I1), "|I1|");
  ExpectNear(R.RotorCurrent, std::abs(I2), "|I2|");
  const TPowerFlow Flow = PowerFlowOf(Form);
  const double Input = (Circuit.U * std::conj(I1)).real();
  const double AirGap = Input - Circuit.R1 * std::norm(I1);
  ExpectNear(Flow.Input, Input, "input");
  ExpectNear(Flow.AirGap, AirGap, "air gap");
  ExpectNear(Flow.Mechanical, (1 - S) * AirGap, "mechanical");
  const TBreakdown B = BreakdownOf(Form.TorqueCurve());
  const double Sb = std::min(2.0, Circuit.BreakdownSlip());
  ExpectNear(B.Motor.Slip, Sb, "breakdown slip");
  ExpectNear(B.Motor.Torque, Circuit.Torque(Sb), "breakdown torque");
  const TSettingValues V = SettingValuesOf(Form);
  ExpectNear(V.Hertz, 50 * Circuit.Phi, "frequency");
  ExpectNear(V.SupplyVoltage, Circuit.U, "supply voltage");
  // The chart's dot on the speed axis: x = 100 + 50 (1 - s) phi.
  EXPECT_EQ(Form.ChartDot().X, 100 + static_cast<int>(std::nearbyint(50 * (1 - S) * Circuit.Phi)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SupplyState,
    testing::Values(TSupplyCase{"HalfFrequencyFixed", 100, 100, 0, 50, 0, 0, -5},
                    TSupplyCase{"HalfFrequencyVf", 100, 100, 0, 50, 1, 0, -5},
                    TSupplyCase{"QuarterFrequencyVfBoostStator", 200, 80, 60, 25, 1, 15, -40},
                    TSupplyCase{"FieldWeakening", 100, 100, 0, 150, 1, 0, -10},
                    TSupplyCase{"DoubleFrequencyStatorGenerator", 50, 58, 100, 200, 0, 0, 30},
                    TSupplyCase{"FiveHertzStatorBraking", 100, 100, 100, 10, 1, 5, -150}),
    [](const testing::TestParamInfo<TSupplyCase>& Info) { return std::string(Info.param.Name); });

// The field turns phi times as fast a tick, the rotor at (1 - s) phi, and seen from the rotor
// the field slides past at the slip's share of that.
TEST(Inverter, TheFieldAndTheRotorTurnWithTheFrequency) {
  TForm1 Form;
  Form.SettingBars[3]->Scrolled(50);
  MoveSlider(Form, -20);
  const long double Pi = 3.14159265358979323846264338327950288L;
  const long double S = Form.State().FSlip;  // the single nearest 0.2
  for (const std::int64_t N : {1, 45, 90, 1000}) {
    SCOPED_TRACE(N);
    EXPECT_FLOAT_EQ(Form.FieldAngle(N), static_cast<float>(0.5L * N * Pi / 90));
    EXPECT_NEAR(static_cast<double>(Form.RotorAngle(N)),
                static_cast<double>((1 - S) * 0.5L * N * Pi / 90), 1e-12);
    EXPECT_NEAR(Form.RotorViewAngle(N), static_cast<double>(S * 0.5L * N * Pi / 90), 1e-4);
  }
}

// "Rated machine" puts the frequency, the control and the boost back with the rest, and the
// window is then the rated machine's, picture for picture.
TEST(Inverter, RatedMachinePutsTheSupplyBack) {
  TForm1 Form;
  MoveSlider(Form, -20);
  TForm1 Rated;
  MoveSlider(Rated, -20);
  Rated.RatedMachineClick();
  Form.SettingBars[3]->Scrolled(150);
  Form.SettingBars[4]->Scrolled(kVoltsPerHertz);
  Form.SettingBars[5]->Scrolled(12);
  Form.RatedMachineClick();
  EXPECT_EQ(Form.State().FSettings, TMachineSettings{});
  EXPECT_TRUE(Shown(*Form.Image1) == Shown(*Rated.Image1));
  EXPECT_TRUE(Shown(*Form.Image2) == Shown(*Rated.Image2));
  EXPECT_TRUE(Shown(*Form.Image3) == Shown(*Rated.Image3));
}

}  // namespace
}  // namespace ferrodyn
