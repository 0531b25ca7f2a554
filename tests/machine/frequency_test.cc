// The machine on an inverter: the constants, the currents, the torque, the synchronous speed and
// the supply voltage at a frequency F (phi = F/100) under a fixed voltage and under V/f with its
// boost, against hand-worked operating points; the breakdown torque under V/f and in field
// weakening; a fan's crossing, which follows the speed; and the rated frequency left bit for bit
// as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "machine/load.h"
#include "machine/runup.h"
#include "machine/settings.h"
#include "machine/torque.h"
#include "model/operatingpoint.h"

namespace ferrodyn {
namespace {

TMachineSettings Settings(int StatorResistance, int Frequency, int Control, int Boost) {
  TMachineSettings S;
  S.StatorResistance = StatorResistance;
  S.Frequency = Frequency;
  S.Control = Control;
  S.Boost = Boost;
  return S;
}

struct TComplexValue {
  double Re, Im;
};

// Worked by hand (in double precision) from the circuit with X_h = 2 phi, X2 = 0.2 phi,
// R2' = 0.04, R1 = 0.0004 r, U = 2 min(1, b + (1 - b) phi) under V/f (2 under a fixed voltage):
//   I1 = U / (R1 + jX_h || (R2'/s + jX2)), I2 = -(U - R1 I1) / (R2'/s + jX2),
//   T = |I2|^2 R2'/s / 10 / phi, n_s = 3000 phi,
// at the slips the slider gives (the singles nearest 0.05 and 0.1).
struct TPointCase {
  const char* Name;
  struct {
    int StatorResistance, Frequency, Control, Boost;
  } Set;
  double Slip;
  TComplexValue StatorCurrent, RotorCurrent;
  double Torque, SynchronousRpm, Voltage;
};

void PrintTo(const TPointCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class OperatingPointAtFrequency : public testing::TestWithParam<TPointCase> {};

TEST_P(OperatingPointAtFrequency, MatchesTheHandWorkedCircuit) {
  const TPointCase& C = GetParam();
  const TMachineSettings S =
      Settings(C.Set.StatorResistance, C.Set.Frequency, C.Set.Control, C.Set.Boost);
  const TMachineConstants M = MachineConstantsOf(S);
  const TOperatingPoint P = ComputeOperatingPoint(M, Real48(static_cast<long double>(C.Slip)));
  const auto Near = [](double Expected) { return 1e-6 * std::max(1.0, std::fabs(Expected)); };
  EXPECT_NEAR(static_cast<double>(P.StatorCurrent.Re.Value()), C.StatorCurrent.Re,
              Near(C.StatorCurrent.Re));
  EXPECT_NEAR(static_cast<double>(P.StatorCurrent.Im.Value()), C.StatorCurrent.Im,
              Near(C.StatorCurrent.Im));
  EXPECT_NEAR(static_cast<double>(P.RotorCurrent.Re.Value()), C.RotorCurrent.Re,
              Near(C.RotorCurrent.Re));
  EXPECT_NEAR(static_cast<double>(P.RotorCurrent.Im.Value()), C.RotorCurrent.Im,
              Near(C.RotorCurrent.Im));
  EXPECT_NEAR(static_cast<double>(TorqueAt(TorqueCurveOf(M), C.Slip)), C.Torque, Near(C.Torque));
  EXPECT_EQ(static_cast<double>(SynchronousRpm(S)), C.SynchronousRpm);
  EXPECT_NEAR(static_cast<double>(M.Voltage.Re.Value()), C.Voltage, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, OperatingPointAtFrequency,
                         testing::Values(TPointCase{"HalfFrequencyFixedVoltage",
                                                    {0, 50, kFixedVoltage, 0},
                                                    0.05000000074505806,
                                                    {2.4615384970896343, -2.307692316721177},
                                                    {-2.4615384970896343, 0.30769231672117703},
                                                    0.9846153988358539,
                                                    1500,
                                                    2},
                                         TPointCase{"HalfFrequencyVf",
                                                    {0, 50, kVoltsPerHertz, 0},
                                                    0.05000000074505806,
                                                    {1.2307692485448172, -1.1538461583605886},
                                                    {-1.2307692485448172, 0.15384615836058851},
                                                    0.24615384970896348,
                                                    1500,
                                                    1},
                                         TPointCase{"FieldWeakeningVf",
                                                    {0, 150, kVoltsPerHertz, 0},
                                                    0.05000000074505806,
                                                    {2.1917808465247166, -1.4885844963609653},
                                                    {-2.191780846524717, 0.8219178296942989},
                                                    0.29223744620329567,
                                                    4500,
                                                    2},
                                         TPointCase{"FieldWeakeningStatorResistance",
                                                    {50, 150, kFixedVoltage, 0},
                                                    0.10000000149011612,
                                                    {3.186264305711089, -2.8768939973112695},
                                                    {-3.1670850123956806, 2.2314690926826777},
                                                    0.4002635083646597,
                                                    4500,
                                                    2},
                                         TPointCase{"FiveHertzVfStatorResistance",
                                                    {100, 10, kVoltsPerHertz, 0},
                                                    0.10000000149011612,
                                                    {0.6061693027126918, -0.8189861294615357},
                                                    {-0.4423720768203847, -0.0597800099959259},
                                                    0.07970668039047524,
                                                    300,
                                                    0.2},
                                         TPointCase{"FiveHertzVfStatorResistanceBoost",
                                                    {100, 10, kVoltsPerHertz, 10},
                                                    0.10000000149011612,
                                                    {1.1517216751541142, -1.5560736459769178},
                                                    {-0.8405069459587308, -0.11358201899225917},
                                                    0.28774111620961557,
                                                    300,
                                                    0.38}),
                         [](const testing::TestParamInfo<TPointCase>& Info) {
                           return std::string(Info.param.Name);
                         });

// Under V/f without stator resistance the field, and with it the breakdown torque, is the rated
// machine's at every frequency up to the rated one; above it, at the rated voltage, the breakdown
// torque falls as 1/phi^2 (its slip, sk/phi, staying within the chart).
TEST(BreakdownAtFrequency, HeldUnderVfAndFallingWithTheSquareAbove) {
  for (int F = 10; F <= 200; F += 5) {
    SCOPED_TRACE(F);
    const long double Phi = F / 100.0L;
    const TBreakdown B = BreakdownOf(TorqueCurveOf(MachineConstantsOf(Settings(0, F, 1, 0))));
    EXPECT_NEAR(B.Motor.Slip, 0.2 / Phi, 1e-6);
    EXPECT_NEAR(B.Motor.Torque, F <= 100 ? 1 : 1 / (Phi * Phi), 1e-6);
    if (F >= 100) {
      const TBreakdown Fixed = BreakdownOf(TorqueCurveOf(MachineConstantsOf(Settings(0, F, 0, 0))));
      EXPECT_NEAR(Fixed.Motor.Torque, 1 / (Phi * Phi), 1e-6);
    }
  }
}

// Stator resistance takes the breakdown torque away at a low frequency under V/f, and the boost
// gives it back.
TEST(BreakdownAtFrequency, StatorResistanceLowersItAtLowFrequencyAndTheBoostRestoresIt) {
  const auto Peak = [](int F, int Boost) {
    return BreakdownOf(TorqueCurveOf(MachineConstantsOf(Settings(100, F, 1, Boost)))).Motor.Torque;
  };
  EXPECT_GT(Peak(100, 0), Peak(50, 0));
  EXPECT_GT(Peak(50, 0), Peak(10, 0));
  EXPECT_LT(Peak(10, 0), 0.5);
  EXPECT_GT(Peak(10, 10), Peak(10, 0));
}

// A fan's torque follows the speed nu = (1 - s) phi: at 50 % under V/f, 0.5 (0.5 (1 - s))^2
// meets the Kloss curve 2 / (s/0.4 + 0.4/s) at s = 0.0239041431 (bisected by hand).
TEST(FanAtFrequency, CrossesWhereTheSpeedSays) {
  const TTorqueCurve Curve = TorqueCurveOf(MachineConstantsOf(Settings(0, 50, 1, 0)));
  const TLoad Fan{50, TLoadKind::Fan};
  EXPECT_DOUBLE_EQ(static_cast<double>(LoadTorque(Fan, 0.2L, 0.5L)), 0.5 * 0.4 * 0.4);
  const TLoadCrossings X = CrossingsOf(Curve, Fan);
  ASSERT_EQ(X.Stable.size(), 1U);
  EXPECT_NEAR(X.Stable[0], 0.023904143127256798, 1e-7);
  // With stator resistance the crossing is the polynomial's: the torque there meets the load.
  const TTorqueCurve Resistive = TorqueCurveOf(MachineConstantsOf(Settings(50, 50, 1, 0)));
  const TLoadCrossings R = CrossingsOf(Resistive, Fan);
  ASSERT_EQ(R.Stable.size(), 1U);
  EXPECT_NEAR(static_cast<double>(TorqueAt(Resistive, R.Stable[0])),
              static_cast<double>(LoadTorque(Fan, R.Stable[0], 0.5L)), 1e-12);
}

// The run-up at 50 % under V/f settles at the fan's crossing, and at a low frequency under a
// fixed voltage (a torque a hundred times the rated one) it stays stable.
TEST(RunUpAtFrequency, SettlesAtTheCrossing) {
  for (const auto& [S, Load] : {std::pair{Settings(0, 50, 1, 0), TLoad{50, TLoadKind::Fan}},
                                std::pair{Settings(0, 10, 0, 0), TLoad{50, TLoadKind::Constant}}}) {
    const TTorqueCurve Curve = TorqueCurveOf(MachineConstantsOf(S));
    const double Target = CrossingsOf(Curve, Load).Stable[0];
    long double Speed = 0;
    for (int Tick = 0; Tick < 3000; ++Tick) Speed = RunUpStep(Curve, Load, Speed);
    EXPECT_NEAR(static_cast<double>(1 - Speed), Target, 1e-6) << S.Frequency;
  }
}

// At the rated frequency V/f with any boost is the fixed voltage, and a boost without V/f is not
// read: the constants and the curve are the rated frequency's bit for bit.
TEST(RatedFrequency, EveryControlGivesTheRatedConstants) {
  for (const int R1 : {0, 100}) {
    const TMachineConstants Rated = MachineConstantsOf(Settings(R1, 100, 0, 0));
    for (const TMachineSettings& S :
         {Settings(R1, 100, 1, 0), Settings(R1, 100, 1, 20), Settings(R1, 100, 0, 20)}) {
      const TMachineConstants M = MachineConstantsOf(S);
      EXPECT_EQ(std::memcmp(&M, &Rated, sizeof M), 0) << S.Control << " " << S.Boost;
      const TTorqueCurve A = TorqueCurveOf(M);
      const TTorqueCurve B = TorqueCurveOf(Rated);
      EXPECT_EQ(A.Factor, B.Factor);
      EXPECT_EQ(A.K, B.K);
      EXPECT_EQ(A.Frequency, 1.0L);
    }
  }
}

}  // namespace
}  // namespace ferrodyn
