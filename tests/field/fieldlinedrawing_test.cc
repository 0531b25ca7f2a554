#include "field/fieldlinedrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <numbers>
#include <ostream>
#include <random>
#include <vector>

#include "tests/support/recordingcanvas.h"

namespace ferrodyn {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr TColor kLineColor = 0x0000FF;

struct LinePoint {
  float Radius, Angle1, Angle2;
};

// A line set on the heap (it is 50 KB), holding the given lines in order.
std::unique_ptr<TFieldLineSet> MakeSet(const std::vector<std::vector<LinePoint>>& Lines) {
  auto Set = std::make_unique<TFieldLineSet>();
  Set->Count = static_cast<std::int32_t>(Lines.size());
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    TFieldLine& Line = Set->Lines[I];
    Line.Count = static_cast<std::int32_t>(Lines[I].size());
    for (std::size_t K = 0; K < Lines[I].size(); ++K) {
      Line.Radius[K] = Lines[I][K].Radius;
      Line.Angle1[K] = Lines[I][K].Angle1;
      Line.Angle2[K] = Lines[I][K].Angle2;
    }
  }
  return Set;
}

// One line of one point: the polyline joins the point's second angle to its first, and its
// reflection follows.
struct PixelCase {
  const char* Name;
  float CX, CY, Rotation;
  LinePoint Point;
  TPoint Second, First;                    // traced polyline
  TPoint ReflectedSecond, ReflectedFirst;  // reflected polyline
};
void PrintTo(const PixelCase& C, std::ostream* Os) {
  *Os << C.Name;
}

class FieldLinePixelTest : public testing::TestWithParam<PixelCase> {};

TEST_P(FieldLinePixelTest, TracedThenReflected) {
  const PixelCase& C = GetParam();
  const auto Set = MakeSet({{C.Point}});
  TPreparedCanvas Canvas;
  DrawFieldLines(Canvas, *Set, kLineColor, C.CX, C.CY, C.Rotation);

  const TPen Pen{kLineColor, kPenBefore.Width};
  const std::vector<TCanvasRecord> Expected = {
      {TPrimitive::Polyline, {C.Second, C.First}, Pen, kBrushBefore},
      {TPrimitive::Polyline, {C.ReflectedSecond, C.ReflectedFirst}, Pen, kBrushBefore},
  };
  EXPECT_EQ(Canvas.Records, Expected);
  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
  EXPECT_EQ(Canvas.PenPos(), kPosBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldLinePixelTest,
    testing::Values(
        // (r 50, 0) lands right of the centre, (r 50, pi/2) above it; reflections opposite.
        PixelCase{"Cardinal",
                  150,
                  150,
                  0,
                  {50, 0, kPi / 2},
                  {150, 100},
                  {200, 150},
                  {150, 200},
                  {100, 150}},
        // Halfway pixels go to the even one: 150.5 -> 150, 151.5 -> 152.
        PixelCase{
            "TieDown", 150, 150, 0, {0.5f, 0, 0}, {150, 150}, {150, 150}, {150, 150}, {150, 150}},
        PixelCase{
            "TieUp", 150, 150, 0, {1.5f, 0, 0}, {152, 150}, {152, 150}, {148, 150}, {148, 150}},
        // A halfway centre: the reflection mirrors the rounded pixel about round(2 CY).
        PixelCase{"HalfwayCentreDown",
                  100,
                  150.5f,
                  0,
                  {0, 0, 0},
                  {100, 150},
                  {100, 150},
                  {100, 151},
                  {100, 151}},
        PixelCase{"HalfwayCentreUp",
                  100,
                  151.5f,
                  0,
                  {0, 0, 0},
                  {100, 152},
                  {100, 152},
                  {100, 151},
                  {100, 151}},
        // Turned a quarter turn counterclockwise.
        PixelCase{"Rotated",
                  150,
                  150,
                  kPi / 2,
                  {50, 0, kPi / 2},
                  {100, 150},
                  {150, 100},
                  {200, 150},
                  {150, 200}},
        // Angles are not reduced to a range: -pi/2 and 3pi/2 both point down.
        PixelCase{"UnreducedAngles",
                  150,
                  150,
                  0,
                  {50, -kPi / 2, 3 * kPi / 2},
                  {150, 200},
                  {150, 200},
                  {150, 100},
                  {150, 100}}),
    [](const auto& Info) { return Info.param.Name; });

// The second branch from its last point back to the first, then the first branch outwards.
TEST(DrawFieldLines, BranchOrderAndLineOrder) {
  const std::vector<LinePoint> Line1 = {{10, 0, kPi / 2}, {20, 0, kPi / 2}, {30, 0, kPi / 2}};
  const std::vector<LinePoint> Line2 = {{40, kPi, kPi}};
  const auto Set = MakeSet({Line1, Line2});
  TPreparedCanvas Canvas;
  DrawFieldLines(Canvas, *Set, kLineColor, 100, 100, 0);

  ASSERT_EQ(Canvas.Records.size(), 4u);
  EXPECT_EQ(
      Canvas.Records[0].Points,
      (std::vector<TPoint>{{100, 70}, {100, 80}, {100, 90}, {110, 100}, {120, 100}, {130, 100}}));
  EXPECT_EQ(
      Canvas.Records[1].Points,
      (std::vector<TPoint>{{100, 130}, {100, 120}, {100, 110}, {90, 100}, {80, 100}, {70, 100}}));
  EXPECT_EQ(Canvas.Records[2].Points, (std::vector<TPoint>{{60, 100}, {60, 100}}));
  EXPECT_EQ(Canvas.Records[3].Points, (std::vector<TPoint>{{140, 100}, {140, 100}}));
}

// Only the first Count lines, and of each only its first Count points, are read.
TEST(DrawFieldLines, ReadsOnlyWhatIsInUse) {
  auto Set = MakeSet({{{10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, {{10, 1, 2}, {20, 1, 2}}});
  Set->Lines[0].Count = 2;
  Set->Count = 1;
  TPreparedCanvas Canvas;
  DrawFieldLines(Canvas, *Set, kLineColor, 0, 0, 0);
  ASSERT_EQ(Canvas.Count(TPrimitive::Polyline), 2u);
  EXPECT_EQ(Canvas.Records[0].Points, (std::vector<TPoint>{{20, 0}, {10, 0}, {10, 0}, {20, 0}}));
}

TEST(DrawFieldLines, EmptySetDrawsNothing) {
  for (const std::int32_t Count : {0, -1}) {
    auto Set = MakeSet({{{10, 0, 0}}});
    Set->Count = Count;
    TPreparedCanvas Canvas;
    DrawFieldLines(Canvas, *Set, kLineColor, 0, 0, 0);
    EXPECT_TRUE(Canvas.Records.empty()) << Count;
    EXPECT_EQ(Canvas.Pen, kPenBefore);
  }
}

// Counts beyond the records' capacities are taken as the capacities: nothing is read or
// written past an array.
TEST(DrawFieldLines, CountsBeyondCapacityAreCapped) {
  auto Set = std::make_unique<TFieldLineSet>();
  for (TFieldLine& Line : Set->Lines) {
    Line.Radius.fill(10);
    Line.Count = 1000;
  }
  Set->Count = 1000;
  TPreparedCanvas Canvas;
  DrawFieldLines(Canvas, *Set, kLineColor, 0, 0, 0);
  ASSERT_EQ(Canvas.Count(TPrimitive::Polyline), 2u * kFieldLineCount);
  for (const TCanvasRecord& R : Canvas.Records) EXPECT_EQ(R.Points.size(), 2u * kFieldLinePoints);
}

// Turned by pi, each traced polyline lands, to a pixel, on the unturned reflected one.
TEST(DrawFieldLines, HalfTurnSwapsTracedAndReflected) {
  std::mt19937 Random(20240611);
  std::uniform_real_distribution<float> Radius(0, 150), Angle(-kPi, 2 * kPi);
  auto Set = std::make_unique<TFieldLineSet>();
  Set->Count = kFieldLineCount;
  for (TFieldLine& Line : Set->Lines) {
    Line.Count = kFieldLinePoints;
    for (int K = 0; K < kFieldLinePoints; ++K) {
      Line.Radius[K] = Radius(Random);
      Line.Angle1[K] = Angle(Random);
      Line.Angle2[K] = Angle(Random);
    }
  }
  TPreparedCanvas Unturned, Turned;
  DrawFieldLines(Unturned, *Set, kLineColor, 101, 101, 0);
  DrawFieldLines(Turned, *Set, kLineColor, 101, 101, kPi);
  ASSERT_EQ(Unturned.Records.size(), Turned.Records.size());
  for (std::size_t I = 0; I < Turned.Records.size(); ++I) {
    const auto& A = Turned.Records[I].Points;
    const auto& B = Unturned.Records[I ^ 1].Points;  // traced <-> reflected of the same line
    ASSERT_EQ(A.size(), B.size());
    for (std::size_t M = 0; M < A.size(); ++M) {
      EXPECT_LE(std::abs(A[M].X - B[M].X), 1) << I << ' ' << M;
      EXPECT_LE(std::abs(A[M].Y - B[M].Y), 1) << I << ' ' << M;
    }
  }
}

// With p pole pairs each line is drawn at every pole: for k < p turned by k pi/p (to a pixel,
// the line drawn with that much more rotation), each followed by its reflection.
TEST(DrawFieldLines, EveryPoleHasTheLine) {
  const auto Set = MakeSet({{{55, 0.1f, 0.4f}, {70, 0.05f, 0.45f}, {90, 0.2f, 0.25f}},
                            {{52, -0.2f, 0.1f}, {80, -0.3f, 0.2f}}});
  for (const int P : {2, 3}) {
    SCOPED_TRACE(P);
    Set->PolePairs = P;
    TPreparedCanvas Poles;
    DrawFieldLines(Poles, *Set, kLineColor, 101, 101, 0.3f);
    ASSERT_EQ(Poles.Records.size(), 2u * P * 2);
    Set->PolePairs = 1;
    for (int K = 0; K < P; ++K) {
      TPreparedCanvas One;
      DrawFieldLines(One, *Set, kLineColor, 101, 101, 0.3f + K * kPi / P);
      for (int Line = 0; Line < 2; ++Line) {
        for (int Half = 0; Half < 2; ++Half) {
          const auto& A = Poles.Records[2 * (Line * P + K) + Half].Points;
          const auto& B = One.Records[2 * Line + Half].Points;
          ASSERT_EQ(A.size(), B.size());
          for (std::size_t M = 0; M < A.size(); ++M) {
            EXPECT_LE(std::abs(A[M].X - B[M].X), 1) << K << ' ' << M;
            EXPECT_LE(std::abs(A[M].Y - B[M].Y), 1) << K << ' ' << M;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace ferrodyn
