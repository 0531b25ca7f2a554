// The raster's pixels: new bitmaps, monochrome mapping, copies, even-odd fills, Bresenham lines,
// wide pens with round ends, and clipping for any 32-bit coordinate.
#include "raster/bitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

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

  // Turning a colour bitmap monochrome maps its pixels too, and back keeps them black and white.
  Colour->SetMonochrome(true);
  EXPECT_EQ(Colours(*Colour), (std::set<TColor>{clBlack, clWhite}));
  EXPECT_TRUE(Colour->Pixels().empty());  // a byte a pixel, not for showing
  const TColor Corner = Colour->Pixel(2, 2);
  Colour->SetMonochrome(false);
  EXPECT_EQ(Colours(*Colour), (std::set<TColor>{clBlack, clWhite}));
  EXPECT_EQ(Colour->Pixel(2, 2), Corner);
  EXPECT_EQ(Colour->Pixels().size(), 400u);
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

TEST(TBitmap, PixelsAreRgbaBytesWithOpaqueAlpha) {
  auto B = NewBitmap(2, 1);
  B->Canvas().Pen.Color = 0x332211;  // red 0x11, green 0x22, blue 0x33
  B->Canvas().MoveTo(1, 0);
  B->Canvas().LineTo(1, 0);
  const auto* Bytes = reinterpret_cast<const std::uint8_t*>(B->Pixels().data());
  EXPECT_EQ((std::vector<int>(Bytes, Bytes + 8)),
            (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x22, 0x33, 0xFF}));
  EXPECT_EQ(B->Pixel(1, 0), 0x332211u);
}

TEST(NearestMonochrome, ByDistanceInRgb) {
  struct Case {
    TColor Colour, Expected;
  };
  for (const Case C : {Case{0x7F7F7F, clBlack}, Case{0x808080, clWhite}, Case{kRed, clBlack},
                       Case{0x505091, clBlack}, Case{0x8C9B8C, clWhite}, Case{0xFFFF00, clWhite}})
    EXPECT_EQ(NearestMonochrome(C.Colour), C.Expected) << std::hex << C.Colour;
}

TEST(TCanvas, SrcAndOverColour) {
  auto Source = NewBitmap(1, 1);
  Source->Canvas().Pen.Color = 0x00FFFF;  // yellow
  Source->Canvas().LineTo(0, 0);
  auto Target = NewBitmap(1, 1);
  Target->Canvas().Pen.Color = 0x3366CC;
  Target->Canvas().LineTo(0, 0);
  Target->Canvas().CopyMode = TCopyMode::SrcAnd;
  Target->Canvas().Draw(0, 0, *Source);
  EXPECT_EQ(Target->Pixel(0, 0), 0x0066CCu);
  EXPECT_EQ(Target->Pixels()[0] >> 24, 0xFFu);
}

// A pentagram traced in one go: its inner pentagon is crossed twice, so even-odd leaves it empty.
TEST(TCanvas, EvenOddLeavesTheStarsCentreEmpty) {
  auto B = NewBitmap(40, 40);
  TCanvas& C = B->Canvas();
  C.Brush.Color = kGreen;
  C.Pen.Color = kBlue;
  const std::array<TPoint, 5> Star{{{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}}};
  C.Polygon(Star);
  EXPECT_EQ(B->Pixel(20, 20), clWhite);  // the centre
  EXPECT_EQ(B->Pixel(20, 8), kGreen);    // the upper point
  EXPECT_EQ(B->Pixel(8, 15), kGreen);    // the left point
  EXPECT_EQ(B->Pixel(2, 2), clWhite);
}

// A pixel is filled when its point is inside the polygon; the outline takes the edge's pixels.
// The triangle's long edge runs through the points with X + Y = 8: the fill stops at 7, and the
// outline (drawn in blue) covers 8, leaving no gap between them.
TEST(TCanvas, PolygonFillsThePointsInsideAndTheOutlineMeetsIt) {
  auto B = NewBitmap(12, 12);
  TCanvas& C = B->Canvas();
  C.Brush.Color = kGreen;
  C.Pen.Color = kBlue;
  const std::array<TPoint, 3> Triangle{{{0, 0}, {8, 0}, {0, 8}}};
  C.Polygon(Triangle);
  for (int Y = 0; Y < 12; ++Y)
    for (int X = 0; X < 12; ++X) {
      const TColor Expected = (X == 0 || Y == 0 || X + Y == 8) && X + Y <= 8 ? kBlue
                              : X + Y < 8                                    ? kGreen
                                                                             : clWhite;
      ASSERT_EQ(B->Pixel(X, Y), Expected) << X << "," << Y;
    }
}

// A pen 4 pixels wide covers the pixels whose centres lie within 2 of the segment.
TEST(TCanvas, WidePensHaveRoundEnds) {
  auto B = NewBitmap(30, 20);
  TCanvas& C = B->Canvas();
  C.Pen.Color = kRed;
  C.Pen.Width = 4;
  C.MoveTo(10, 10);
  C.LineTo(20, 10);
  struct Case {
    int X, Y;
    bool Covered;
  };
  for (const Case P :
       {Case{15, 8, true}, Case{15, 11, true}, Case{15, 7, false}, Case{15, 12, false},
        Case{8, 10, true}, Case{7, 10, false}, Case{9, 8, true}, Case{8, 8, false},
        Case{21, 10, true}, Case{22, 10, false}, Case{21, 8, false}, Case{20, 8, true}})
    EXPECT_EQ(B->Pixel(P.X, P.Y) == kRed, P.Covered) << P.X << "," << P.Y;
  // A segment of no length is a round dot.
  auto D = NewBitmap(10, 10);
  D->Canvas().Pen.Width = 4;
  D->Canvas().MoveTo(5, 5);
  D->Canvas().LineTo(5, 5);
  int Dot = 0;
  for (int Y = 0; Y < 10; ++Y)
    for (int X = 0; X < 10; ++X) Dot += D->Pixel(X, Y) == clBlack;
  EXPECT_EQ(Dot, 12);  // centres within 2 of (5, 5): a 4 x 4 square less its corners
}

// Bresenham's line in a small bitmap, for segments reaching well outside it, equals the same
// line drawn step by step and cut to the bitmap.
TEST(TCanvas, ClippedLinesAreThePartsOfTheWholeLine) {
  std::mt19937 Random(20261215);
  std::uniform_int_distribution<int> Coordinate(-40, 60);
  for (int Case = 0; Case < 2000; ++Case) {
    const TPoint From{Coordinate(Random), Coordinate(Random)};
    const TPoint To{Coordinate(Random), Coordinate(Random)};
    std::set<std::pair<int, int>> Expected;
    int X = From.X, Y = From.Y;
    const int Dx = std::abs(To.X - X), Sx = X < To.X ? 1 : -1;
    const int Dy = -std::abs(To.Y - Y), Sy = Y < To.Y ? 1 : -1;
    for (int Error = Dx + Dy;;) {
      if (X >= 0 && X < 20 && Y >= 0 && Y < 15) Expected.insert({X, Y});
      if (X == To.X && Y == To.Y) break;
      const int Twice = 2 * Error;
      if (Twice >= Dy) Error += Dy, X += Sx;
      if (Twice <= Dx) Error += Dx, Y += Sy;
    }
    auto B = NewBitmap(20, 15);
    B->Canvas().MoveTo(From.X, From.Y);
    B->Canvas().LineTo(To.X, To.Y);
    std::set<std::pair<int, int>> Drawn;
    for (int PY = 0; PY < 15; ++PY)
      for (int PX = 0; PX < 20; ++PX)
        if (B->Pixel(PX, PY) == clBlack) Drawn.insert({PX, PY});
    ASSERT_EQ(Drawn, Expected) << From.X << "," << From.Y << " to " << To.X << "," << To.Y;
  }
}

// A wide pen from a far point, on both sides of where the raster's exact test moves from 64-bit
// to 128-bit arithmetic (2^27), covers exactly the pixels whose centres lie within half its width
// of the segment, as a test in 128 bits finds them one by one.
TEST(TCanvas, WidePensFromFarAwayCoverThePixelsWithinReach) {
  __extension__ typedef __int128 Int128;
  std::mt19937 Random(20261215);
  std::uniform_int_distribution<int> Far(-(1 << 29), 1 << 29);
  std::uniform_int_distribution<int> Near(-4, 12);
  std::uniform_int_distribution<int> Width(2, 6);
  for (int Case = 0; Case < 300; ++Case) {
    const TPoint From{Far(Random), Near(Random)};
    const TPoint To{Near(Random), Case % 2 ? Far(Random) : Near(Random)};
    const int PenWidth = Width(Random);
    auto B = NewBitmap(9, 7);
    B->Canvas().Pen.Width = PenWidth;
    B->Canvas().MoveTo(From.X, From.Y);
    B->Canvas().LineTo(To.X, To.Y);
    // In half pixels: the centre's distance from the segment against PenWidth.
    const Int128 AX = 2 * Int128{From.X}, AY = 2 * Int128{From.Y};
    const Int128 DX = 2 * (Int128{To.X} - From.X), DY = 2 * (Int128{To.Y} - From.Y);
    const Int128 Length2 = DX * DX + DY * DY, Radius2 = Int128{PenWidth} * PenWidth;
    for (int Y = 0; Y < 7; ++Y)
      for (int X = 0; X < 9; ++X) {
        const Int128 VX = 2 * X + 1 - AX, VY = 2 * Y + 1 - AY;
        const Int128 Along = VX * DX + VY * DY;
        bool Covered;
        if (Along <= 0) {
          Covered = VX * VX + VY * VY <= Radius2;
        } else if (Along >= Length2) {
          Covered = (VX - DX) * (VX - DX) + (VY - DY) * (VY - DY) <= Radius2;
        } else {
          const Int128 Across = VX * DY - VY * DX;
          Covered = Across * Across <= Radius2 * Length2;
        }
        ASSERT_EQ(B->Pixel(X, Y) == clBlack, Covered)
            << From.X << "," << From.Y << " to " << To.X << "," << To.Y << " width " << PenWidth
            << " at " << X << "," << Y;
      }
  }
}

// Coordinates anywhere in the 32-bit range: each primitive paints what lies inside and writes
// nothing outside (the sanitizer run would catch a stray write).
TEST(TCanvas, ClipsAtEveryEdgeForAny32BitCoordinate) {
  constexpr int kMin = std::numeric_limits<std::int32_t>::min();
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* Name;
    std::vector<TPoint> Points;  // a polyline, or a polygon when Fill
    int PenWidth;
    bool Fill;
    int Painted;  // pixels of the 7 x 5 bitmap that change
  };
  const Case Cases[] = {
      {"row across", {{kMin, 2}, {kMax, 2}}, 1, false, 7},
      {"column across", {{3, kMax}, {3, kMin}}, 1, false, 5},
      {"diagonal from far away",
       {{-1000000000, -1000000000}, {1000000000, 1000000000}},
       1,
       false,
       5},
      {"corner to corner of the range", {{kMin, kMin}, {kMax, kMax}}, 1, false, 5},
      {"far left, outside", {{kMin, kMin}, {-1, kMax}}, 1, false, 0},
      {"below, outside", {{kMin, 5}, {kMax, 5}}, 1, false, 0},
      {"wide row across", {{kMin, 2}, {kMax, 2}}, 2, false, 14},
      {"wide, huge pen", {{3, 2}, {3, 2}}, kMax, false, 35},
      {"wide just outside the top", {{0, -3}, {6, -3}}, 4, false, 0},
      {"triangle over everything", {{kMin, kMin}, {kMax, 0}, {0, kMax}}, 1, true, 35},
      {"polygon far away", {{kMin, kMin}, {kMin + 5, kMin}, {kMin, kMin + 5}}, 1, true, 0},
      {"wide polygon outline",
       {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}},
       3,
       true,
       35},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto B = NewBitmap(7, 5);
    TCanvas& Canvas = B->Canvas();
    Canvas.Pen.Color = kRed;
    Canvas.Pen.Width = C.PenWidth;
    Canvas.Brush.Color = kRed;
    if (C.Fill)
      Canvas.Polygon(C.Points);
    else
      Canvas.Polyline(C.Points);
    int Painted = 0;
    for (int Y = 0; Y < 5; ++Y)
      for (int X = 0; X < 7; ++X) Painted += B->Pixel(X, Y) == kRed;
    EXPECT_EQ(Painted, C.Painted);
  }
  // Copies placed anywhere.
  auto Source = NewBitmap(4, 4);
  Source->Canvas().Brush.Color = kRed;
  Source->Canvas().Pen.Color = kRed;
  const std::array<TPoint, 4> All{{{-1, -1}, {5, -1}, {5, 5}, {-1, 5}}};
  Source->Canvas().Polygon(All);
  struct Copy {
    int X, Y, Painted;
  };
  for (const Copy C : {Copy{kMin, kMin, 0}, Copy{kMax, kMax, 0}, Copy{-3, -2, 2}, Copy{5, 3, 4},
                       Copy{kMax, 0, 0}, Copy{1, kMin, 0}, Copy{2, 1, 16}}) {
    auto B = NewBitmap(7, 5);
    B->Canvas().Draw(C.X, C.Y, *Source);
    int Painted = 0;
    for (int Y = 0; Y < 5; ++Y)
      for (int X = 0; X < 7; ++X) Painted += B->Pixel(X, Y) == kRed;
    EXPECT_EQ(Painted, C.Painted) << C.X << "," << C.Y;
  }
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
