#include "platform/qt/bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace ferrodyn {
namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGreen = 0x00FF00;

std::set<TColor> Colours(const TBitmap& B) {
  std::set<TColor> Seen;
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) Seen.insert(B.Pixel(X, Y));
  return Seen;
}

TEST(TBitmap, NewIsWhiteAlsoAfterAResize) {
  auto B = NewBitmap(30, 20);
  EXPECT_EQ(B->Width(), 30);
  EXPECT_EQ(B->Height(), 20);
  EXPECT_EQ(Colours(*B), std::set<TColor>{clWhite});
  B->Canvas().Pen.Color = kRed;
  B->Canvas().MoveTo(0, 0);
  B->Canvas().LineTo(29, 19);
  EXPECT_EQ(B->Pixel(0, 0), kRed);
  B->SetWidth(40);
  EXPECT_EQ(Colours(*B), std::set<TColor>{clWhite});
}

TEST(TBitmap, MonochromeHoldsBlackAndWhiteOnly) {
  auto Colour = NewBitmap(20, 20);
  Colour->Canvas().Brush.Color = kGreen;
  Colour->Canvas().Pen.Color = kBlue;
  const std::array<TPoint, 4> Square{{{2, 2}, {17, 2}, {17, 17}, {2, 17}}};
  Colour->Canvas().Polygon(Square);

  auto Mono = NewBitmap(20, 20, /*Monochrome=*/true);
  Mono->Canvas().Pen.Color = kRed;
  Mono->Canvas().MoveTo(0, 10);
  Mono->Canvas().LineTo(19, 10);
  Mono->Canvas().Draw(0, 0, *Colour);
  EXPECT_EQ(Colours(*Mono), (std::set<TColor>{clBlack, clWhite}));

  // Turning a colour bitmap monochrome maps its pixels too.
  Colour->SetMonochrome(true);
  EXPECT_EQ(Colours(*Colour), (std::set<TColor>{clBlack, clWhite}));
}

TEST(TCanvas, DrawCopiesOrAnds) {
  auto Source = NewBitmap(4, 1, /*Monochrome=*/true);
  Source->Canvas().MoveTo(0, 0);
  Source->Canvas().LineTo(1, 0);  // pixels 0 and 1 black, 2 and 3 white

  auto Target = NewBitmap(6, 1);
  Target->Canvas().Pen.Color = kRed;
  Target->Canvas().MoveTo(0, 0);
  Target->Canvas().LineTo(5, 0);

  Target->Canvas().CopyMode = TCopyMode::SrcAnd;
  Target->Canvas().Draw(1, 0, *Source);
  EXPECT_EQ(Target->Pixel(0, 0), kRed);     // outside the source
  EXPECT_EQ(Target->Pixel(1, 0), clBlack);  // black in the source stays black
  EXPECT_EQ(Target->Pixel(2, 0), clBlack);
  EXPECT_EQ(Target->Pixel(3, 0), kRed);  // white in the source keeps the picture
  EXPECT_EQ(Target->Pixel(4, 0), kRed);

  Target->Canvas().CopyMode = TCopyMode::SrcCopy;
  Target->Canvas().Draw(1, 0, *Source);
  EXPECT_EQ(Target->Pixel(3, 0), clWhite);  // a plain copy replaces everything it covers
  EXPECT_EQ(Target->Pixel(5, 0), kRed);
}

// Two squares traced the same way round: the even-odd rule leaves the inner one unfilled.
TEST(TCanvas, PolygonFillsEvenOddAndOutlinesWithThePen) {
  auto B = NewBitmap(40, 40);
  TCanvas& C = B->Canvas();
  C.Brush.Color = kGreen;
  C.Pen.Color = kBlue;
  const std::array<TPoint, 10> Ring{{{5, 5},
                                     {35, 5},
                                     {35, 35},
                                     {5, 35},
                                     {5, 5},
                                     {15, 15},
                                     {25, 15},
                                     {25, 25},
                                     {15, 25},
                                     {15, 15}}};
  C.MoveTo(1, 2);
  C.Polygon(Ring);
  EXPECT_EQ(C.PenPos(), (TPoint{1, 2}));
  EXPECT_EQ(B->Pixel(20, 10), kGreen);   // inside the ring
  EXPECT_EQ(B->Pixel(20, 20), clWhite);  // the hole
  EXPECT_EQ(B->Pixel(5, 20), kBlue);     // the outline
  EXPECT_EQ(B->Pixel(2, 2), clWhite);    // outside
  EXPECT_EQ(C.Brush.Color, kGreen);
}

TEST(TCanvas, LinesAreAliasedAndKeepTheCurrentPosition) {
  auto B = NewBitmap(50, 50);
  TCanvas& C = B->Canvas();
  C.Pen.Color = kRed;
  C.Pen.Width = 3;
  C.MoveTo(3, 7);
  C.LineTo(44, 31);
  EXPECT_EQ(C.PenPos(), (TPoint{44, 31}));
  const std::array<TPoint, 3> Zigzag{{{0, 49}, {25, 0}, {49, 49}}};
  C.Polyline(Zigzag);
  EXPECT_EQ(C.PenPos(), (TPoint{44, 31}));
  EXPECT_EQ(Colours(*B), (std::set<TColor>{kRed, clWhite}));  // no blended edge pixels
  EXPECT_EQ(B->Pixel(25, 0), kRed);
}

// One-pixel lines take a faster path than wider ones: both ends drawn, clipped to the picture,
// painted in order with the other primitives, and lines reaching far outside handled too.
TEST(TCanvas, ThinLines) {
  auto B = NewBitmap(20, 10);
  TCanvas& C = B->Canvas();
  C.Brush.Color = kGreen;
  C.Pen.Color = kGreen;
  const std::array<TPoint, 4> Box{{{0, 0}, {19, 0}, {19, 9}, {0, 9}}};
  C.Polygon(Box);
  C.Pen.Color = kRed;
  C.MoveTo(2, 3);
  C.LineTo(12, 3);
  EXPECT_EQ(B->Pixel(2, 3), kRed);
  EXPECT_EQ(B->Pixel(12, 3), kRed);
  EXPECT_EQ(B->Pixel(13, 3), kGreen);
  const std::array<TPoint, 2> Across{{{-50, 6}, {70, 6}}};
  C.Polyline(Across);
  EXPECT_EQ(B->Pixel(0, 6), kRed);
  EXPECT_EQ(B->Pixel(19, 6), kRed);
  const std::array<TPoint, 2> Far{{{-100000, 8}, {100000, 8}}};
  C.Polyline(Far);
  EXPECT_EQ(B->Pixel(10, 8), kRed);
  // A polygon after the lines covers them.
  C.Pen.Color = kBlue;
  C.Brush.Color = kBlue;
  const std::array<TPoint, 4> Small{{{1, 2}, {5, 2}, {5, 4}, {1, 4}}};
  C.Polygon(Small);
  EXPECT_EQ(B->Pixel(3, 3), kBlue);
  EXPECT_EQ(B->Pixel(8, 3), kRed);
  // A diagonal steps one pixel in each direction per pixel.
  auto D = NewBitmap(10, 10);
  D->Canvas().MoveTo(0, 0);
  D->Canvas().LineTo(9, 9);
  for (int I = 0; I < 10; ++I) EXPECT_EQ(D->Pixel(I, I), clBlack) << I;
  EXPECT_EQ(D->Pixel(1, 0), clWhite);
}

TEST(TCanvas, PolylineOfOnePointDrawsNothing) {
  auto B = NewBitmap(10, 10);
  const std::array<TPoint, 1> One{{{5, 5}}};
  B->Canvas().Polyline(One);
  EXPECT_EQ(Colours(*B), std::set<TColor>{clWhite});
}

TEST(TBitmap, NthAllocationFailsOnRequest) {
  const int Before = TBitmap::LiveCount();
  TBitmap::FailNthAllocation(2);
  auto First = std::make_unique<TBitmap>();
  try {
    TBitmap Second;
    FAIL() << "the second allocation did not fail";
  } catch (const EOutOfMemory& E) {
    EXPECT_STREQ(E.what(), "Out of memory");
  }
  TBitmap Third;  // the fault fires once
  EXPECT_EQ(TBitmap::LiveCount(), Before + 2);
  TBitmap::FailNthAllocation(0);
}

}  // namespace
}  // namespace ferrodyn
