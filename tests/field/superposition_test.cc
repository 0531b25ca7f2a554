#include "field/superposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <string>

#include "field/sheetsolution.h"
#include "model/operatingpoint.h"
#include "tests/support/startup.h"

namespace ferrodyn {
namespace {

constexpr double kPi = std::numbers::pi;

TSheetSolution StartupSheets() {
  return startup::Sheets();
}

TFieldSolution FieldAtSlip(long double Slip) {
  return startup::FieldAtSlip(Real48(Slip));
}

// The amplitude of A on the circle of Radius with P pole pairs: A(r, 0) = -a_C(r),
// A(r, pi/(2p)) = a_S(r).
double Amplitude(const TFieldSolution& F, float Radius, int P = 1) {
  return std::hypot(VectorPotential(F, Radius, 0.0f),
                    VectorPotential(F, Radius, static_cast<float>(1.5707964f / P)));
}

// The size of the terms that make up A near a circle of radius R, the scale of the single
// rounding of the coefficients: in the stator iron D3/r and C3 r nearly cancel.
double TermScale(const TFieldSolution& F, float R) {
  double Scale = 0;
  for (const TRadialCoefficients* C : {&F.SinTerms, &F.CosTerms}) {
    Scale += std::fabs(C->C1 * R) + std::fabs(C->D2 / R) + std::fabs(C->C2 * R) +
             std::fabs(C->D3 / R) + std::fabs(C->C3 * R) + std::fabs(C->D4 / R);
  }
  return Scale;
}

constexpr float TRadialCoefficients::* kAll[] = {
    &TRadialCoefficients::D2, &TRadialCoefficients::D3, &TRadialCoefficients::D4,
    &TRadialCoefficients::C1, &TRadialCoefficients::C2, &TRadialCoefficients::C3};

TEST(SuperposeFields, ZeroCurrentsGiveAZeroField) {
  TFieldSolution F;
  F.SinTerms.C2 = 1;  // overwritten
  SuperposeFields(F, StartupSheets(), 0, 0, 0, 0);
  for (auto K : kAll) {
    EXPECT_EQ(F.SinTerms.*K, 0.0f);
    EXPECT_EQ(F.CosTerms.*K, 0.0f);
  }
  EXPECT_EQ(F.R1, 50.0f);
  EXPECT_EQ(F.R2, 60.0f);
  EXPECT_EQ(F.R3, 100.0f);
  for (float R : {0.0f, 30.0f, 50.0f, 60.0f, 100.0f, 150.0f}) {
    EXPECT_EQ(VectorPotential(F, R, 0.7f), 0.0f) << R;
  }
}

// One sheet driven by a unit vector: its coefficients land in the set of that component, and
// A is largest a quarter turn counter-clockwise from the vector, at every radius.
struct SingleSheetCase {
  const char* Name;
  float StatorX, StatorY, RotorX, RotorY;
  bool Rotor;        // which sheet is driven
  bool Sine;         // the set that receives it
  float Sign;        // the factor it receives
  double MaximumAt;  // angle of the maximum of A
};

void PrintTo(const SingleSheetCase& C, std::ostream* OS) {
  *OS << C.Name;
}

const SingleSheetCase kSingleSheetCases[] = {
    {"rotor_x", 0, 0, 1, 0, true, true, 1, kPi / 2},
    {"rotor_y", 0, 0, 0, 1, true, false, 1, kPi},
    {"stator_x", 1, 0, 0, 0, false, true, 1, kPi / 2},
    {"stator_at_zero_slip", 0, -1, 0, 0, false, false, -1, 0},
};

class SingleSheet : public testing::TestWithParam<SingleSheetCase> {};

TEST_P(SingleSheet, LandsInItsSetAndPeaksAQuarterTurnAhead) {
  const SingleSheetCase& C = GetParam();
  const TSheetSolution Sheets = StartupSheets();
  TFieldSolution F;
  SuperposeFields(F, Sheets, C.StatorX, C.StatorY, C.RotorX, C.RotorY);
  const TRadialCoefficients& Driven = C.Rotor ? Sheets.Rotor : Sheets.Stator;
  const TRadialCoefficients& Receiving = C.Sine ? F.SinTerms : F.CosTerms;
  const TRadialCoefficients& Other = C.Sine ? F.CosTerms : F.SinTerms;
  for (auto K : kAll) {
    EXPECT_EQ(Receiving.*K, C.Sign * (Driven.*K));
    EXPECT_EQ(Other.*K, 0.0f);
  }
  for (float R : {10.0f, 50.0f, 55.0f, 60.0f, 80.0f, 100.0f, 140.0f}) {
    int Best = 0;
    float BestValue = -1;
    for (int I = 0; I < 3600; ++I) {
      const float A = VectorPotential(F, R, static_cast<float>(I * kPi / 1800));
      if (A > BestValue) BestValue = A, Best = I;
    }
    EXPECT_GT(BestValue, 0.0f) << R;
    EXPECT_NEAR(Best * kPi / 1800, C.MaximumAt, 2e-3) << R;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SingleSheet, testing::ValuesIn(kSingleSheetCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// With p pole pairs A changes sign 2p times on every circle in the air gap, and a pole pitch
// (1/(2p) of a turn) on it changes the sign of A.
TEST(VectorPotential, ChangesSignTwiceForEachPolePairInTheAirGap) {
  for (const int P : {1, 2, 3}) {
    for (const long double Slip : {0.2L, 1.0L, -0.5L, 0.00001L}) {
      const TFieldSolution F = startup::FieldAtSlip(Real48(Slip), P);
      EXPECT_EQ(F.PolePairs, P);
      for (const float R : {50.5f, 55.0f, 59.5f}) {
        SCOPED_TRACE(testing::Message()
                     << "p " << P << " slip " << static_cast<double>(Slip) << " r " << R);
        constexpr int kSamples = 3600;
        int Changes = 0;
        float Previous = VectorPotential(F, R, static_cast<float>(-2 * kPi / kSamples));
        for (int I = 0; I < kSamples; ++I) {
          const float Angle = static_cast<float>(I * 2 * kPi / kSamples);
          const float A = VectorPotential(F, R, Angle);
          if ((A < 0) != (Previous < 0)) ++Changes;
          Previous = A;
          EXPECT_NEAR(VectorPotential(F, R, static_cast<float>(Angle + kPi / P)), -A,
                      1e-6 * Amplitude(F, R, P));
        }
        EXPECT_EQ(Changes, 2 * P);
      }
    }
  }
}

// The field of any currents is the sum of the four unit fields scaled by the current parts.
TEST(SuperposeFields, IsLinearInTheFourCurrentParts) {
  const TSheetSolution Sheets = StartupSheets();
  TFieldSolution Unit[4];
  SuperposeFields(Unit[0], Sheets, 1, 0, 0, 0);
  SuperposeFields(Unit[1], Sheets, 0, 1, 0, 0);
  SuperposeFields(Unit[2], Sheets, 0, 0, 1, 0);
  SuperposeFields(Unit[3], Sheets, 0, 0, 0, 1);
  const float Parts[4] = {5.0f, -6.0f, -5.0f, 5.0f};  // slip 0.2
  TFieldSolution F;
  SuperposeFields(F, Sheets, Parts[0], Parts[1], Parts[2], Parts[3]);
  std::mt19937 Random(7);
  std::uniform_real_distribution<float> Radius(0.0f, 160.0f), Angle(-3.2f, 6.3f);
  for (int N = 0; N < 500; ++N) {
    const float R = Radius(Random), Th = Angle(Random);
    double Sum = 0, Scale = 0;
    for (int I = 0; I < 4; ++I) {
      Sum += Parts[I] * static_cast<double>(VectorPotential(Unit[I], R, Th));
      Scale += std::fabs(Parts[I]) * Amplitude(Unit[I], R);
    }
    EXPECT_NEAR(VectorPotential(F, R, Th), Sum, 1e-6 * Scale) << R << " " << Th;
  }
}

// A field whose radial function differs plainly from region to region, so each value shows
// which formula was used: a_S = r, 1000/r + 2r, 3000/r + 3r, 40000/r.
TFieldSolution SteppedField() {
  TFieldSolution F;
  F.SinTerms = {1000, 3000, 40000, 1, 2, 3};
  F.R1 = 50;
  F.R2 = 60;
  F.R3 = 100;
  return F;
}

struct RegionCase {
  const char* Name;
  float Radius;
  double Expected;  // A at angle pi/2: a_S(Radius)
};

void PrintTo(const RegionCase& C, std::ostream* OS) {
  *OS << C.Name;
}

const RegionCase kRegionCases[] = {
    {"axis", 0.0f, 0.0},
    {"rotor_iron", 20.0f, 20.0},
    {"below_R1", std::nextafter(50.0f, 0.0f), 50.0},
    {"at_R1_is_air_gap", 50.0f, 120.0},
    {"below_R2", std::nextafter(60.0f, 0.0f), 1000.0 / 60 + 120},
    {"at_R2_is_stator_iron", 60.0f, 230.0},
    {"below_R3", std::nextafter(100.0f, 0.0f), 330.0},
    {"at_R3_is_outside", 100.0f, 400.0},
    {"far_outside", 400.0f, 100.0},
};

class Regions : public testing::TestWithParam<RegionCase> {};

TEST_P(Regions, StrictTestsPutALimitInTheOuterRegion) {
  const RegionCase& C = GetParam();
  EXPECT_NEAR(VectorPotential(SteppedField(), C.Radius, 1.5707964f), C.Expected, 1e-4);
  EXPECT_NEAR(VectorPotential(SteppedField(), C.Radius, -1.5707964f), -C.Expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, Regions, testing::ValuesIn(kRegionCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A potential that grows with cos: only the cosine set, entered with the minus sign.
TEST(VectorPotential, CosineSetEntersNegated) {
  TFieldSolution F = SteppedField();
  F.CosTerms = F.SinTerms;
  F.SinTerms = {};
  EXPECT_EQ(VectorPotential(F, 50.0f, 0.0f), -120.0f);
  EXPECT_EQ(VectorPotential(F, 50.0f, 3.1415927f), 120.0f);
}

// On the real fields the three circles join up to single rounding.
TEST(VectorPotential, IsContinuousAcrossTheCircles) {
  for (long double Slip : {0.0L, 0.2L, 1.0L, -1.0L}) {
    const TFieldSolution F = FieldAtSlip(Slip);
    for (float R : {F.R1, F.R2, F.R3}) {
      for (float Th : {0.0f, 0.5f, 1.5707964f, 2.5f, 4.0f, -1.0f}) {
        EXPECT_NEAR(VectorPotential(F, R, Th), VectorPotential(F, std::nextafter(R, 0.0f), Th),
                    1e-6 * TermScale(F, R))
            << Slip << " " << R << " " << Th;
      }
    }
  }
}

TEST(VectorPotential, HalfATurnNegates) {
  std::mt19937 Random(11);
  std::uniform_real_distribution<float> Radius(0.0f, 200.0f), Angle(-3.2f, 3.2f);
  for (long double Slip : {0.0L, 0.2L, 1.0L, -1.0L, 2.0L}) {
    const TFieldSolution F = FieldAtSlip(Slip);
    for (int N = 0; N < 300; ++N) {
      const float R = Radius(Random), Th = Angle(Random);
      const float Turned = static_cast<float>(static_cast<long double>(Th) + kPi);
      EXPECT_NEAR(VectorPotential(F, R, Turned), -VectorPotential(F, R, Th), 1e-6 * Amplitude(F, R))
          << Slip << " " << R << " " << Th;
    }
  }
}

}  // namespace
}  // namespace ferrodyn
