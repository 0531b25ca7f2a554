#include "draw/conductors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/recordingcanvas.h"

namespace ferrodyn {
namespace {

constexpr TColor kColor = 0x0000FF;

// The circle of radius 3 about (100, 100) in 15-degree steps, clockwise on the screen from the
// right. At 30, 60, 120, ... degrees one coordinate falls exactly halfway (100 +- 1.5) and goes
// to the even pixel: 101.5 -> 102, 98.5 -> 98.
const std::vector<TPoint> kCircle3 = {{103, 100}, {103, 101}, {103, 102}, {102, 102}, {102, 103},
                                      {101, 103}, {100, 103}, {99, 103},  {98, 103},  {98, 102},
                                      {97, 102},  {97, 101},  {97, 100},  {97, 99},   {97, 98},
                                      {98, 98},   {98, 97},   {99, 97},   {100, 97},  {101, 97},
                                      {102, 97},  {102, 98},  {103, 98},  {103, 99},  {103, 100}};

TEST(DrawConductorIn, CircleThenCrossWithCanvasWidth) {
  TPreparedCanvas Canvas;
  DrawConductorIn(Canvas, kColor, 100, 100, 3);

  // Pen width is the canvas's own; pen and brush colour are the symbol's.
  const TPen Pen{kColor, kPenBefore.Width};
  const TBrush Brush{kColor};
  const std::vector<TCanvasRecord> Expected = {
      {TPrimitive::Polyline, kCircle3, Pen, Brush},
      {TPrimitive::MoveTo, {{98, 98}}, Pen, Brush},
      {TPrimitive::LineTo, {{98, 98}, {102, 102}}, Pen, Brush},
      {TPrimitive::MoveTo, {{102, 98}}, Pen, Brush},
      {TPrimitive::LineTo, {{102, 98}, {98, 102}}, Pen, Brush},
  };
  EXPECT_EQ(Canvas.Records, Expected);
  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
  EXPECT_EQ(Canvas.PenPos(), (TPoint{98, 102}));
}

TEST(DrawConductorOut, CircleThenFilledDot) {
  TPreparedCanvas Canvas;
  DrawConductorOut(Canvas, kColor, 100, 100, 3);

  // Radius 0.9: the dot's points are the centre pixel and its neighbours.
  const std::vector<TPoint> Dot = {{101, 100}, {101, 100}, {101, 100}, {101, 101}, {100, 101},
                                   {100, 101}, {100, 101}, {100, 101}, {100, 101}, {99, 101},
                                   {99, 100},  {99, 100},  {99, 100},  {99, 100},  {99, 100},
                                   {99, 99},   {100, 99},  {100, 99},  {100, 99},  {100, 99},
                                   {100, 99},  {101, 99},  {101, 100}, {101, 100}, {101, 100}};
  const TPen Pen{kColor, kPenBefore.Width};
  const TBrush Brush{kColor};
  const std::vector<TCanvasRecord> Expected = {
      {TPrimitive::Polyline, kCircle3, Pen, Brush},
      {TPrimitive::Polygon, Dot, Pen, Brush},
  };
  EXPECT_EQ(Canvas.Records, Expected);
  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
  EXPECT_EQ(Canvas.PenPos(), kPosBefore);
}

TEST(ConductorSymbols, ZeroRadiusCollapsesOntoRoundedCentre) {
  TPreparedCanvas Canvas;
  DrawConductorIn(Canvas, kColor, 10.5f, 11.5f, 0);
  DrawConductorOut(Canvas, kColor, 10.5f, 11.5f, 0);
  for (const TCanvasRecord& R : Canvas.Records)
    for (const TPoint& P : R.Points) EXPECT_EQ(P, (TPoint{10, 12}));
  EXPECT_EQ(Canvas.PenPos(), (TPoint{10, 12}));
}

class DrawIronRingsTest : public testing::Test {
 protected:
  static constexpr TColor kRing = 0x8C8C9B;
  static constexpr TColor kDisc = 0x8C9B8C;
  void SetUp() override { DrawIronRings(Canvas, kRing, kDisc, 50, 60, 100, 150, 150); }
  TPreparedCanvas Canvas;
};

TEST_F(DrawIronRingsTest, RingThenDiscEachInItsColour) {
  ASSERT_EQ(Canvas.Kinds(), (std::vector{TPrimitive::Polygon, TPrimitive::Polygon}));
  const TCanvasRecord& Ring = Canvas.Records[0];
  const TCanvasRecord& Disc = Canvas.Records[1];
  EXPECT_EQ(Ring.Pen, (TPen{kRing, kPenBefore.Width}));
  EXPECT_EQ(Ring.Brush, (TBrush{kRing}));
  EXPECT_EQ(Disc.Pen, (TPen{kDisc, kPenBefore.Width}));
  EXPECT_EQ(Disc.Brush, (TBrush{kDisc}));
  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
  EXPECT_EQ(Canvas.PenPos(), kPosBefore);
}

// The ring is the inner circle from angle 0 all the way round, then the outer one from angle 0
// in the same direction; both joining edges run along the ray to the right.
TEST_F(DrawIronRingsTest, RingAndDiscPoints) {
  const std::vector<TPoint>& Ring = Canvas.Records.at(0).Points;
  const std::vector<TPoint>& Disc = Canvas.Records.at(1).Points;
  ASSERT_EQ(Ring.size(), 146u);
  ASSERT_EQ(Disc.size(), 73u);
  struct Sample {
    std::size_t Index;
    TPoint Expected;
  };
  const Sample RingSamples[] = {{0, {210, 150}},  {1, {210, 155}},  {18, {150, 210}},
                                {36, {90, 150}},  {54, {150, 90}},  {72, {210, 150}},
                                {73, {250, 150}}, {74, {250, 159}}, {91, {150, 250}},
                                {109, {50, 150}}, {127, {150, 50}}, {145, {250, 150}}};
  for (const Sample& S : RingSamples) EXPECT_EQ(Ring[S.Index], S.Expected) << "ring " << S.Index;
  const Sample DiscSamples[] = {
      {0, {200, 150}}, {18, {150, 200}}, {36, {100, 150}}, {54, {150, 100}}, {72, {200, 150}}};
  for (const Sample& S : DiscSamples) EXPECT_EQ(Disc[S.Index], S.Expected) << "disc " << S.Index;

  // Every point lies within half a pixel diagonal of its circle.
  const auto Near = [](TPoint P, double R) {
    return std::abs(std::hypot(P.X - 150.0, P.Y - 150.0) - R) <= std::sqrt(0.5);
  };
  for (std::size_t K = 0; K < 73; ++K) {
    EXPECT_TRUE(Near(Ring[K], 60)) << K;
    EXPECT_TRUE(Near(Ring[73 + K], 100)) << 73 + K;
    EXPECT_TRUE(Near(Disc[K], 50)) << K;
  }
}

}  // namespace
}  // namespace ferrodyn
