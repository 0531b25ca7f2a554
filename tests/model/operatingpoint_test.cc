#include "model/operatingpoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "tests/support/startup.h"

namespace ferrodyn {
namespace {

struct CurrentCase {
  const char* Name;
  long double Slip;
  double StatorRe, StatorIm, RotorRe, RotorIm;
};

// Currents to five decimals for the start-up machine.
const CurrentCase kCurrentCases[] = {
    {"slider_at_zero", 0.00001f, 0.00050, -1.00000, -0.00050, 0.00000},
    {"s_0_01", 0.01L, 0.49875, -1.02494, -0.49875, 0.02494},
    {"s_0_1", 0.1L, 4.00000, -3.00000, -4.00000, 2.00000},
    {"breakdown", 0.2L, 5.00000, -6.00000, -5.00000, 5.00000},
    {"standstill", 1.0L, 1.92308, -10.61538, -1.92308, 9.61538},
    {"braking", 2.0L, 0.99010, -10.90099, -0.99010, 9.90099},
    {"generating_breakdown", -0.2L, -5.00000, -6.00000, 5.00000, 5.00000},
    {"generating", -1.0L, -1.92308, -10.61538, 1.92308, 9.61538},
    {"locus_start", -5.0L, -0.39936, -10.98403, 0.39936, 9.98403},
};

class OperatingPointCurrents : public testing::TestWithParam<CurrentCase> {};

TEST_P(OperatingPointCurrents, MatchTableToFiveDecimals) {
  const CurrentCase& C = GetParam();
  const TOperatingPoint P = ComputeOperatingPoint(startup::Machine(), Real48(C.Slip));
  constexpr double kHalfLastDecimal = 0.5e-5 + 1e-9;
  EXPECT_NEAR(static_cast<double>(P.StatorCurrent.Re.Value()), C.StatorRe, kHalfLastDecimal);
  EXPECT_NEAR(static_cast<double>(P.StatorCurrent.Im.Value()), C.StatorIm, kHalfLastDecimal);
  EXPECT_NEAR(static_cast<double>(P.RotorCurrent.Re.Value()), C.RotorRe, kHalfLastDecimal);
  EXPECT_NEAR(static_cast<double>(P.RotorCurrent.Im.Value()), C.RotorIm, kHalfLastDecimal);
}

INSTANTIATE_TEST_SUITE_P(Table, OperatingPointCurrents, testing::ValuesIn(kCurrentCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ComputeOperatingPoint, ZeroSlipIsExact) {
  const TOperatingPoint P = ComputeOperatingPoint(startup::Machine(), Real48(0.0L));
  EXPECT_EQ(P.StatorCurrent.Re.Value(), 0.0L);
  EXPECT_EQ(P.StatorCurrent.Im.Value(), -1.0L);
  EXPECT_EQ(P.RotorCurrent.Re.Value(), 0.0L);
  EXPECT_EQ(P.RotorCurrent.Im.Value(), 0.0L);
}

TEST(ComputeOperatingPoint, SliderAtZeroGivesATinyRotorCurrent) {
  const TOperatingPoint P = ComputeOperatingPoint(startup::Machine(), Real48(SlipFromPosition(0)));
  const long double Im = P.RotorCurrent.Im.Value();
  EXPECT_GT(Im, 2.4e-8L);
  EXPECT_LT(Im, 2.6e-8L);
  EXPECT_NE(P.RotorCurrent.Re.Value(), 0.0L);
}

// The invariants of the circuit hold over the whole locus: I1 + I2 = -j, and negating the slip
// mirrors both currents about the imaginary axis.
TEST(ComputeOperatingPoint, SumIsMagnetizingCurrentAndNegatedSlipMirrors) {
  const TMachineConstants M = startup::Machine();
  for (int N = -100; N <= 100; ++N) {
    SCOPED_TRACE(N);
    const Real48 S = LocusSlip(N);
    const TOperatingPoint P = ComputeOperatingPoint(M, S);
    EXPECT_NEAR(static_cast<double>(P.StatorCurrent.Re + P.RotorCurrent.Re), 0.0, 1e-10);
    EXPECT_NEAR(static_cast<double>(P.StatorCurrent.Im + P.RotorCurrent.Im), -1.0, 1e-10);
    const TOperatingPoint Q = ComputeOperatingPoint(M, Real48(-S.Value()));
    EXPECT_EQ(Q.StatorCurrent.Re.Value(), -P.StatorCurrent.Re.Value());
    EXPECT_EQ(Q.StatorCurrent.Im.Value(), P.StatorCurrent.Im.Value());
    EXPECT_EQ(Q.RotorCurrent.Re.Value(), -P.RotorCurrent.Re.Value());
    EXPECT_EQ(Q.RotorCurrent.Im.Value(), P.RotorCurrent.Im.Value());
    // Every stator current lies on the circle about -j(U/Xh + U/(2 X2)) of radius U/(2 X2):
    // about -6j and 5, with X2 the single nearest 0.2.
    if (N != 0) {
      const double Radius = 2.0 / (2.0 * static_cast<double>(M.LeakageReactance));
      const double Re = static_cast<double>(P.StatorCurrent.Re.Value());
      const double Im = static_cast<double>(P.StatorCurrent.Im.Value());
      EXPECT_NEAR(std::hypot(Re, Im + 1.0 + Radius), Radius, 1e-9);
    }
  }
}

// With stator resistance R1 the circuit is R1 in series with jXh || (R2/s + jX2). Worked by hand
// for U = 2, Xh = 2, X2 = 0.2, R2 = 0.04; at R1 = 0.08 and s = 0.2, say: R2/s + jX2 = 0.2 + 0.2j,
// its parallel with 2j is (0.8 + 0.96j) / 4.88, so I1 = 2 / (0.08 + (0.8 + 0.96j) / 4.88) =
// 4.96795 - 4.00641j; U_h = 2 - 0.08 I1 and I2 = -U_h / (0.2 + 0.2j) = -4.80769 + 3.20513j. At
// s = 0 the rotor branch is open: I1 = U / (R1 + jXh), I2 = 0.
struct StatorCase {
  const char* Name;
  float StatorResistance;
  long double Slip;
  double StatorRe, StatorIm, RotorRe, RotorIm;
};

const StatorCase kStatorCases[] = {
    {"r002_open", 0.02f, 0.0L, 0.0099990, -0.9999000, 0, 0},
    {"r002_breakdown", 0.02f, 0.2L, 5.0718742, -5.4244643, -5.0176295, 4.4751831},
    {"r002_generating", 0.02f, -0.2L, -4.8449399, -6.6217857, 4.9111577, 5.5733363},
    {"r004_standstill", 0.04f, 1.0L, 3.7835839, -9.4486895, -3.5946101, 8.5243612},
    {"r004_motor", 0.04f, 0.05L, 2.2910993, -1.4473487, -2.2621524, 0.4931707},
    {"r004_open", 0.04f, 0.0L, 0.0199920, -0.9996002, 0, 0},
    {"r008_breakdown", 0.08f, 0.2L, 4.9679487, -4.0064103, -4.8076923, 3.2051282},
    {"r008_standstill", 0.08f, 1.0L, 4.9090742, -7.9215650, -4.5922116, 7.1179280},
    {"r008_generating", 0.08f, -0.2L, -3.6697248, -8.6009174, 4.0137615, 7.4541284},
};

class StatorResistanceCurrents : public testing::TestWithParam<StatorCase> {};

TEST_P(StatorResistanceCurrents, MatchTheCircuit) {
  const StatorCase& C = GetParam();
  TMachineConstants M = startup::Machine();
  M.StatorResistance = C.StatorResistance;
  const TOperatingPoint P = ComputeOperatingPoint(M, Real48(C.Slip));
  // The machine's constants are singles (0.2f, 0.02f, ...): 1e-6 covers them.
  EXPECT_NEAR(static_cast<double>(P.StatorCurrent.Re.Value()), C.StatorRe, 1e-6);
  EXPECT_NEAR(static_cast<double>(P.StatorCurrent.Im.Value()), C.StatorIm, 1e-6);
  EXPECT_NEAR(static_cast<double>(P.RotorCurrent.Re.Value()), C.RotorRe, 1e-6);
  EXPECT_NEAR(static_cast<double>(P.RotorCurrent.Im.Value()), C.RotorIm, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, StatorResistanceCurrents, testing::ValuesIn(kStatorCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Over the whole locus, with stator resistance: I1 + I2 is the magnetizing current of the
// air-gap voltage, U_h / (jXh) with U_h = U - R1 I1; and I1 runs round a circle (the shifted
// one), whose centre the three points of s = 0, 1 and -1 fix.
TEST(ComputeOperatingPoint, WithStatorResistanceTheMagnetizingCurrentIsTheAirGapsAndTheLocusACircle) {
  for (const float R1 : {0.02f, 0.08f}) {
    TMachineConstants M = startup::Machine();
    M.StatorResistance = R1;
    const auto I1 = [&M](long double S) {
      const TOperatingPoint P = ComputeOperatingPoint(M, Real48(S));
      return std::complex<double>(static_cast<double>(P.StatorCurrent.Re.Value()),
                                  static_cast<double>(P.StatorCurrent.Im.Value()));
    };
    // The circle through three points.
    const std::complex<double> A = I1(0), B = I1(1), C = I1(-1);
    const double D = 2 * (A.real() * (B.imag() - C.imag()) + B.real() * (C.imag() - A.imag()) +
                          C.real() * (A.imag() - B.imag()));
    const double A2 = std::norm(A), B2 = std::norm(B), C2 = std::norm(C);
    const std::complex<double> Centre(
        (A2 * (B.imag() - C.imag()) + B2 * (C.imag() - A.imag()) + C2 * (A.imag() - B.imag())) / D,
        (A2 * (C.real() - B.real()) + B2 * (A.real() - C.real()) + C2 * (B.real() - A.real())) / D);
    const double Radius = std::abs(A - Centre);
    // Shifted: its centre lies right of the axis across U.
    EXPECT_GT(Centre.real(), 0.1) << R1;
    for (int N = -100; N <= 100; ++N) {
      SCOPED_TRACE(std::to_string(R1) + " " + std::to_string(N));
      const Real48 S = LocusSlip(N);
      const TOperatingPoint P = ComputeOperatingPoint(M, S);
      const std::complex<double> Stator(static_cast<double>(P.StatorCurrent.Re.Value()),
                                        static_cast<double>(P.StatorCurrent.Im.Value()));
      const std::complex<double> Rotor(static_cast<double>(P.RotorCurrent.Re.Value()),
                                       static_cast<double>(P.RotorCurrent.Im.Value()));
      const std::complex<double> AirGap = 2.0 - static_cast<double>(R1) * Stator;
      const std::complex<double> Magnetizing = AirGap / std::complex<double>(0, 2);
      EXPECT_NEAR(std::abs(Stator + Rotor - Magnetizing), 0, 1e-9);
      EXPECT_NEAR(std::abs(Stator - Centre), Radius, 1e-8);
    }
  }
}

TEST(SlipFromPosition, Mapping) {
  EXPECT_EQ(SlipFromPosition(-200), 2.0f);
  EXPECT_EQ(SlipFromPosition(-100), 1.0f);
  EXPECT_EQ(SlipFromPosition(0), 0.00001f);
  EXPECT_EQ(SlipFromPosition(100), -1.0f);
  EXPECT_EQ(SlipFromPosition(-20), 0.2f);
  for (int P = -200; P <= 100; ++P) {
    if (P == 0) continue;
    EXPECT_EQ(SlipFromPosition(P), static_cast<float>(-P / 100.0)) << P;
  }
}

TEST(LocusSlip, IsTheProductStoredAsSixBytes) {
  EXPECT_EQ(LocusSlip(0).Value(), 0.0L);
  EXPECT_EQ(LocusSlip(50).Value(), 1.0L);
  EXPECT_EQ(LocusSlip(-100).Value(), -2.0L);
  EXPECT_EQ(LocusSlip(1).GetBytes(), Real48(0.02L).GetBytes());
}

TEST(RotatePhasor, Cases) {
  float X = 0, Y = 0;
  RotatePhasor(0.3f, -7.25f, 0.0f, X, Y);
  EXPECT_EQ(X, 0.3f);
  EXPECT_EQ(Y, -7.25f);
  for (float Angle : {0.1f, 1.0f, 2.5f, -0.7f, 3.1415927f}) {
    SCOPED_TRACE(Angle);
    const long double A = Angle;
    RotatePhasor(1.0f, 0.0f, Angle, X, Y);
    EXPECT_EQ(X, static_cast<float>(std::cos(A)));
    EXPECT_EQ(Y, static_cast<float>(std::sin(A)));
    RotatePhasor(0.0f, 1.0f, Angle, X, Y);
    EXPECT_EQ(X, static_cast<float>(-std::sin(A)));
    EXPECT_EQ(Y, static_cast<float>(std::cos(A)));
  }
  // A quarter turn takes the stator current of slip 0 from -j to 1.
  RotatePhasor(0.0f, -1.0f, static_cast<float>(M_PI / 2), X, Y);
  EXPECT_NEAR(X, 1.0f, 1e-7);
  EXPECT_NEAR(Y, 0.0f, 1e-7);
}

}  // namespace
}  // namespace ferrodyn
