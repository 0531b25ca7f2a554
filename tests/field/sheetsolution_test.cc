#include "field/sheetsolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

namespace ferrodyn {
namespace {

constexpr long double kMu0 = 1.2566370614359173e-06L;

TSheetSolution Solve(float R1, float R2, float R3, float Mu, float RotorWeight = 1.0f,
                     float StatorWeight = 0.8333333f) {
  TSheetSolution Sheets;
  Sheets.RotorWeight = RotorWeight;
  Sheets.StatorWeight = StatorWeight;
  SolveSheetFields(Sheets, R1, R2, R3, Mu);
  return Sheets;
}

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
  TRadialCoefficients TSheetSolution::*Sheet;
  float TRadialCoefficients::*Coefficient;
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

// f and f' just inside and just outside a circle, with the sums of the magnitudes of the
// terms that make them up (the scale of their single rounding).
struct TRadialValues {
  long double Inner, Outer, InnerSlope, OuterSlope, Scale, SlopeScale;
};

// Circle Index (1, 2, 3) of radius R.
TRadialValues AtCircle(const TRadialCoefficients& C, int Index, long double R) {
  // The terms D/r and K r of the region with coefficients (D, K) at R, and their derivatives.
  struct TTerms {
    long double Value, Slope, Scale, SlopeScale;
  };
  const auto Terms = [R](long double D, long double K) {
    return TTerms{D / R + K * R, -D / (R * R) + K, std::fabs(D / R) + std::fabs(K * R),
                  std::fabs(D / (R * R)) + std::fabs(K)};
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
      const TRadialValues V = AtCircle(Sheet.C, I + 1, Radii[I]);
      EXPECT_LE(std::fabs(V.Inner - V.Outer), 1e-6L * V.Scale);
      const long double Jump = I == Sheet.OwnCircle ? kMu0 * Sheet.Weight : 0;
      const long double Flux = V.InnerSlope / MuIn[I] - V.OuterSlope / MuOut[I];
      EXPECT_LE(std::fabs(Flux - Jump), 1e-6L * (V.SlopeScale + Jump));
    }
  }
}

TEST(SolveSheetFields, StartupSolvesTheInterfaceProblem) {
  ExpectInterfaceConditions(StartupSheets(), 1000);
}

TEST(SolveSheetFields, RandomGeometriesSolveTheInterfaceProblem) {
  std::mt19937 Random(20240611);
  std::uniform_real_distribution<float> Unit(0.0f, 1.0f);
  for (int N = 0; N < 300; ++N) {
    const float R1 = 5 + 95 * Unit(Random);
    const float R2 = R1 * (1.02f + Unit(Random));
    const float R3 = R2 * (1.05f + Unit(Random));
    const float Mu = std::pow(10.0f, 4 * Unit(Random));  // 1 .. 10000
    const TSheetSolution S =
        Solve(R1, R2, R3, Mu, 0.1f + 2 * Unit(Random), 0.1f + 2 * Unit(Random));
    SCOPED_TRACE(testing::Message() << "R " << R1 << " " << R2 << " " << R3 << " mu " << Mu);
    ExpectInterfaceConditions(S, Mu);
  }
}

// Each weight scales its own sheet and nothing else.
TEST(SolveSheetFields, WeightsScaleOnlyTheirOwnSheet) {
  const TSheetSolution Base = StartupSheets();
  const TSheetSolution Stator2 = Solve(50, 60, 100, 1000, 1.0f, 2 * 0.8333333f);
  const TSheetSolution Rotor0 = Solve(50, 60, 100, 1000, 0.0f, 0.8333333f);
  constexpr float TRadialCoefficients::*kAll[] = {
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
