#include "field/sheetsolution.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

namespace ferrodyn {
namespace {

constexpr long double kMu0 = 1.2566370614359173e-06L;

TSheetSolution Solve(float R1, float R2, float R3, float Mu, float RotorWeight = 1.0f,
                     float StatorWeight = 0.8333333f, int PolePairs = 1) {
  TSheetSolution Sheets;
  Sheets.RotorWeight = RotorWeight;
  Sheets.StatorWeight = StatorWeight;
  SolveSheetFields(Sheets, R1, R2, R3, Mu, PolePairs);
  return Sheets;
}

constexpr int kPolePairs[] = {1, 2, 3};

TSheetSolution StartupSheets() {
  return Solve(50, 60, 100, 1000);
}

std::string FourDigits(float X) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%.3e", static_cast<double>(X));
  return Buffer;
}

struct CoefficientCase {
  const char* Name;
  TRadialCoefficients TSheetSolution::* Sheet;
  float TRadialCoefficients::* Coefficient;
  const char* Expected;  // four significant digits
  float Stored;          // from a 300-bit evaluation with alpha, beta, the twelve quotients and the
                         // coefficient rounded to single
};

void PrintTo(const CoefficientCase& C, std::ostream* OS) {
  *OS << C.Name;
}

const CoefficientCase kStartupCases[] = {
    {"Rotor_D2", &TSheetSolution::Rotor, &TRadialCoefficients::D2, "1.013e-02", 0x1.4be03ap-7f},
    {"Rotor_D3", &TSheetSolution::Rotor, &TRadialCoefficients::D3, "3.155e-02", 0x1.02704ep-5f},
    {"Rotor_D4", &TSheetSolution::Rotor, &TRadialCoefficients::D4, "6.303e-05", 0x1.086078p-14f},
    {"Rotor_C1", &TSheetSolution::Rotor, &TRadialCoefficients::C1, "6.853e-06", 0x1.cbdfb4p-18f},
    {"Rotor_C2", &TSheetSolution::Rotor, &TRadialCoefficients::C2, "2.801e-06", 0x1.780092p-19f},
    {"Rotor_C3", &TSheetSolution::Rotor, &TRadialCoefficients::C3, "-3.148e-06", -0x1.a69478p-19f},
    {"Stator_D2", &TSheetSolution::Stator, &TRadialCoefficients::D2, "8.414e-03", 0x1.13b3a8p-7f},
    {"Stator_D3", &TSheetSolution::Stator, &TRadialCoefficients::D3, "3.208e-02", 0x1.06cb1ap-5f},
    {"Stator_D4", &TSheetSolution::Stator, &TRadialCoefficients::D4, "6.409e-05", 0x1.0cd4e4p-14f},
    {"Stator_C1", &TSheetSolution::Stator, &TRadialCoefficients::C1, "6.738e-06", 0x1.c42976p-18f},
    {"Stator_C2", &TSheetSolution::Stator, &TRadialCoefficients::C2, "3.372e-06", 0x1.c49d36p-19f},
    {"Stator_C3", &TSheetSolution::Stator, &TRadialCoefficients::C3, "-3.202e-06", -0x1.adb35p-19f},
};

class StartupCoefficients : public testing::TestWithParam<CoefficientCase> {};

TEST_P(StartupCoefficients, AreStoredAsExpected) {
  const CoefficientCase& C = GetParam();
  const TSheetSolution Sheets = StartupSheets();
  EXPECT_EQ(FourDigits(Sheets.*C.Sheet.*C.Coefficient), C.Expected);
  EXPECT_EQ(Sheets.*C.Sheet.*C.Coefficient, C.Stored);
}

INSTANTIATE_TEST_SUITE_P(Table, StartupCoefficients, testing::ValuesIn(kStartupCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SolveSheetFields, StoresRadiiAndKeepsWeights) {
  const TSheetSolution Sheets = Solve(50, 60, 100, 1000, 1.0f, 0.8333333f);
  EXPECT_EQ(Sheets.R1, 50.0f);
  EXPECT_EQ(Sheets.R2, 60.0f);
  EXPECT_EQ(Sheets.R3, 100.0f);
  EXPECT_EQ(Sheets.RotorWeight, 1.0f);
  EXPECT_EQ(Sheets.StatorWeight, 0.8333333f);
}

// Without iron each sheet has the free-space field: r inside its circle, R^2/r outside, both
// times mu0 W / 2.
TEST(SolveSheetFields, NoIronGivesTheFreeSpaceField) {
  const TSheetSolution S = StartupSheets();
  const TSheetSolution F = Solve(50, 60, 100, 1.0f);
  const auto ExpectRel = [](float Actual, long double Expected) {
    EXPECT_NEAR(Actual, static_cast<double>(Expected),
                std::fabs(static_cast<double>(Expected)) * 5e-7);
  };
  const long double HalfMu0 = kMu0 / 2;
  const long double WR = F.RotorWeight;
  const long double WS = F.StatorWeight;
  ExpectRel(F.Rotor.D2, HalfMu0 * WR * 50 * 50);
  ExpectRel(F.Rotor.D3, HalfMu0 * WR * 50 * 50);
  ExpectRel(F.Rotor.D4, HalfMu0 * WR * 50 * 50);
  ExpectRel(F.Rotor.C1, HalfMu0 * WR);
  EXPECT_EQ(F.Rotor.C2, 0.0f);
  EXPECT_EQ(F.Rotor.C3, 0.0f);
  EXPECT_EQ(F.Stator.D2, 0.0f);
  ExpectRel(F.Stator.D3, HalfMu0 * WS * 60 * 60);
  ExpectRel(F.Stator.D4, HalfMu0 * WS * 60 * 60);
  ExpectRel(F.Stator.C1, HalfMu0 * WS);
  ExpectRel(F.Stator.C2, HalfMu0 * WS);
  EXPECT_EQ(F.Stator.C3, 0.0f);
  // The values at the start-up radii and weights.
  EXPECT_EQ(FourDigits(F.Rotor.D2), "1.571e-03");
  EXPECT_NEAR(F.Rotor.D2, 1.570796e-3, 1e-9);
  EXPECT_NEAR(F.Rotor.C1, 6.283185e-7, 1e-13);
  EXPECT_NEAR(F.Stator.D3, 1.884956e-3, 1e-9);
  EXPECT_NEAR(F.Stator.C1, 5.235988e-7, 1e-13);
  // The iron strengthens both sheets' fields in the gap.
  EXPECT_GT(S.Rotor.C2, F.Rotor.C2);
  EXPECT_GT(S.Stator.C2, F.Stator.C2);
}

// Without iron a sheet of weight W on radius R with p pole pairs has the free-space field:
// (r/R)^p inside its circle, (R/r)^p outside, both times mu0 W R / (2p).
TEST(SolveSheetFields, NoIronGivesTheFreeSpaceFieldOfEveryPoleCount) {
  for (const int P : kPolePairs) {
    SCOPED_TRACE(testing::Message() << P << " pole pairs");
    const TSheetSolution F = Solve(50, 60, 100, 1.0f, 1.0f, 0.8333333f, P);
    EXPECT_EQ(F.PolePairs, P);
    const auto ExpectRel = [](float Actual, long double Expected) {
      EXPECT_NEAR(Actual, static_cast<double>(Expected),
                  std::fabs(static_cast<double>(Expected)) * 5e-7);
    };
    // C = mu0 W R^(1-p) / (2p) inside, D = mu0 W R^(1+p) / (2p) outside.
    const auto Inside = [P](long double W, long double R) {
      return kMu0 * W * std::pow(R, 1.0L - P) / (2 * P);
    };
    const auto Outside = [P](long double W, long double R) {
      return kMu0 * W * std::pow(R, 1.0L + P) / (2 * P);
    };
    const long double WR = F.RotorWeight;
    const long double WS = F.StatorWeight;
    ExpectRel(F.Rotor.C1, Inside(WR, 50));
    ExpectRel(F.Rotor.D2, Outside(WR, 50));
    ExpectRel(F.Rotor.D3, Outside(WR, 50));
    ExpectRel(F.Rotor.D4, Outside(WR, 50));
    EXPECT_EQ(F.Rotor.C2, 0.0f);
    EXPECT_EQ(F.Rotor.C3, 0.0f);
    ExpectRel(F.Stator.C1, Inside(WS, 60));
    ExpectRel(F.Stator.C2, Inside(WS, 60));
    EXPECT_EQ(F.Stator.D2, 0.0f);
    ExpectRel(F.Stator.D3, Outside(WS, 60));
    ExpectRel(F.Stator.D4, Outside(WS, 60));
    EXPECT_EQ(F.Stator.C3, 0.0f);
  }
}

// f and f' just inside and just outside a circle, with the sums of the magnitudes of the
// terms that make them up (the scale of their single rounding).
struct TRadialValues {
  long double Inner, Outer, InnerSlope, OuterSlope, Scale, SlopeScale;
};

// Circle Index (1, 2, 3) of radius R, with P pole pairs.
TRadialValues AtCircle(const TRadialCoefficients& C, int Index, long double R, int P) {
  // The terms D r^-p and K r^p of the region with coefficients (D, K) at R, and their
  // derivatives -p D r^(-p-1) and p K r^(p-1).
  struct TTerms {
    long double Value, Slope, Scale, SlopeScale;
  };
  const long double X = std::pow(R, static_cast<long double>(P));
  const auto Terms = [R, X, P](long double D, long double K) {
    return TTerms{D / X + K * X, P * (-D / X + K * X) / R, std::fabs(D / X) + std::fabs(K * X),
                  P * (std::fabs(D / X) + std::fabs(K * X)) / R};
  };
  const TTerms Rotor = Terms(0, C.C1), Gap = Terms(C.D2, C.C2), Iron = Terms(C.D3, C.C3),
               Outside = Terms(C.D4, 0);
  const TTerms& In = Index == 1 ? Rotor : Index == 2 ? Gap : Iron;
  const TTerms& Out = Index == 1 ? Gap : Index == 2 ? Iron : Outside;
  return {In.Value,
          Out.Value,
          In.Slope,
          Out.Slope,
          In.Scale + Out.Scale,
          In.SlopeScale + Out.SlopeScale};
}

// For each sheet: f is continuous at the three circles, and (1/mu_in) f'(R-) - (1/mu_out)
// f'(R+) is mu0 W at the sheet's own circle and 0 at the other two, up to single rounding.
void ExpectInterfaceConditions(const TSheetSolution& S, float Mu) {
  const int P = S.PolePairs;
  const long double Radii[3] = {S.R1, S.R2, S.R3};
  const long double MuIn[3] = {Mu, 1, Mu};
  const long double MuOut[3] = {1, Mu, 1};
  struct {
    const char* Name;
    const TRadialCoefficients& C;
    int OwnCircle;
    long double Weight;
  } Sheets[] = {{"rotor", S.Rotor, 0, S.RotorWeight}, {"stator", S.Stator, 1, S.StatorWeight}};
  for (const auto& Sheet : Sheets) {
    for (int I = 0; I < 3; ++I) {
      SCOPED_TRACE(testing::Message() << Sheet.Name << " at circle " << I + 1);
      const TRadialValues V = AtCircle(Sheet.C, I + 1, Radii[I], P);
      EXPECT_LE(std::fabs(V.Inner - V.Outer), 1e-6L * V.Scale);
      const long double Jump = I == Sheet.OwnCircle ? kMu0 * Sheet.Weight : 0;
      const long double Flux = V.InnerSlope / MuIn[I] - V.OuterSlope / MuOut[I];
      EXPECT_LE(std::fabs(Flux - Jump), 1e-6L * (V.SlopeScale + Jump));
    }
  }
}

TEST(SolveSheetFields, StartupSolvesTheInterfaceProblem) {
  for (const int P : kPolePairs) {
    SCOPED_TRACE(testing::Message() << P << " pole pairs");
    ExpectInterfaceConditions(Solve(50, 60, 100, 1000, 1.0f, 0.8333333f, P), 1000);
  }
}

TEST(SolveSheetFields, RandomGeometriesSolveTheInterfaceProblem) {
  std::mt19937 Random(20240611);
  std::uniform_real_distribution<float> Unit(0.0f, 1.0f);
  for (int N = 0; N < 300; ++N) {
    const float R1 = 5 + 95 * Unit(Random);
    const float R2 = R1 * (1.02f + Unit(Random));
    const float R3 = R2 * (1.05f + Unit(Random));
    const float Mu = std::pow(10.0f, 4 * Unit(Random));  // 1 .. 10000
    const int P = kPolePairs[N % 3];
    const TSheetSolution S =
        Solve(R1, R2, R3, Mu, 0.1f + 2 * Unit(Random), 0.1f + 2 * Unit(Random), P);
    SCOPED_TRACE(testing::Message()
                 << "R " << R1 << " " << R2 << " " << R3 << " mu " << Mu << " p " << P);
    ExpectInterfaceConditions(S, Mu);
  }
}

// The interface problem of one sheet solved on its own, in double precision, as the 6 x 6
// linear system of its conditions by Gaussian elimination with partial pivoting. The unknowns
// are scaled by the outer radius (c = C R3^p, d = D R3^-p) so that they are of one size; the
// result is (D2, D3, D4, C1, C2, C3).
std::array<double, 6> SolveByElimination(double R1, double R2, double R3, double Mu, int P,
                                         int OwnCircle, double Weight) {
  // Unknowns: 0 c1, 1 c2, 2 d2, 3 c3, 4 d3, 5 d4; f = c (r/R3)^p + d (r/R3)^-p in each region.
  double A[6][7] = {};
  const double Radii[3] = {R1, R2, R3};
  const double MuIn[3] = {Mu, 1, Mu};
  const double MuOut[3] = {1, Mu, 1};
  // The (c, d) unknowns of the region inside and outside each circle (-1: no such term).
  const int InC[3] = {0, 1, 3}, InD[3] = {-1, 2, 4}, OutC[3] = {1, 3, -1}, OutD[3] = {2, 4, 5};
  for (int I = 0; I < 3; ++I) {
    const double X = std::pow(Radii[I] / R3, P);
    const double Slope = P / Radii[I];  // f' = p/r (c x - d/x)
    double* Continuity = A[2 * I];
    double* Jump = A[2 * I + 1];
    Continuity[InC[I]] += X;
    if (InD[I] >= 0) Continuity[InD[I]] += 1 / X;
    if (OutC[I] >= 0) Continuity[OutC[I]] -= X;
    Continuity[OutD[I]] -= 1 / X;
    Jump[InC[I]] += Slope * X / MuIn[I];
    if (InD[I] >= 0) Jump[InD[I]] -= Slope / X / MuIn[I];
    if (OutC[I] >= 0) Jump[OutC[I]] -= Slope * X / MuOut[I];
    Jump[OutD[I]] += Slope / X / MuOut[I];
    Jump[6] = I == OwnCircle ? static_cast<double>(kMu0) * Weight : 0;
  }
  for (int K = 0; K < 6; ++K) {
    int Pivot = K;
    for (int I = K + 1; I < 6; ++I)
      if (std::fabs(A[I][K]) > std::fabs(A[Pivot][K])) Pivot = I;
    for (int J = 0; J < 7; ++J) std::swap(A[K][J], A[Pivot][J]);
    for (int I = K + 1; I < 6; ++I) {
      const double F = A[I][K] / A[K][K];
      for (int J = K; J < 7; ++J) A[I][J] -= F * A[K][J];
    }
  }
  double U[6];
  for (int K = 5; K >= 0; --K) {
    double Sum = A[K][6];
    for (int J = K + 1; J < 6; ++J) Sum -= A[K][J] * U[J];
    U[K] = Sum / A[K][K];
  }
  const double Up = std::pow(R3, P);  // C = c R3^-p, D = d R3^p
  return {U[2] * Up, U[4] * Up, U[5] * Up, U[0] / Up, U[1] / Up, U[3] / Up};
}

// The coefficients match an independent double-precision solution of the interface problem
// to 1e-6 (relative to the largest term they make at the circles, for those that nearly
// vanish), at the window's radii and on random geometries, for two, four and six poles.
TEST(SolveSheetFields, MatchAnIndependentSolutionOfTheInterfaceProblem) {
  std::mt19937 Random(39);
  std::uniform_real_distribution<float> Unit(0.0f, 1.0f);
  for (int N = 0; N < 60; ++N) {
    const bool Window = N < 3;
    const float R1 = Window ? 50 : 5 + 95 * Unit(Random);
    const float R2 = Window ? 60 : R1 * (1.02f + Unit(Random));
    const float R3 = Window ? 100 : R2 * (1.05f + Unit(Random));
    const float Mu = Window ? 1000 : std::pow(10.0f, 4 * Unit(Random));
    const int P = kPolePairs[N % 3];
    const TSheetSolution S = Solve(R1, R2, R3, Mu, 1.0f, 0.8333333f, P);
    SCOPED_TRACE(testing::Message()
                 << "R " << R1 << " " << R2 << " " << R3 << " mu " << Mu << " p " << P);
    for (const bool Rotor : {true, false}) {
      const TRadialCoefficients& C = Rotor ? S.Rotor : S.Stator;
      const std::array<double, 6> Expected = SolveByElimination(
          R1, R2, R3, Mu, P, Rotor ? 0 : 1, Rotor ? S.RotorWeight : S.StatorWeight);
      const float Actual[6] = {C.D2, C.D3, C.D4, C.C1, C.C2, C.C3};
      // Each coefficient against the size of its term at the circles it acts on.
      const double At[6] = {R1, R2, R3, R1, R2, R2};
      for (int K = 0; K < 6; ++K) {
        SCOPED_TRACE(testing::Message() << (Rotor ? "rotor " : "stator ") << K);
        const double Power = std::pow(At[K], K < 3 ? -P : P);
        double Largest = 0;
        for (int J = 0; J < 6; ++J)
          Largest = std::max(Largest, std::fabs(Expected[J] * std::pow(At[J], J < 3 ? -P : P)));
        EXPECT_NEAR(Actual[K] * Power, Expected[K] * Power,
                    1e-6 * std::max(std::fabs(Expected[K] * Power), 1e-3 * Largest));
      }
    }
  }
}

// Each weight scales its own sheet and nothing else.
TEST(SolveSheetFields, WeightsScaleOnlyTheirOwnSheet) {
  const TSheetSolution Base = StartupSheets();
  const TSheetSolution Stator2 = Solve(50, 60, 100, 1000, 1.0f, 2 * 0.8333333f);
  const TSheetSolution Rotor0 = Solve(50, 60, 100, 1000, 0.0f, 0.8333333f);
  constexpr float TRadialCoefficients::* kAll[] = {
      &TRadialCoefficients::D2, &TRadialCoefficients::D3, &TRadialCoefficients::D4,
      &TRadialCoefficients::C1, &TRadialCoefficients::C2, &TRadialCoefficients::C3};
  for (auto K : kAll) {
    EXPECT_EQ(Stator2.Stator.*K, 2 * (Base.Stator.*K));
    EXPECT_EQ(Stator2.Rotor.*K, Base.Rotor.*K);
    EXPECT_EQ(Rotor0.Rotor.*K, 0.0f);
    EXPECT_EQ(Rotor0.Stator.*K, Base.Stator.*K);
  }
}

}  // namespace
}  // namespace ferrodyn
