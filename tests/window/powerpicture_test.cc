// The power-flow picture: the bands' corners as drawn for motor, generator and brake, recorded;
// the scale against the largest power the window reaches; and the pixels of the picture.
#include "window/powerpicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/operatingpoint.h"
#include "tests/support/recordingcanvas.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

using TCorners = std::vector<TPoint>;

const TPowerFlow kMotor{10, 10, 2, 8, 0.8};                                          // s = 0.2
const TPowerFlow kGenerator{-10, -10, 2, -12, 10.0 / 12};                            // s = -0.2
const TPowerFlow kBrake{20 / 10.1, 20 / 10.1, 40 / 10.1, -20 / 10.1, std::nullopt};  // s = 2
const TPowerFlow kStandstill{40 / 10.4, 40 / 10.4, 40 / 10.4, 0, std::nullopt};      // s = 1
const TPowerFlow kStartUp{};                                                         // s = 0

struct TPictureCase {
  const char* Name;
  TPowerFlow Flow;
  // Each band's seven corners (tail, along one side, head, tip, head, back along the other), or
  // none where its power is 0.
  std::optional<TCorners> Input, Mechanical, RotorLoss;
};

void PrintTo(const TPictureCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class PictureRecord : public testing::TestWithParam<TPictureCase> {};

// The bands in the order input, mechanical, rotor loss, each one polygon in its colour, then the
// air-gap box outlined in black; pen and brush as before.
TEST_P(PictureRecord, BandsPointTheWayThePowerFlows) {
  const TPictureCase& C = GetParam();
  TPreparedCanvas Canvas;
  DrawPowerFlow(Canvas, C.Flow);
  const TPowerColors Colors = PowerColors();
  std::vector<TCanvasRecord> Expected;
  const auto Band = [&Expected](const std::optional<TCorners>& Corners, TColor Color) {
    if (Corners) Expected.push_back({TPrimitive::Polygon, *Corners, TPen{Color, 1}, TBrush{Color}});
  };
  Band(C.Input, Colors.Input);
  Band(C.Mechanical, Colors.Mechanical);
  Band(C.RotorLoss, Colors.RotorLoss);
  Expected.push_back({TPrimitive::Polygon,
                      {{105, 2}, {145, 2}, {145, 50}, {105, 50}},
                      TPen{clBlack, 1},
                      TBrush{Colors.AirGap}});
  EXPECT_EQ(Canvas.Records, Expected);
  EXPECT_EQ(Canvas.Pen, kPenBefore);
  EXPECT_EQ(Canvas.Brush, kBrushBefore);
}

// Half-widths: 10 for P1 = 10, 8 for 8, 12 for 12, 2 for 1.98 and 2, 4 for 3.96 and 3.85.
// Horizontal bands about row 26, the heads 10 long and 4 wider than the band on each side.
INSTANTIATE_TEST_SUITE_P(
    Modes, PictureRecord,
    testing::Values(
        // Supply -> air gap -> shaft; heat down.
        TPictureCase{
            "Motor", kMotor,
            TCorners{{4, 16}, {95, 16}, {95, 12}, {105, 26}, {95, 40}, {95, 36}, {4, 36}},
            TCorners{{145, 18}, {235, 18}, {235, 14}, {245, 26}, {235, 38}, {235, 34}, {145, 34}},
            TCorners{{123, 50}, {123, 87}, {119, 87}, {125, 97}, {131, 87}, {127, 87}, {127, 50}}},
        // Shaft -> air gap -> supply; heat down.
        TPictureCase{
            "Generator", kGenerator,
            TCorners{{105, 16}, {14, 16}, {14, 12}, {4, 26}, {14, 40}, {14, 36}, {105, 36}},
            TCorners{{245, 14}, {155, 14}, {155, 10}, {145, 26}, {155, 42}, {155, 38}, {245, 38}},
            TCorners{{123, 50}, {123, 87}, {119, 87}, {125, 97}, {131, 87}, {127, 87}, {127, 50}}},
        // Supply and shaft both into the air gap; all of it heat.
        TPictureCase{
            "Brake", kBrake,
            TCorners{{4, 24}, {95, 24}, {95, 20}, {105, 26}, {95, 32}, {95, 28}, {4, 28}},
            TCorners{{245, 24}, {155, 24}, {155, 20}, {145, 26}, {155, 32}, {155, 28}, {245, 28}},
            TCorners{{121, 50}, {121, 87}, {117, 87}, {125, 97}, {133, 87}, {129, 87}, {129, 50}}},
        // No shaft power at standstill: no mechanical band.
        TPictureCase{
            "Standstill", kStandstill,
            TCorners{{4, 22}, {95, 22}, {95, 18}, {105, 26}, {95, 34}, {95, 30}, {4, 30}},
            std::nullopt,
            TCorners{{121, 50}, {121, 87}, {117, 87}, {125, 97}, {133, 87}, {129, 87}, {129, 50}}},
        // Nothing flows: the air gap alone.
        TPictureCase{"StartUp", kStartUp, std::nullopt, std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<TPictureCase>& Info) { return std::string(Info.param.Name); });

TEST(BandHalfWidth, RoundsTiesToEvenAndStopsAtTheScale) {
  struct Case {
    double Power;
    int Half;
  };
  for (const Case C :
       {Case{0, 0}, Case{0.4, 0}, Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-2.5, 2},
        Case{3.96, 4}, Case{-12, 12}, Case{19.5, 20}, Case{20, 20}, Case{35, 20}})
    EXPECT_EQ(BandHalfWidth(C.Power), C.Half) << C.Power;
}

// The scale covers every power the window reaches: every rotor resistance, every slider position,
// at the full voltage (a lower voltage scales every power by its square). At the rated machine
// the largest is the shaft's 12.2 at s = -0.24; over all settings it is 20, drawn unclamped.
TEST(PowerPictureScale, CoversEveryPowerTheWindowReaches) {
  TForm1 Form;
  double Largest = 0;
  double LargestRated = 0;
  for (int R = kSettings[0].Min; R <= kSettings[0].Max; ++R) {
    Form.SettingBars[0]->Scrolled(R);
    const TMachineConstants Machine{Form.State().FVoltage, Form.State().FMagnetizingReactance,
                                    Form.State().FLeakageReactance, Form.State().FBreakdownSlip};
    for (int Position = -200; Position <= 100; ++Position) {
      const float Slip = SlipFromPosition(Position);
      const TOperatingPoint Point = ComputeOperatingPoint(Machine, Real48(Slip));
      const TPowerFlow P = PowerFlowAt(Machine.Voltage, Point.StatorCurrent, Slip);
      const double Most =
          std::max({std::fabs(P.Input), std::fabs(P.RotorLoss), std::fabs(P.Mechanical)});
      Largest = std::max(Largest, Most);
      if (R == kSettings[0].Rated) LargestRated = std::max(LargestRated, Most);
    }
  }
  EXPECT_NEAR(LargestRated, 12.197, 1e-3);
  EXPECT_NEAR(Largest, 20, 1e-5);
  EXPECT_LE(Largest, kMaxPictured * (1 + 1e-6));
  EXPECT_LE(RoundPixel(Largest * kPowerHalfWidthPerUnit), BandHalfWidth(kMaxPictured));
}

// Where a picture's pixels say which way each band points: a head stands out of its band beside
// the tip, so the pixel there is the band's colour in one direction and white in the other.
struct TProbe {
  int X, Y;
  TColor TPowerColors::*Color;  // null: white
};

TEST(PowerPicture, PixelsShowTheBandsAndTheirHeads) {
  struct Case {
    const char* Name;
    TPowerFlow Flow;
    std::vector<TProbe> Probes;
    int InputRows;  // rows of the input band's colour in column 50
  };
  const auto In = &TPowerColors::Input;
  const auto Mech = &TPowerColors::Mechanical;
  const auto Heat = &TPowerColors::RotorLoss;
  const auto Gap = &TPowerColors::AirGap;
  const Case Cases[] = {
      {"Motor",
       kMotor,
       {{96, 14, In},
        {13, 14, nullptr},
        {236, 16, Mech},
        {154, 12, nullptr},
        {125, 90, Heat},
        {125, 26, Gap},
        {0, 0, nullptr}},
       21},
      {"Generator",
       kGenerator,
       {{96, 14, nullptr},
        {13, 14, In},
        {236, 12, nullptr},
        {154, 12, Mech},
        {125, 90, Heat},
        {125, 26, Gap},
        {0, 99, nullptr}},
       21},
      {"Brake",
       kBrake,
       {{96, 21, In},
        {13, 21, nullptr},
        {236, 21, nullptr},
        {154, 21, Mech},
        {125, 90, Heat},
        {125, 26, Gap},
        {249, 0, nullptr}},
       5},
  };
  const TPowerColors Colors = PowerColors();
  for (const Case& C : Cases) {
    const auto Picture = PowerPicture(C.Flow);
    ASSERT_EQ(Picture->Width(), kPowerPictureWidth);
    ASSERT_EQ(Picture->Height(), kPowerPictureHeight);
    for (const TProbe& P : C.Probes)
      EXPECT_EQ(Picture->Pixel(P.X, P.Y), P.Color ? Colors.*P.Color : clWhite)
          << C.Name << " at (" << P.X << ", " << P.Y << ")";
    int Rows = 0;
    for (int Y = 0; Y < Picture->Height(); ++Y) Rows += Picture->Pixel(50, Y) == Colors.Input;
    EXPECT_EQ(Rows, C.InputRows) << C.Name;
    // Nothing but the picture's colours.
    for (int Y = 0; Y < Picture->Height(); ++Y)
      for (int X = 0; X < Picture->Width(); ++X) {
        const TColor Pixel = Picture->Pixel(X, Y);
        ASSERT_TRUE(Pixel == clWhite || Pixel == clBlack || Pixel == Colors.Input ||
                    Pixel == Colors.Mechanical || Pixel == Colors.RotorLoss ||
                    Pixel == Colors.AirGap)
            << C.Name << " at (" << X << ", " << Y << ")";
      }
  }
}

// With stator resistance the stator's heat leaves the input band downwards, drawn first so the
// input band covers its start; the other bands as without it. R1 = 0.08 at s = 0.2: P1 = 9.94,
// P_Cu1 = 3.26 (half-width 3), P_Cu2 = 1.34, P_mech = 5.34.
TEST(PowerPicture, StatorLossBranchesOffTheInputBeforeTheAirGap) {
  const TPowerFlow Flow{9.94, 6.68, 1.34, 5.34, 0.54, 3.26};
  TPreparedCanvas Canvas;
  DrawPowerFlow(Canvas, Flow);
  const TPowerColors Colors = PowerColors();
  ASSERT_EQ(Canvas.Records.size(), 5U);
  EXPECT_EQ(Canvas.Records[0],
            (TCanvasRecord{TPrimitive::Polygon,
                           {{52, 26}, {52, 87}, {48, 87}, {55, 97}, {62, 87}, {58, 87}, {58, 26}},
                           TPen{Colors.StatorLoss, 1},
                           TBrush{Colors.StatorLoss}}));
  EXPECT_EQ(Canvas.Records[1].Pen, (TPen{Colors.Input, 1}));
  EXPECT_EQ(Canvas.Records[1].Points,
            (TCorners{{4, 16}, {95, 16}, {95, 12}, {105, 26}, {95, 40}, {95, 36}, {4, 36}}));
  // Without stator resistance none is drawn (the table above).
  TPreparedCanvas Without;
  DrawPowerFlow(Without, TPowerFlow{9.94, 9.94, 1.34, 5.34, 0.54});
  EXPECT_EQ(Without.Records.size(), 4U);
}

// The colours are distinct from each other and from the white ground and the black outline.
TEST(PowerPicture, ColoursAreDistinct) {
  const TPowerColors C = PowerColors();
  const std::array<TColor, 7> All = {C.Input,   C.RotorLoss, C.Mechanical, C.AirGap,
                                     C.StatorLoss, clWhite,  clBlack};
  for (std::size_t I = 0; I < All.size(); ++I)
    for (std::size_t J = I + 1; J < All.size(); ++J) EXPECT_NE(All[I], All[J]) << I << ", " << J;
}

}  // namespace
}  // namespace ferrodyn
