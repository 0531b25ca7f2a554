/*
 * Checks how slips and currents become pixels, without creating a window. Currents from
 * ComputeOperatingPoint are placed around an origin at 13 pixels per unit, with the imaginary axis
 * pointing up; the chart functions take the slip directly. Origins and scales are passed in each
 * call, so the tests share no state.
 */
#include "window/viewgeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/operatingpoint.h"
#include "tests/support/startup.h"

namespace ferrodyn {
namespace {

struct LocusCase {
  long double Slip;
  TPoint Pixel;
};

// The expected pixels lie on a circle of radius 65 about (125, 228), give or take rounding; slip 0
// gives its top, (125, 163).
TEST(LocusPixel, PointsOfTheStatorCurrentCircle) {
  const LocusCase Cases[] = {
      {-5.0L, {120, 293}},          {LocusSlip(-100), {112, 292}}, {LocusSlip(-99), {112, 292}},
      {LocusSlip(-98), {112, 292}}, {LocusSlip(-10), {60, 228}},   {LocusSlip(-5), {73, 189}},
      {0.0L, {125, 163}},           {LocusSlip(5), {177, 189}},    {LocusSlip(10), {190, 228}},
      {LocusSlip(97), {138, 292}},  {LocusSlip(100), {138, 292}},
  };
  for (const LocusCase& C : Cases) {
    SCOPED_TRACE(static_cast<double>(C.Slip));
    const TOperatingPoint P = ComputeOperatingPoint(startup::Machine(), Real48(C.Slip));
    EXPECT_EQ(LocusPixel(P.StatorCurrent, 125, 150, 13.0f), C.Pixel);
  }
}

// Tips handed to DrawArrow for the slider positions: rotor, then stator.
TEST(PhasorTip, TipsForSliderPositions) {
  struct Case {
    int Position;
    TArrowTip Rotor, Stator;
  };
  // At -20 the slip is 0.2, the rotor current -5 + 5j and the stator current 5 - 6j, so the tips
  // are (125 - 65, 150 - 65) and (125 + 65, 150 + 78).
  const Case Cases[] = {
      {-100, {100, 25}, {150, 288}},
      {-20, {60, 85}, {190, 228}},
      {20, {190, 85}, {60, 228}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Position);
    const TOperatingPoint P =
        ComputeOperatingPoint(startup::Machine(), Real48(SlipFromPosition(C.Position)));
    const TArrowTip R = PhasorTip(P.RotorCurrent, 125, 150, 13.0f);
    const TArrowTip S = PhasorTip(P.StatorCurrent, 125, 150, 13.0f);
    // Tips keep their fractions, so they are rounded before being compared with whole pixels.
    EXPECT_EQ(std::lrint(R.X), std::lrint(C.Rotor.X));
    EXPECT_EQ(std::lrint(R.Y), std::lrint(C.Rotor.Y));
    EXPECT_EQ(std::lrint(S.X), std::lrint(C.Stator.X));
    EXPECT_EQ(std::lrint(S.Y), std::lrint(C.Stator.Y));
  }
  // Start-up: I1 = -j exactly, the arrow from (125, 150) to (125, 163).
  const TArrowTip Start = PhasorTip(TComplex{Real48(0.0L), Real48(-1.0L)}, 125, 150, 13.0f);
  EXPECT_EQ(Start.X, 125.0f);
  EXPECT_EQ(Start.Y, 163.0f);
}

TEST(Chart, CurvePoints) {
  EXPECT_EQ(ChartX(2.0f, 150), 50);
  EXPECT_EQ(ChartY(2.0f, 50, 48, 0.2f), 40);
  struct Case {
    int N;
    TPoint Pixel;
  };
  // For N = 100 the slip is about 2 and the torque 2 / (10 + 0.1) = 0.198 of breakdown, so the row
  // is 50 - 48 * 0.198 = 40.5, just below the tie, hence 40.
  const Case Cases[] = {{100, {50, 40}}, {99, {51, 40}},   {10, {140, 2}},  {0, {150, 50}},
                        {-1, {151, 60}}, {-10, {160, 98}}, {-50, {200, 68}}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.N);
    const float S = ChartRunningSlip(C.N);
    EXPECT_EQ((TPoint{ChartX(S, 150), ChartY(S, 50, 48, 0.2f)}), C.Pixel);
  }
  // The small offset keeps the slip off zero, where the torque formula would divide by it.
  EXPECT_EQ(ChartRunningSlip(0), 0.00001f);
  EXPECT_EQ(ChartRunningSlip(-50), -0.99999f);
}

// The dot for slider positions, including those where the single's rounding error or a tie
// decides the column.
TEST(Chart, OperatingPointDot) {
  struct Case {
    int Position;
    TPoint Dot;
  };
  // At -3 the single lies just under 0.03, so 148.5 tips up to 149; at -5 it lies just over 0.05,
  // so 147.5 tips down to 147. Quarters are exact, and their ties go to the even column: 137.5 to
  // 138, 162.5 to 162.
  const Case Cases[] = {{-200, {50, 40}}, {-100, {100, 32}}, {-20, {140, 2}}, {0, {150, 50}},
                        {20, {160, 98}},  {100, {200, 68}},  {-3, {149, 36}}, {-5, {147, 27}},
                        {-25, {138, 3}},  {25, {162, 97}},   {-75, {112, 26}}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Position);
    const float S = SlipFromPosition(C.Position);
    EXPECT_EQ((TPoint{ChartX(S, 150), ChartY(S, 50, 48, 0.2f)}), C.Dot);
  }
}

}  // namespace
}  // namespace ferrodyn
