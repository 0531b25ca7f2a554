/*
 * Checks the arrow drawing and the angle function that goes with it, through tables of named
 * cases. Each arrow is drawn on a canvas that records its primitives, and the records are compared
 * whole, so order, points, pen and brush all count. Pen, brush and position get known values first
 * and are checked again at the end. The angle cases call DirectionAngle directly, some with a
 * length that pushes the arcsine's quotient past its limits.
 */
#include "draw/arrow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/support/recordingcanvas.h"

namespace ferrodyn {
namespace {

constexpr TColor kColor = 0x5A6E5A;

// X0 to Head are the arguments as passed; Tail and Tip are the end points after rounding to
// pixels.
struct ArrowCase {
  const char* Name;
  int Width;
  float X0, Y0, X1, Y1, Head;
  TPoint Tail, Tip;
  std::optional<std::array<TPoint, 2>> BackCorners;  // none: no head
};

void PrintTo(const ArrowCase& C, std::ostream* Os) {
  *Os << C.Name;
}

class DrawArrowTest : public testing::TestWithParam<ArrowCase> {};

// The shaft, then the head's three corners (tip first), all in the arrow's colour and width;
// afterwards the pen and brush are as before and the current position is the rounded tip.
TEST_P(DrawArrowTest, ShaftHeadAndState) {
  const ArrowCase& C = GetParam();
  TRecordingCanvas Canvas;
  Canvas.Pen = kPenBefore;
  Canvas.Brush = kBrushBefore;
  Canvas.MoveTo(kPosBefore.X, kPosBefore.Y);
  // The MoveTo above is recorded too, so the log is emptied to leave just what DrawArrow adds.
  Canvas.Records.clear();

  DrawArrow(Canvas, C.Width, kColor, C.X0, C.Y0, C.X1, C.Y1, C.Head);

  // The same pen and brush are expected in the MoveTo record, so both must be set before the first
  // move.
  const TPen Pen{kColor, C.Width};
  const TBrush Brush{kColor};
  std::vector<TCanvasRecord> Expected = {
      {TPrimitive::MoveTo, {C.Tail}, Pen, Brush},
      {TPrimitive::LineTo, {C.Tail, C.Tip}, Pen, Brush},
  };
  if (C.BackCorners)
    Expected.push_back(
        {TPrimitive::Polygon, {C.Tip, (*C.BackCorners)[0], (*C.BackCorners)[1]}, Pen, Brush});
  EXPECT_EQ(Canvas.Records, Expected);
  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
  // The head is drawn after the shaft, so its polygon must not move the position off the tip.
  EXPECT_EQ(Canvas.PenPos(), C.Tip);
}

using Corners = std::array<TPoint, 2>;

// A head is expected when its size without sign is less than the shaft's length: 0 against 48
// gives a polygon, 20 against 20 gives none. The first back corner is on the right hand when
// travelling towards the tip; y grows downwards, so "Right" has (100, 12) before (100, 8).
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawArrowTest,
    testing::Values(
        ArrowCase{
            "Right", 2, 10, 10, 110, 10, 10, {10, 10}, {110, 10}, Corners{{{100, 12}, {100, 8}}}},
        ArrowCase{
            "Down", 2, 10, 10, 10, 110, 10, {10, 10}, {10, 110}, Corners{{{8, 100}, {12, 100}}}},
        ArrowCase{
            "Left", 2, 110, 10, 10, 10, 10, {110, 10}, {10, 10}, Corners{{{20, 8}, {20, 12}}}},
        ArrowCase{"Up", 2, 10, 110, 10, 10, 10, {10, 110}, {10, 10}, Corners{{{12, 20}, {8, 20}}}},
        ArrowCase{
            "Diagonal", 2, 0, 0, 100, 100, 10, {0, 0}, {100, 100}, Corners{{{91, 95}, {95, 91}}}},
        ArrowCase{"NegativeHeadAsItsSize",
                  2,
                  10,
                  10,
                  110,
                  10,
                  -10,
                  {10, 10},
                  {110, 10},
                  Corners{{{100, 12}, {100, 8}}}},
        ArrowCase{"HeadAsLongAsShaft", 2, 0, 0, 20, 0, 20, {0, 0}, {20, 0}, std::nullopt},
        ArrowCase{"HeadLongerThanShaft", 2, 0, 0, 20, 0, -25, {0, 0}, {20, 0}, std::nullopt},
        ArrowCase{"HeadZeroCollapsesOntoTip",
                  4,
                  150,
                  150,
                  198,
                  150,
                  0,
                  {150, 150},
                  {198, 150},
                  Corners{{{198, 150}, {198, 150}}}},
        ArrowCase{"ZeroLength", 2, 5, 5, 5, 5, 3, {5, 5}, {5, 5}, std::nullopt},
        // Halfway coordinates go to the even pixel: 10.5 -> 10, 11.5 -> 12, 150.5 -> 150.
        ArrowCase{"TiesToEven",
                  1,
                  10.5f,
                  11.5f,
                  150.5f,
                  151.5f,
                  0,
                  {10, 12},
                  {150, 152},
                  Corners{{{150, 152}, {150, 152}}}},
        // 2^24 + 1 pixels long, rounded to a single as 2^24: the arcsine's argument passes +-1.
        ArrowCase{"VerticalQuotientAboveOne",
                  2,
                  0,
                  -1,
                  0,
                  16777216,
                  10,
                  {0, -1},
                  {0, 16777216},
                  Corners{{{-2, 16777206}, {2, 16777206}}}},
        ArrowCase{"VerticalQuotientBelowMinusOne",
                  2,
                  0,
                  1,
                  0,
                  -16777216,
                  10,
                  {0, 1},
                  {0, -16777216},
                  Corners{{{2, -16777206}, {-2, -16777206}}}}),
    [](const auto& Info) { return Info.param.Name; });

// Length is passed apart from Dx and Dy, so a case can make it slightly too short for them.
struct AngleCase {
  const char* Name;
  long double Dx, Dy;
  float Length;
  float Expected;
};

void PrintTo(const AngleCase& C, std::ostream* Os) {
  *Os << C.Name;
}

class DirectionAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(DirectionAngleTest, Quadrants) {
  const AngleCase& C = GetParam();
  const float Phi = DirectionAngle(C.Dx, C.Dy, C.Length);
  // NaN equals nothing, so the next check would fail as well; this one names the cause.
  EXPECT_FALSE(std::isnan(Phi));
  EXPECT_EQ(Phi, C.Expected);
}

// Halved in long double and rounded to single once, because the angles are compared without a
// tolerance.
constexpr float kHalfPi = static_cast<float>(std::numbers::pi_v<long double> / 2);
constexpr float kPiF = static_cast<float>(std::numbers::pi_v<long double>);

// Angles are not wrapped to one turn: straight up gives -1.5708, but with Dx a hair below zero it
// gives 4.7124. 16777217 / 16777216 is just above 1, where an arcsine is NaN, so the quotient has
// to be limited first.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionAngleTest,
    testing::Values(AngleCase{"Right", 1, 0, 1, 0}, AngleCase{"Down", 0, 5, 5, kHalfPi},
                    AngleCase{"Up", 0, -5, 5, -kHalfPi}, AngleCase{"Left", -2, 0, 2, kPiF},
                    // Left of the y axis the arcsine's angle is mirrored: pi - (-pi/2).
                    AngleCase{"LeftAndUp", -1e-30L, -5, 5,
                              static_cast<float>(std::numbers::pi_v<long double> + kHalfPi)},
                    AngleCase{"PastPlusOne", 0, 16777217, 16777216, kHalfPi},
                    AngleCase{"PastMinusOne", 0, -16777217, 16777216, -kHalfPi}),
    [](const auto& Info) { return Info.param.Name; });

}  // namespace
}  // namespace ferrodyn
