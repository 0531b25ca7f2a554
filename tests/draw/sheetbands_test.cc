#include "draw/sheetbands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "tests/support/recordingcanvas.h"

namespace ferrodyn {
namespace {

constexpr TColor kStatorColor = 0x505091;
constexpr TColor kRotorColor = 0x509150;
constexpr TPoint kUnwritten{-12345, 54321};

TSheetBand UnwrittenBand() {
  TSheetBand Band;
  Band.Points.fill(kUnwritten);
  return Band;
}

// The program's band: phase 0, radius 60, thickness 5, 72 samples about (150, 150).
TEST(BuildSheetBand, ProgramBandPoints) {
  TSheetBand Band = UnwrittenBand();
  BuildSheetBand(Band, 72, 150, 150, 60, 0, 5);
  const auto& P = Band.Points;
  EXPECT_EQ(P[0], (TPoint{210, 150}));    // on the circle at the phase
  EXPECT_EQ(P[36], (TPoint{150, 212}));   // outer edge, radius 62.5: 212.5 goes to 212
  EXPECT_EQ(P[71], (TPoint{90, 153}));    // outer edge at -177.5 degrees, radius 60.11
  EXPECT_EQ(P[72], (TPoint{90, 150}));    // on the circle half a turn on
  EXPECT_EQ(P[108], (TPoint{150, 208}));  // inner edge, radius 57.5: 207.5 goes to 208
  EXPECT_EQ(P[144], (TPoint{90, 150}));   // reflections
  EXPECT_EQ(P[180], (TPoint{150, 88}));
  for (int K = 0; K < 144; ++K) EXPECT_EQ(P[144 + K], (TPoint{300 - P[K].X, 300 - P[K].Y})) << K;
}

TEST(BuildSheetBand, ReflectionIsExactInPixelsAboutHalfwayCentre) {
  TSheetBand Band = UnwrittenBand();
  BuildSheetBand(Band, 72, 100.5f, 99.5f, 30, 0.3f, 5);
  // round(201) and round(199): each reflected point mirrors its rounded original.
  for (int K = 0; K < 144; ++K)
    EXPECT_EQ(Band.Points[144 + K], (TPoint{201 - Band.Points[K].X, 199 - Band.Points[K].Y}));
}

TEST(BuildSheetBand, NoSamplesWritesNothing) {
  for (const int N : {0, -1, -72}) {
    TSheetBand Band = UnwrittenBand();
    BuildSheetBand(Band, N, 150, 150, 60, 0, 5);
    EXPECT_TRUE(std::all_of(Band.Points.begin(), Band.Points.end(), [](TPoint P) {
      return P == kUnwritten;
    })) << N;
  }
}

// Fewer samples give polygons of 2N points; the last point is repeated to the end of each.
TEST(BuildSheetBand, FewerSamplesRepeatTheLastPoint) {
  TSheetBand Band = UnwrittenBand();
  BuildSheetBand(Band, 4, 150, 150, 60, 0, 5);
  const std::vector<TPoint> Outline0 = {{210, 150}, {194, 194}, {150, 212}, {106, 194},
                                        {90, 150},  {109, 191}, {150, 208}, {191, 191}};
  const std::vector<TPoint> Outline1 = {{90, 150},  {106, 106}, {150, 88}, {194, 106},
                                        {210, 150}, {191, 109}, {150, 92}, {109, 109}};
  for (int K = 0; K < 144; ++K) {
    EXPECT_EQ(Band.Points[K], Outline0[std::min(K, 7)]) << K;
    EXPECT_EQ(Band.Points[144 + K], Outline1[std::min(K, 7)]) << 144 + K;
  }
}

// More samples than a polygon holds: the band is the 72-sample one, and nothing is written
// past the record.
TEST(BuildSheetBand, MoreSamplesThanFitAreBuiltAsTheMost) {
  TSheetBand Expected;
  BuildSheetBand(Expected, 72, 150, 150, 60, 1, 5);
  for (const int N : {73, 144, 1000000}) {
    TSheetBand Band = UnwrittenBand();
    BuildSheetBand(Band, N, 150, 150, 60, 1, 5);
    EXPECT_TRUE(
        std::equal(Expected.Points.begin(), Expected.Points.begin() + 288, Band.Points.begin()))
        << N;
  }
}

// With p pole pairs the band is 2p half-bands: polygon k + p is polygon k reflected, and
// polygon k is the first turned by k pi/p (to a pixel: each is rounded on its own), so the colours
// alternate round the circle. Filled in order, even ones in the first colour.
TEST(BuildSheetBand, HalfBandsAtEveryPole) {
  for (const int P : {2, 3}) {
    SCOPED_TRACE(P);
    TSheetBand Band = UnwrittenBand();
    BuildSheetBand(Band, 72, 150, 150, 60, 0.4f, 5, P);
    ASSERT_EQ(Band.Polygons, 2 * P);
    for (int K = 0; K < P; ++K) {
      for (int I = 0; I < 144; ++I) {
        const TPoint Built = Band.Points[static_cast<std::size_t>(144 * K + I)];
        EXPECT_EQ(Band.Points[static_cast<std::size_t>(144 * (K + P) + I)],
                  (TPoint{300 - Built.X, 300 - Built.Y}));
        // Turned back by k pi / p about the centre, it lies on polygon 0's point.
        const double Turn = -K * std::numbers::pi / P;
        const double X = Built.X - 150, Y = Built.Y - 150;
        const TPoint First = Band.Points[static_cast<std::size_t>(I)];
        EXPECT_NEAR(150 + X * std::cos(Turn) + Y * std::sin(Turn), First.X, 1.5) << K << ' ' << I;
        EXPECT_NEAR(150 - X * std::sin(Turn) + Y * std::cos(Turn), First.Y, 1.5) << K << ' ' << I;
      }
    }
    // Polygon 0 spans the electrical half turn before the phase: its middle lies at
    // (0.4 - pi/2)/p on the screen, thickest there.
    const double Middle = (0.4 - std::numbers::pi / 2) / P;
    EXPECT_NEAR(Band.Points[36].X, 150 + 62.5 * std::cos(Middle), 1);
    EXPECT_NEAR(Band.Points[36].Y, 150 - 62.5 * std::sin(Middle), 1);
    TPreparedCanvas Canvas;
    FillSheetBand(Canvas, Band, 0x6F0000, 0x00006F);
    ASSERT_EQ(Canvas.Records.size(), static_cast<std::size_t>(2 * P));
    for (int J = 0; J < 2 * P; ++J) {
      EXPECT_EQ(Canvas.Records[static_cast<std::size_t>(J)].Brush.Color,
                J % 2 == 0 ? 0x6F0000u : 0x00006Fu);
      EXPECT_EQ(Canvas.Records[static_cast<std::size_t>(J)].Points[0],
                Band.Points[static_cast<std::size_t>(144 * J)]);
    }
  }
}

TEST(FillSheetBand, TwoPolygonsInTheirColoursAndStateKept) {
  TSheetBand Band;
  BuildSheetBand(Band, 72, 150, 150, 60, 0, 5);
  TPreparedCanvas Canvas;
  FillSheetBand(Canvas, Band, 0x6F0000, 0x00006F);

  const std::vector<TPoint> First(Band.Points.begin(), Band.Points.begin() + 144);
  const std::vector<TPoint> Second(Band.Points.begin() + 144, Band.Points.begin() + 288);
  const std::vector<TCanvasRecord> Expected = {
      {TPrimitive::Polygon, First, {0x6F0000, kPenBefore.Width}, {0x6F0000}},
      {TPrimitive::Polygon, Second, {0x00006F, kPenBefore.Width}, {0x00006F}},
  };
  EXPECT_EQ(Canvas.Records, Expected);
  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
  EXPECT_EQ(Canvas.PenPos(), kPosBefore);
}

void DrawProgramSheets(TCanvas& Canvas, float SX, float SY, float RX, float RY, bool Bands = true,
                       bool Arrows = true, bool Symbols = true) {
  DrawCurrentSheets(Canvas, Bands, Arrows, 150, 150, 50, 60, SX, SY, RX, RY, kStatorColor,
                    kRotorColor, 13, Symbols);
}

// One stator sheet (no rotor current) with everything on, about (150, 150), radius 60.
struct SheetCase {
  const char* Name;
  float X, Y;
  TPoint ArrowTip;
  bool Head;
  TColor Blue, Red;   // polygon 0, polygon 1
  TPoint BlueMiddle;  // polygon 0 point 36, outer edge at the phase - 90 degrees
  TPoint Cross, Dot;  // symbol centres
};
void PrintTo(const SheetCase& C, std::ostream* Os) {
  *Os << C.Name;
}

class StatorSheetTest : public testing::TestWithParam<SheetCase> {};

TEST_P(StatorSheetTest, BandArrowSymbols) {
  const SheetCase& C = GetParam();
  TPreparedCanvas Canvas;
  DrawProgramSheets(Canvas, C.X, C.Y, 0, 0);

  using enum TPrimitive;
  std::vector<TPrimitive> Kinds = {Polygon, Polygon, MoveTo, LineTo};
  if (C.Head) Kinds.push_back(Polygon);
  for (TPrimitive K : {Polyline, MoveTo, LineTo, MoveTo, LineTo, Polyline, Polygon})
    Kinds.push_back(K);
  ASSERT_EQ(Canvas.Kinds(), Kinds);
  const auto& R = Canvas.Records;

  // Band: blue half, then red half, of the magnitude's intensity.
  EXPECT_EQ(R[0].Brush.Color, C.Blue);
  EXPECT_EQ(R[0].Pen.Color, C.Blue);
  EXPECT_EQ(R[1].Brush.Color, C.Red);
  EXPECT_EQ(R[1].Pen.Color, C.Red);
  EXPECT_EQ(R[0].Points.at(36), C.BlueMiddle);
  EXPECT_EQ(R[1].Points.at(36), (TPoint{300 - C.BlueMiddle.X, 300 - C.BlueMiddle.Y}));

  // Arrow from the centre, width 2 in the stator's colour.
  EXPECT_EQ(R[3].Points, (std::vector<TPoint>{{150, 150}, C.ArrowTip}));
  EXPECT_EQ(R[3].Pen, (TPen{kStatorColor, 2}));

  // Symbols: circle point 0 lies 3 pixels right of the centre; the cross ends at its lower left.
  const std::size_t Symbols = C.Head ? 5 : 4;
  EXPECT_EQ(R[Symbols].Points.at(0), (TPoint{C.Cross.X + 3, C.Cross.Y}));
  EXPECT_EQ(R[Symbols + 5].Points.at(0), (TPoint{C.Dot.X + 3, C.Dot.Y}));
  EXPECT_EQ(R[Symbols].Pen, (TPen{clBlack, kPenBefore.Width}));

  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
  EXPECT_EQ(Canvas.PenPos(), (TPoint{C.Cross.X - 2, C.Cross.Y + 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatorSheetTest,
    testing::Values(
        // Blue half below on the screen, red above.
        SheetCase{
            "Right", 1, 0, {163, 150}, true, 0x6F0000, 0x00006F, {150, 212}, {150, 210}, {150, 90}},
        SheetCase{
            "Up", 0, 2, {150, 124}, true, 0x7F0000, 0x00007F, {212, 150}, {210, 150}, {90, 150}},
        SheetCase{
            "Left", -1, 0, {137, 150}, true, 0x6F0000, 0x00006F, {150, 88}, {150, 90}, {150, 210}},
        // Level 0 paints both halves black; the 5.2-pixel arrow has no head.
        SheetCase{"Weak",
                  0.4f,
                  0,
                  {155, 150},
                  false,
                  0x000000,
                  0x000000,
                  {150, 212},
                  {150, 210},
                  {150, 90}},
        // Levels and tips round ties to even: 0.5 -> 0, 2.5 -> 2, 3.5 -> 4; 182.5 -> 182.
        SheetCase{"HalfLevel",
                  0.5f,
                  0,
                  {156, 150},
                  false,
                  0x000000,
                  0x000000,
                  {150, 212},
                  {150, 210},
                  {150, 90}},
        SheetCase{"TwoAndAHalf",
                  2.5f,
                  0,
                  {182, 150},
                  true,
                  0x7F0000,
                  0x00007F,
                  {150, 212},
                  {150, 210},
                  {150, 90}},
        SheetCase{"ThreeAndAHalf",
                  3.5f,
                  0,
                  {196, 150},
                  true,
                  0x9F0000,
                  0x00009F,
                  {150, 212},
                  {150, 210},
                  {150, 90}},
        SheetCase{"Strong",
                  30,
                  0,
                  {540, 150},
                  true,
                  0xFF0000,
                  0x0000FF,
                  {150, 212},
                  {150, 210},
                  {150, 90}}),
    [](const auto& Info) { return Info.param.Name; });

// Stator band, arrow, symbols, then rotor band, arrow, symbols.
TEST(DrawCurrentSheets, StatorThenRotorEachBandArrowSymbols) {
  TPreparedCanvas Canvas;
  DrawProgramSheets(Canvas, 1, 0, 0, -1);

  using enum TPrimitive;
  const std::vector<TPrimitive> OneSheet = {Polygon, Polygon, MoveTo, LineTo, Polygon,  Polyline,
                                            MoveTo,  LineTo,  MoveTo, LineTo, Polyline, Polygon};
  std::vector<TPrimitive> Kinds = OneSheet;
  Kinds.insert(Kinds.end(), OneSheet.begin(), OneSheet.end());
  ASSERT_EQ(Canvas.Kinds(), Kinds);
  const auto& R = Canvas.Records;
  EXPECT_EQ(R[3].Pen, (TPen{kStatorColor, 2}));
  EXPECT_EQ(R[15].Pen, (TPen{kRotorColor, 2}));
  EXPECT_EQ(R[15].Points, (std::vector<TPoint>{{150, 150}, {150, 163}}));  // pointing down
  // The rotor band starts on its circle of radius 50 at the phase, -90 degrees: below the centre.
  EXPECT_EQ(R[12].Points.at(0), (TPoint{150, 200}));
  EXPECT_EQ(R[12].Points.at(72), (TPoint{150, 100}));

  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
  EXPECT_EQ(Canvas.PenPos(), (TPoint{98, 152}));  // end of the rotor's cross at (100, 150)
}

// A magnitude far beyond level 10 still paints full intensity; the level never leaves the
// integer range.
TEST(DrawCurrentSheets, HugeMagnitudeBandsAtFullIntensity) {
  TPreparedCanvas Canvas;
  DrawProgramSheets(Canvas, 1e30f, 0, 0, 0, true, false, false);
  const auto Bands = Canvas.OfKind(TPrimitive::Polygon);
  ASSERT_EQ(Bands.size(), 2u);
  EXPECT_EQ(Bands[0].Brush.Color, 0xFF0000u);
  EXPECT_EQ(Bands[1].Brush.Color, 0x0000FFu);
}

struct FlagCase {
  const char* Name;
  float SX, SY, RX, RY;
  bool Bands, Arrows, Symbols;
  std::vector<TPrimitive> Kinds;
  TPoint PenPos;
};
void PrintTo(const FlagCase& C, std::ostream* Os) {
  *Os << C.Name;
}

class SheetFlagsTest : public testing::TestWithParam<FlagCase> {};

TEST_P(SheetFlagsTest, DrawsOnlyWhatIsAskedFor) {
  const FlagCase& C = GetParam();
  TPreparedCanvas Canvas;
  DrawProgramSheets(Canvas, C.SX, C.SY, C.RX, C.RY, C.Bands, C.Arrows, C.Symbols);
  EXPECT_EQ(Canvas.Kinds(), C.Kinds);
  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
  EXPECT_EQ(Canvas.PenPos(), C.PenPos);
}

using enum TPrimitive;
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetFlagsTest,
    testing::Values(
        // The animation's call: arrows only, the last one's tip is the current position.
        FlagCase{"ArrowsOnly",
                 1,
                 0,
                 0,
                 -1,
                 false,
                 true,
                 false,
                 {MoveTo, LineTo, Polygon, MoveTo, LineTo, Polygon},
                 {150, 163}},
        FlagCase{"ArrowsOnlyRotorZero",
                 1,
                 0,
                 0,
                 0,
                 false,
                 true,
                 false,
                 {MoveTo, LineTo, Polygon},
                 {163, 150}},
        FlagCase{"BandsOnlyKeepPosition",
                 1,
                 0,
                 0,
                 -1,
                 true,
                 false,
                 false,
                 {Polygon, Polygon, Polygon, Polygon},
                 kPosBefore},
        FlagCase{"SymbolsOnly",
                 0,
                 0,
                 0,
                 -1,
                 false,
                 false,
                 true,
                 {Polyline, MoveTo, LineTo, MoveTo, LineTo, Polyline, Polygon},
                 {98, 152}},
        FlagCase{"NothingAsked", 1, 0, 0, -1, false, false, false, {}, kPosBefore},
        FlagCase{"NoCurrent", 0, 0, 0, 0, true, true, true, {}, kPosBefore},
        FlagCase{
            "NegativeZeroIsNoCurrent", -0.0f, -0.0f, 0, -0.0f, true, true, true, {}, kPosBefore}),
    [](const auto& Info) { return Info.param.Name; });

}  // namespace
}  // namespace ferrodyn
