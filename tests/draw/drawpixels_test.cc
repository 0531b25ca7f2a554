// A few checks of what the drawing routines paint into a bitmap: the even-odd ring leaves
// the air gap and the hole as they were, polygons are filled in the brush colour, and field
// lines reach a monochrome frame.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "draw/arrow.h"
#include "draw/conductors.h"
#include "draw/sheetbands.h"
#include "field/fieldlinedrawing.h"
#include "raster/bitmap.h"

namespace ferrodyn {
namespace {

constexpr TColor kStatorIron = 0x8C8C9B;
constexpr TColor kRotorIron = 0x8C9B8C;
constexpr TColor kYellow = 0x00FFFF;

TEST(IronRingsPixels, GapAndOutsideStayWhite) {
  auto B = NewBitmap(300, 300);
  DrawIronRings(B->Canvas(), kStatorIron, kRotorIron, 50, 60, 100, 150, 150);
  EXPECT_EQ(B->Pixel(150, 150), kRotorIron);   // centre of the disc
  EXPECT_EQ(B->Pixel(150, 205), clWhite);      // air gap, radius 55
  EXPECT_EQ(B->Pixel(205, 150), clWhite);      // also on the ray where the circles join
  EXPECT_EQ(B->Pixel(150, 220), kStatorIron);  // ring, radius 70
  EXPECT_EQ(B->Pixel(230, 150), kStatorIron);  // ring, on the joining ray
  EXPECT_EQ(B->Pixel(150, 100), kRotorIron);   // disc outline, radius 50
  EXPECT_EQ(B->Pixel(5, 5), clWhite);          // outside radius 100
}

// The hole inside the ring keeps whatever was there before, not just white.
TEST(IronRingsPixels, RingHoleKeepsWhatWasThere) {
  auto B = NewBitmap(300, 300);
  TCanvas& C = B->Canvas();
  C.Brush.Color = kYellow;
  C.Pen.Color = kYellow;
  const std::array<TPoint, 4> All{{{0, 0}, {299, 0}, {299, 299}, {0, 299}}};
  C.Polygon(All);
  DrawIronRings(C, kStatorIron, kRotorIron, 30, 60, 100, 150, 150);
  EXPECT_EQ(B->Pixel(150, 195), kYellow);  // hole between disc and ring, radius 45
  EXPECT_EQ(B->Pixel(195, 150), kYellow);
  EXPECT_EQ(B->Pixel(150, 230), kStatorIron);
  EXPECT_EQ(B->Pixel(150, 150), kRotorIron);
}

TEST(ArrowPixels, HeadIsFilledInTheArrowColour) {
  auto B = NewBitmap(200, 200);
  DrawArrow(B->Canvas(), 2, 0x505091, 10, 100, 110, 100, 30);
  EXPECT_EQ(B->Pixel(85, 105), 0x505091u);  // inside the head, off the shaft
  EXPECT_EQ(B->Pixel(85, 110), clWhite);    // beside it
  EXPECT_EQ(B->Pixel(50, 100), 0x505091u);  // on the shaft
}

// Stator current (1, 0): the blue half below the centre, the red half above, both of level 1.
TEST(SheetBandPixels, HalvesFilledInTheirShades) {
  auto B = NewBitmap(300, 300);
  DrawCurrentSheets(B->Canvas(), true, true, 150, 150, 50, 60, 1, 0, 0, 0, 0x505091, 0x509150, 13,
                    true);
  EXPECT_EQ(B->Pixel(160, 209), 0x6F0000u);  // radius 59.8, 80 degrees below the x axis
  EXPECT_EQ(B->Pixel(140, 91), 0x00006Fu);   // its reflection
  EXPECT_EQ(B->Pixel(150, 210), clBlack);    // the cross symbol's centre
  EXPECT_EQ(B->Pixel(150, 90), clBlack);     // the dot symbol
  EXPECT_EQ(B->Pixel(150, 150), 0x505091u);  // the arrow's tail
}

// One frame of the animation: a monochrome 202 x 202 bitmap, lines in black about (101, 101).
TEST(FieldLinePixels, LineAndReflectionInAMonochromeFrame) {
  auto B = NewBitmap(202, 202, /*Monochrome=*/true);
  auto Set = std::make_unique<TFieldLineSet>();
  Set->Count = 1;
  TFieldLine& Line = Set->Lines[0];
  Line.Count = 3;
  Line.Radius = {{10, 20, 30}};
  Line.Angle1 = {{0, 0, 0}};
  Line.Angle2 = {{1.5707964f, 1.5707964f, 1.5707964f}};
  DrawFieldLines(B->Canvas(), *Set, clBlack, 101, 101, 0);
  EXPECT_EQ(B->Pixel(125, 101), clBlack);  // first branch, right of the centre
  EXPECT_EQ(B->Pixel(101, 75), clBlack);   // second branch, above
  EXPECT_EQ(B->Pixel(77, 101), clBlack);   // reflections
  EXPECT_EQ(B->Pixel(101, 127), clBlack);
  EXPECT_EQ(B->Pixel(140, 101), clWhite);  // beyond the last point
  EXPECT_EQ(B->Pixel(110, 110), clWhite);
}

}  // namespace
}  // namespace ferrodyn
