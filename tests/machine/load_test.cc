// The load's crossings with the machine's torque curve T(s) = q 2 / (s/sk + sk/s): hand-worked
// constant loads (c s^2 - 2 q sk s + c sk^2 = 0, so s = sk (q -+ sqrt(q^2 - c^2)) / c), fan loads
// against the roots of the quartic (s^2 + sk^2)(T - T_L) = 0 worked to 17 digits, and, on seeded
// random machines and loads, that every crossing is one, is classified by its slope, and that
// none is missed.
#include "machine/load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace ferrodyn {
namespace {

constexpr float kRatedSk = 0.2f;  // the window's FBreakdownSlip at the rated machine

// d(T - T_L)/ds: T' = 2 q sk (sk^2 - s^2) / (s^2 + sk^2)^2, a fan's T_L' = -2 c |1 - s|.
long double Slope(float Sk, long double Q, const TLoad& Load, long double S) {
  const long double K = Sk;
  const long double Machine = 2 * Q * K * (K * K - S * S) / ((S * S + K * K) * (S * S + K * K));
  const long double C = static_cast<long double>(Load.Torque) / 100;
  return Machine - (Load.Kind == TLoadKind::Fan ? -2 * C * std::fabs(1 - S) : 0);
}

// Each crossing lies in the range, meets the load to 1e-12 relative, and has the slope its list
// says; both lists ascend.
void ExpectCrossingsHold(float Sk, long double Q, const TLoad& Load, const TLoadCrossings& X,
                         const std::string& Name) {
  for (const auto& [List, Stable] : {std::pair{&X.Stable, true}, std::pair{&X.Unstable, false}}) {
    EXPECT_TRUE(std::is_sorted(List->begin(), List->end())) << Name;
    for (const double S : *List) {
      EXPECT_GE(S, -1) << Name;
      EXPECT_LE(S, 2) << Name;
      const long double Machine = MachineTorque(Sk, Q, S);
      const long double Loaded = LoadTorque(Load, S);
      EXPECT_LE(std::fabs(Machine - Loaded), 1e-12L * std::fabs(Loaded)) << Name << " at " << S;
      if (Stable)
        EXPECT_GT(Slope(Sk, Q, Load, S), 0) << Name << " at " << S;
      else
        EXPECT_LE(Slope(Sk, Q, Load, S), 1e-9L) << Name << " at " << S;
    }
  }
}

struct TCrossingCase {
  const char* Name;
  float Sk;
  long double Q;
  TLoad Load;
  std::vector<double> Stable, Unstable;
};

void PrintTo(const TCrossingCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class Crossings : public testing::TestWithParam<TCrossingCase> {};

TEST_P(Crossings, Table) {
  const TCrossingCase& C = GetParam();
  const TLoadCrossings X = CrossingsOf(C.Sk, C.Q, C.Load);
  ASSERT_EQ(X.Stable.size(), C.Stable.size());
  ASSERT_EQ(X.Unstable.size(), C.Unstable.size());
  for (std::size_t I = 0; I < C.Stable.size(); ++I)
    EXPECT_NEAR(X.Stable[I], C.Stable[I], 1e-15 + 1e-12 * std::fabs(C.Stable[I])) << I;
  for (std::size_t I = 0; I < C.Unstable.size(); ++I)
    EXPECT_NEAR(X.Unstable[I], C.Unstable[I], 1e-15 + 1e-12 * std::fabs(C.Unstable[I])) << I;
  ExpectCrossingsHold(C.Sk, C.Q, C.Load, X, C.Name);
}

constexpr TLoadKind kConstant = TLoadKind::Constant;
constexpr TLoadKind kFan = TLoadKind::Fan;
const double kSk = kRatedSk;  // 0.2 as the single holds it
const double kRoot3 = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Table, Crossings,
    testing::Values(
        // c = 0.5: s = sk (2 -+ sqrt 3): below the breakdown slip stable, above it unstable.
        TCrossingCase{
            "HalfLoad", kRatedSk, 1, {50, kConstant}, {kSk * (2 - kRoot3)}, {kSk * (2 + kRoot3)}},
        // c = -0.5: the mirror image, a generator driven by its load.
        TCrossingCase{"NegativeLoad",
                      kRatedSk,
                      1,
                      {-50, kConstant},
                      {-kSk * (2 - kRoot3)},
                      {-kSk * (2 + kRoot3)}},
        // c = 1 = q: the load touches the curve at its breakdown point.
        TCrossingCase{"Tangent", kRatedSk, 1, {100, kConstant}, {}, {kSk}},
        // Half the voltage, q = 0.25, c = 0.25: the tangent moves with the voltage.
        TCrossingCase{"TangentAtHalfVoltage", kRatedSk, 0.25L, {25, kConstant}, {}, {kSk}},
        // c = 1.2 > q: the machine stalls; and c = 0.3 > q = 0.25 at half the voltage.
        TCrossingCase{"AboveBreakdown", kRatedSk, 1, {120, kConstant}, {}, {}},
        TCrossingCase{"AboveBreakdownAtHalfVoltage", kRatedSk, 0.25L, {30, kConstant}, {}, {}},
        // c = 0.1: s = 0.2 (10 -+ sqrt 99); the unstable one, 3.99, lies beyond standstill's
        // twice.
        TCrossingCase{"UnstableBeyondTheRange",
                      kRatedSk,
                      1,
                      {10, kConstant},
                      {kSk * (10 - std::sqrt(99.0))},
                      {}},
        // sk = 1, c = 0.8: s = (1 -+ 0.6) / 0.8 = 0.5 and 2, at the range's edge.
        TCrossingCase{"AtTheEdgeOfBraking", 1, 1, {80, kConstant}, {0.5}, {2}},
        // sk = 0.5, c = -0.8: s = -0.5 (1 -+ 0.6) / 0.8 = -0.25 and -1, at the other edge.
        TCrossingCase{"AtTheGeneratorsEdge", 0.5f, 1, {-80, kConstant}, {-0.25}, {-1}},
        // No load: T(0) = 0 by definition, rising through it.
        TCrossingCase{"NoTorque", kRatedSk, 1, {0, kConstant}, {0}, {}},
        TCrossingCase{"NoFanTorque", kRatedSk, 1, {0, kFan}, {0}, {}},
        // Fans: the quartic's roots.
        TCrossingCase{"HalfFan", kRatedSk, 1, {50, kFan}, {0.047924754120629969}, {}},
        // Above the breakdown torque at standstill, yet a fan lets the machine run up.
        TCrossingCase{"FanAboveBreakdown", kRatedSk, 1, {120, kFan}, {0.12887383627600122}, {}},
        // A negative fan: a generator below synchronous speed, and a braking crossing.
        TCrossingCase{"NegativeFan",
                      kRatedSk,
                      1,
                      {-50, kFan},
                      {-0.061734215708247963},
                      {-0.33079688175117197, 1.6843635915379893}},
        TCrossingCase{"SmallNegativeFan", kRatedSk, 1, {-1, kFan}, {-0.0010020302314030281}, {}},
        // Beyond the generator's largest torque: only the braking crossing is left.
        TCrossingCase{"LargeNegativeFan", kRatedSk, 1, {-120, kFan}, {}, {1.471596657451519}},
        // sk = 1, c = -0.8: T(2) = 0.8 = T_L(2), exactly at the edge.
        TCrossingCase{"FanAtTheEdge", 1, 1, {-80, kFan}, {}, {2}},
        // sk = 2, c = -0.9: under the generator's torque for s < 0 (T >= -0.8), over the
        // braking torque for 1 < s <= 2: no crossing.
        TCrossingCase{"FanWithoutCrossing", 2, 1, {-90, kFan}, {}, {}}),
    [](const testing::TestParamInfo<TCrossingCase>& Info) { return std::string(Info.param.Name); });

// Seeded random machines and loads: every crossing holds, and none is missed: between the
// range's ends T - T_L changes sign exactly at the crossings that are not tangents.
TEST(Crossings, RandomMachinesAndLoads) {
  std::mt19937 Random(20261215);
  std::uniform_int_distribution<int> Percent(kMinLoad, kMaxLoad);
  std::uniform_int_distribution<int> Resistance(25, 1000);
  std::uniform_int_distribution<int> Voltage(10, 100);
  for (int Trial = 0; Trial < 2000; ++Trial) {
    const float Sk = static_cast<float>(Resistance(Random) * 0.002L);
    const long double U = Voltage(Random) * 0.02L;
    const long double Q = (U / 2) * (U / 2);
    const TLoad Load{Percent(Random), Trial % 2 == 0 ? kConstant : kFan};
    const std::string Name = "sk " + std::to_string(Sk) + ", q " +
                             std::to_string(static_cast<double>(Q)) + ", load " +
                             std::to_string(Load.Torque) + (Trial % 2 == 0 ? "" : " fan");
    const TLoadCrossings X = CrossingsOf(Sk, Q, Load);
    ExpectCrossingsHold(Sk, Q, Load, X, Name);
    // The sign of T - T_L on a fine grid changes once between consecutive crossings at most,
    // and as often as there are crossings where the slope is not 0.
    std::vector<double> All(X.Stable.begin(), X.Stable.end());
    All.insert(All.end(), X.Unstable.begin(), X.Unstable.end());
    std::sort(All.begin(), All.end());
    int Changes = 0;
    long double Before = MachineTorque(Sk, Q, -1) - LoadTorque(Load, -1);
    for (int N = 1; N <= 30000; ++N) {
      const long double S = -1 + N * 1e-4L;
      const long double Now = MachineTorque(Sk, Q, S) - LoadTorque(Load, S);
      if ((Before < 0 && Now > 0) || (Before > 0 && Now < 0)) ++Changes;
      if (Now != 0) Before = Now;
    }
    // Two crossings closer than the grid (a load a rounding away from a tangent) hide from it.
    bool Resolved = true;
    for (std::size_t I = 1; I < All.size(); ++I) Resolved = Resolved && All[I] - All[I - 1] > 2e-4;
    int Crossing = 0;
    for (const double S : All)
      if (std::fabs(Slope(Sk, Q, Load, S)) > 1e-9L) ++Crossing;
    if (Resolved) {
      EXPECT_EQ(Changes, Crossing) << Name;
    }
  }
}

TEST(LoadTorque, ConstantAndFan) {
  EXPECT_EQ(LoadTorque({50, kConstant}, 0.3L), 0.5L);
  EXPECT_EQ(LoadTorque({-80, kFan}, 0), -0.8L);  // at synchronous speed, all of it
  EXPECT_EQ(LoadTorque({-80, kFan}, 1), 0);      // none at standstill
  EXPECT_EQ(LoadTorque({100, kFan}, 0.5L), 0.25L);
  EXPECT_EQ(LoadTorque({100, kFan}, 2), -1);  // turning backwards: the fan brakes the other way
  EXPECT_EQ(LoadTorque({100, kFan}, -1), 4);
}

TEST(MachineTorque, IsTheChartsCurve) {
  EXPECT_EQ(MachineTorque(kRatedSk, 1, 0), 0);
  EXPECT_NEAR(static_cast<double>(MachineTorque(kRatedSk, 1, kRatedSk)), 1, 1e-18);
  EXPECT_NEAR(static_cast<double>(MachineTorque(kRatedSk, 0.25L, -kRatedSk)), -0.25, 1e-18);
  EXPECT_NEAR(static_cast<double>(MachineTorque(1, 1, 2)), 0.8, 1e-18);
}

// --- With stator resistance R1: T(s) = K s / (A s^2 + B s + C) (machine/torque.h) ---

// The rated machine with stator resistance R1, rotor resistance R2' = 0.04 Rotor and voltage U.
TTorqueCurve CurveWith(float R1, long double Rotor = 1, long double U = 2) {
  TMachineConstants M;
  M.Voltage = TComplex{Real48(U), Real48(0.0L)};
  M.MagnetizingReactance = 2;
  M.LeakageReactance = 0.2f;
  M.BreakdownSlip = static_cast<float>(0.2L * Rotor);
  M.StatorResistance = R1;
  return TorqueCurveOf(M);
}

// The air-gap power over 10, worked from the circuit's currents (model/operatingpoint_test.cc):
// at R1 = 0.08 and s = 0.2, |I2|^2 = 4.80769^2 + 3.20513^2 = 33.3881, times R2'/s = 0.2 is 6.67735.
TEST(TorqueAt, WithStatorResistanceIsTheAirGapPower) {
  struct Case {
    float R1;
    long double S;
    double Torque;
  };
  for (const Case C : {Case{0.02f, 0.2L, 0.904077389}, Case{0.02f, -0.2L, -1.103630946},
                       Case{0.04f, 0.05L, 0.428844051}, Case{0.04f, 1, 0.342343823},
                       Case{0.08f, 0.2L, 0.667735043}, Case{0.08f, -0.2L, -1.433486239},
                       Case{0.08f, 0, 0}}) {
    EXPECT_NEAR(static_cast<double>(TorqueAt(CurveWith(C.R1), C.S)), C.Torque, 1e-7)
        << C.R1 << " " << static_cast<double>(C.S);
  }
  // Without it, the Kloss curve, bit for bit.
  const TTorqueCurve Kloss = CurveWith(0, 2.5L, 1.16L);
  EXPECT_EQ(Kloss.A, 0);
  for (const long double S : {-1.0L, -0.2L, 0.00001L, 0.37L, 2.0L})
    EXPECT_EQ(TorqueAt(Kloss, S), MachineTorque(0.5f, Kloss.Factor, S));
}

// The breakdowns lie at s = +-sqrt(C/A), with torques K / (2 sqrt(AC) +- B): the generator's the
// larger, more so as R1 grows. Where sqrt(C/A) passes the chart's end (-1) the generator's is
// there. Each is the curve's extreme on a fine grid.
TEST(BreakdownOf, MotorAndGeneratorWithStatorResistance) {
  struct Case {
    float R1;
    long double Rotor;
    double MotorSlip, MotorTorque, GeneratorSlip, GeneratorTorque;
  };
  const Case Cases[] = {
      {0.02f, 1, 0.198810811, 0.904092013, -0.198810811, -1.103652738},
      {0.04f, 1, 0.195367955, 0.816914161, -0.195367955, -1.213417258},
      {0.08f, 1, 0.183209398, 0.669615793, -0.183209398, -1.442182147},
      {0.08f, 10, 1.832093984, 0.669615793, -1, -1.111111111},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.R1);
    const TTorqueCurve Curve = CurveWith(C.R1, C.Rotor);
    const TBreakdown B = BreakdownOf(Curve);
    EXPECT_NEAR(B.Motor.Slip, C.MotorSlip, 1e-6);
    EXPECT_NEAR(B.Motor.Torque, C.MotorTorque, 1e-6);
    EXPECT_NEAR(B.Generator.Slip, C.GeneratorSlip, 1e-6);
    EXPECT_NEAR(B.Generator.Torque, C.GeneratorTorque, 1e-6);
    for (int N = 0; N <= 3000; ++N) {
      const long double T = TorqueAt(Curve, -1 + N * 1e-3L);
      EXPECT_LE(T, B.Motor.Torque + 1e-12);
      EXPECT_GE(T, B.Generator.Torque - 1e-12);
    }
  }
  // Without stator resistance, the Kloss curve's: +-sk, torques +-q.
  const TBreakdown Kloss = BreakdownOf(CurveWith(0));
  EXPECT_EQ(Kloss.Motor.Slip, 0.2f);
  EXPECT_NEAR(Kloss.Motor.Torque, 1, 1e-15);
  EXPECT_NEAR(Kloss.Generator.Torque, -1, 1e-15);
}

// Crossings worked from the polynomial 100 K s - L w(s) Q(s) to 12 digits: a constant load of
// 50 % at R1 = 0.04 (stable under the breakdown slip, unstable beyond it); a driving load of 100 %,
// a tangent without stator resistance, crosses twice at R1 = 0.08, whose generator breakdown is
// 1.44; fans.
TEST(CrossingsOf, WithStatorResistanceHandWorked) {
  struct Case {
    float R1;
    TLoad Load;
    std::vector<double> Stable, Unstable;
  };
  const Case Cases[] = {
      {0.04f, {50, kConstant}, {0.060995096101}, {0.625765682227}},
      {0.08f, {-100, kConstant}, {-0.088077861047}, {-0.381091039757}},
      {0.08f, {80, kFan}, {0.11725069809}, {}},
      {0.02f, {-60, kFan}, {-0.073530073016}, {-0.297868931145, 1.624595630049}},
      {0.08f, {0, kFan}, {0}, {}},
      {0.08f, {120, kConstant}, {}, {}},  // beyond the motor's breakdown torque, 0.67
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.R1) + " " + std::to_string(C.Load.Torque));
    const TLoadCrossings X = CrossingsOf(CurveWith(C.R1), C.Load);
    ASSERT_EQ(X.Stable.size(), C.Stable.size());
    ASSERT_EQ(X.Unstable.size(), C.Unstable.size());
    for (std::size_t I = 0; I < C.Stable.size(); ++I) EXPECT_NEAR(X.Stable[I], C.Stable[I], 1e-6);
    for (std::size_t I = 0; I < C.Unstable.size(); ++I)
      EXPECT_NEAR(X.Unstable[I], C.Unstable[I], 1e-6);
  }
}

// On seeded random machines with stator resistance and loads: every crossing meets the load to
// 1e-12 relative, is stable exactly where T - T_L rises through it, and none is missed.
TEST(CrossingsOf, WithStatorResistanceRandomMachinesAndLoads) {
  std::mt19937 Random(28);
  std::uniform_int_distribution<int> Percent(kMinLoad, kMaxLoad);
  std::uniform_int_distribution<int> Stator(1, 40);
  std::uniform_int_distribution<int> Resistance(25, 1000);
  std::uniform_int_distribution<int> Voltage(10, 100);
  for (int Trial = 0; Trial < 1000; ++Trial) {
    const float R1 = static_cast<float>(Stator(Random) * 5 * 0.0004L);
    const TTorqueCurve Curve =
        CurveWith(R1, Resistance(Random) / 100.0L, Voltage(Random) * 0.02L);
    const TLoad Load{Percent(Random), Trial % 2 == 0 ? kConstant : kFan};
    const std::string Name = "trial " + std::to_string(Trial);
    const auto Difference = [&](long double S) {
      return TorqueAt(Curve, S) - LoadTorque(Load, S);
    };
    const TLoadCrossings X = CrossingsOf(Curve, Load);
    std::vector<double> All;
    for (const auto& [List, Stable] :
         {std::pair{&X.Stable, true}, std::pair{&X.Unstable, false}}) {
      for (const double S : *List) {
        All.push_back(S);
        const long double Loaded = LoadTorque(Load, S);
        EXPECT_LE(std::fabs(TorqueAt(Curve, S) - Loaded), 1e-12L * std::fabs(Loaded) + 1e-15L)
            << Name << " at " << S;
        const long double H = 1e-6L;
        const long double Rise = Difference(S + H) - Difference(S - H);
        if (Load.Torque != 0) {
          EXPECT_EQ(Rise > 0, Stable) << Name << " at " << S;
        }
      }
    }
    std::sort(All.begin(), All.end());
    int Changes = 0;
    long double Before = Difference(-1);
    for (int N = 1; N <= 30000; ++N) {
      const long double Now = Difference(-1 + N * 1e-4L);
      if ((Before < 0 && Now > 0) || (Before > 0 && Now < 0)) ++Changes;
      if (Now != 0) Before = Now;
    }
    bool Resolved = true;
    for (std::size_t I = 1; I < All.size(); ++I) Resolved = Resolved && All[I] - All[I - 1] > 2e-4;
    if (Resolved && Load.Torque != 0) {
      EXPECT_EQ(Changes, static_cast<int>(All.size())) << Name;
    }
  }
}

}  // namespace
}  // namespace ferrodyn
