// The circle diagram's construction: exact without stator resistance (the readings are the power
// balance to 1e-9 at every slider position and setting), and with it the lengths of the segment
// measured directly, each line's reading a constant factor of the true power.
#include "machine/circlediagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "machine/power.h"
#include "machine/settings.h"

namespace ferrodyn {
namespace {

// The horizontal distance from P to the line through A and B, signed positive where P lies to the
// right of it: formed from the cross product, not as the construction interpolates.
double DistanceRight(const TCurrentParts& P, const TCurrentParts& A, const TCurrentParts& B) {
  const double Cross = (P.Re - A.Re) * (B.Im - A.Im) - (P.Im - A.Im) * (B.Re - A.Re);
  return Cross / (B.Im - A.Im);
}

struct TSetting {
  int RotorResistance;
  int Voltage;
};
constexpr TSetting kSettings[] = {{100, 100}, {200, 58}, {20, 130}, {500, 100}};

TEST(CircleDiagramTest, WithoutStatorResistanceTheReadingsAreThePowerBalance) {
  for (const TSetting& Setting : kSettings) {
    const TMachineConstants M = MachineConstantsOf({Setting.RotorResistance, Setting.Voltage, 0});
    for (int Position = kMinPosition; Position <= kMaxPosition; ++Position) {
      const float Slip = SlipFromPosition(Position);
      const TComplex I1 = ComputeOperatingPoint(M, Real48(Slip)).StatorCurrent;
      const TCircleDiagram D = CircleDiagramOf(M, Slip);
      const TPowerFlow Flow = PowerFlowAt(M.Voltage, I1, Slip);
      const std::string Name = std::to_string(Setting.RotorResistance) + "/" +
                               std::to_string(Setting.Voltage) + " at " + std::to_string(Position);
      EXPECT_EQ(D.TorqueLine.From.Re, 0) << Name;  // the axis across U
      EXPECT_EQ(D.TorqueLine.To.Re, 0) << Name;
      EXPECT_NEAR(D.Readings.Input, Flow.Input, 1e-9) << Name;
      EXPECT_NEAR(D.Readings.AirGap, Flow.AirGap, 1e-9) << Name;
      EXPECT_NEAR(D.Readings.Mechanical, Flow.Mechanical, 1e-9) << Name;
      ASSERT_TRUE(D.Readings.Slip.has_value()) << Name;
      EXPECT_NEAR(*D.Readings.Slip, Slip, 1e-9) << Name;
      ASSERT_EQ(D.Readings.Efficiency.has_value(), Flow.Efficiency.has_value()) << Name;
      if (Flow.Efficiency) {
        EXPECT_NEAR(*D.Readings.Efficiency, *Flow.Efficiency, 1e-9) << Name;
      }
    }
  }
}

TEST(CircleDiagramTest, AtTheLinesOwnPointsTheReadingsAreExactlyZero) {
  for (const int R1 : {0, 100, 200}) {
    const TMachineConstants M = MachineConstantsOf({100, 100, R1});
    const TCircleDiagram Idle = CircleDiagramOf(M, 0);
    EXPECT_EQ(Idle.Readings.AirGap, 0) << R1;
    EXPECT_EQ(Idle.Readings.Mechanical, 0) << R1;
    EXPECT_FALSE(Idle.Readings.Slip.has_value()) << R1;
    const TCircleDiagram Standstill = CircleDiagramOf(M, SlipFromPosition(-100));
    EXPECT_EQ(Standstill.Readings.Mechanical, 0) << R1;
    EXPECT_FALSE(Standstill.Readings.Efficiency.has_value()) << R1;
    EXPECT_EQ(*Standstill.Readings.Slip, 1) << R1;
  }
}

// The torque line's second point is the locus's limit: the model's current at a slip of 1e6 lies
// within 1e-5 of it.
TEST(CircleDiagramTest, TheTorqueLineEndsWhereTheLocusGoesAtInfiniteSlip) {
  for (const int R1 : {0, 5, 100, 200}) {
    const TMachineConstants M = MachineConstantsOf({100, 100, R1});
    const TCurrentParts Limit = StatorCurrentAt(M, std::nullopt);
    for (const long double S : {1e6L, -1e6L}) {
      const TComplex I1 = ComputeOperatingPoint(M, Real48(S)).StatorCurrent;
      EXPECT_NEAR(I1.Re.Value(), Limit.Re, 1e-5) << R1;
      EXPECT_NEAR(I1.Im.Value(), Limit.Im, 1e-5) << R1;
    }
  }
}

// With stator resistance: the readings are U times the segment's parts measured directly, and
// each line's reading is the true power times a factor of its own, the same at every slip: above
// 1, the torque line's the same at every rotor resistance and voltage.
TEST(CircleDiagramTest, WithStatorResistanceEachLineReadsItsPowerTimesAConstant) {
  for (const int R1 : {5, 50, 100, 200}) {
    double TorqueLineFactor = 0;
    for (const TSetting& Setting : kSettings) {
      const TMachineConstants M = MachineConstantsOf({Setting.RotorResistance, Setting.Voltage, R1});
      const double U = static_cast<double>(M.Voltage.Re.Value());
      double AirGapFactor = 0;
      double MechanicalFactor = 0;
      for (const int Position : {-200, -150, -100, -60, -20, -5, 5, 20, 60, 100}) {
        const float Slip = SlipFromPosition(Position);
        const TComplex I1 = ComputeOperatingPoint(M, Real48(Slip)).StatorCurrent;
        const TCircleDiagram D = CircleDiagramOf(M, Slip);
        const TPowerFlow Flow = PowerFlowAt(M.Voltage, I1, Slip, M.StatorResistance);
        const std::string Name = std::to_string(R1) + " " +
                                 std::to_string(Setting.RotorResistance) + "/" +
                                 std::to_string(Setting.Voltage) + " at " + std::to_string(Position);
        EXPECT_NEAR(D.Readings.Input, Flow.Input, 1e-11 * std::fabs(Flow.Input)) << Name;
        const double AirGap = U * DistanceRight(D.Point, D.TorqueLine.From, D.TorqueLine.To);
        const double Mechanical = U * DistanceRight(D.Point, D.PowerLine.From, D.PowerLine.To);
        EXPECT_NEAR(D.Readings.AirGap, AirGap, 1e-12) << Name;
        EXPECT_NEAR(D.Readings.Mechanical, Mechanical, 1e-12) << Name;
        EXPECT_EQ(D.Readings.Input, U * D.Point.Re) << Name;
        EXPECT_NEAR(D.Point.Re - D.TorqueCrossing, AirGap / U, 1e-12) << Name;
        EXPECT_NEAR(D.Point.Re - D.PowerCrossing, Mechanical / U, 1e-12) << Name;
        const double A = D.Readings.AirGap / Flow.AirGap;
        const double P = D.Readings.Mechanical / Flow.Mechanical;
        if (AirGapFactor == 0) {
          AirGapFactor = A;
          MechanicalFactor = P;
        }
        EXPECT_NEAR(A, AirGapFactor, 1e-9) << Name;
        if (Position != -100) {
          EXPECT_NEAR(P, MechanicalFactor, 1e-9) << Name;
        }
      }
      EXPECT_GT(AirGapFactor, 1) << R1;
      EXPECT_GT(MechanicalFactor, AirGapFactor) << R1;
      EXPECT_LT(MechanicalFactor, 1.13) << R1;
      if (TorqueLineFactor == 0) TorqueLineFactor = AirGapFactor;
      EXPECT_NEAR(AirGapFactor, TorqueLineFactor, 1e-9) << R1;
    }
  }
}

}  // namespace
}  // namespace ferrodyn
