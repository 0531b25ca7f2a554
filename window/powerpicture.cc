/*
 * Draws a power flow as arrows around a central box, and writes the values beside them on canvases
 * that keep words. DrawPowerFlow does the work for both outputs: PowerScene hands it a recording
 * canvas, PowerPicture a bitmap's. It turns each power into a half-width, each sign into a tail
 * and a tip, and those into a polygon. The labels are placed from the same half-widths and layout
 * constants, so a change to the layout has to suit both the bands and their words.
 */
#include "window/powerpicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "draw/colors.h"
#include "window/labels.h"
#include "words/readouts.h"

namespace ferrodyn {

namespace {

// 20 pixels, from 20 units at 1 pixel each. The asserts below hold the layout to this width, so
// raising the scale or kMaxPictured may stop the build.
constexpr int kMaxHalfWidth = static_cast<int>(kMaxPictured * kPowerHalfWidthPerUnit);

// There is no slack here: 26 - 20 - 4 is exactly 2, the box's top, and 26 + 20 + 4 is exactly 50,
// its bottom.
static_assert(kPowerAxisY - kMaxHalfWidth - kPowerHeadMargin >= kPowerGapTop &&
                  kPowerAxisY + kMaxHalfWidth + kPowerHeadMargin <= kPowerGapBottom,
              "the widest horizontal band and its head fit beside the air gap");
static_assert(kPowerHeatX - kMaxHalfWidth - kPowerHeadMargin >= 0 &&
                  kPowerHeatX + kMaxHalfWidth + kPowerHeadMargin < kPowerPictureWidth,
              "the widest rotor-loss band and its head fit in the picture");
// At full width the band and its head span columns 31 to 79, between the supply at 4 and the box
// at 105.
static_assert(kPowerStatorHeatX - kMaxHalfWidth - kPowerHeadMargin > kPowerSupplyX &&
                  kPowerStatorHeatX + kMaxHalfWidth + kPowerHeadMargin < kPowerGapLeft,
              "the widest stator-loss band and its head fit between the supply and the air gap");
static_assert(kPowerGapTop >= 0 && kPowerHeatY < kPowerPictureHeight && kPowerSupplyX >= 0 &&
                  kPowerShaftX < kPowerPictureWidth,
              "the picture holds the layout");

// A band of half-width Half along one axis, as an arrow from Tail to Tip on it; Across is the
// band's centre on the other axis. The seven corners in the order: tail, the shaft's side up to
// the head, the head's back corner, the tip, and back along the other side. Vertical bands run
// down the picture's columns; the corners are the same with the coordinates swapped.
std::array<TPoint, 7> BandCorners(int Tail, int Tip, int Across, int Half, bool Vertical) {
  // The head's base lies kPowerHeadLength short of the tip, on the tail's side. A band from 4 to
  // 105 has it at 95; the reversed one, from 105 to 4, has it at 14.
  const int Back = Tip > Tail ? Tip - kPowerHeadLength : Tip + kPowerHeadLength;
  const int Head = Half + kPowerHeadMargin;
  const std::array<std::array<int, 2>, 7> Along = {{{Tail, Across - Half},
                                                    {Back, Across - Half},
                                                    {Back, Across - Head},
                                                    {Tip, Across},
                                                    {Back, Across + Head},
                                                    {Back, Across + Half},
                                                    {Tail, Across + Half}}};
  std::array<TPoint, 7> Corners;
  // Along holds (along the axis, across it) pairs. A horizontal band takes them as x and y, a
  // vertical one as y and x.
  for (std::size_t I = 0; I < Along.size(); ++I)
    Corners[I] = Vertical ? TPoint{Along[I][1], Along[I][0]} : TPoint{Along[I][0], Along[I][1]};
  return Corners;
}

// Leaves its pen and brush set on the canvas; DrawPowerFlow saves the caller's before the first
// band and puts them back after the box.
void DrawBand(TCanvas& Canvas, TColor Color, const std::array<TPoint, 7>& Corners) {
  Canvas.Pen = TPen{Color, 1};
  Canvas.Brush = TBrush{Color};
  Canvas.Polygon(Corners);
}

// Each band's value beside it (words/readouts.h's texts), clear of the bands and the air gap.
void DrawPowerWords(TCanvas& Canvas, const TPowerFlow& Flow) {
  using enum TTextAlign;
  using enum TTextBase;
  using TPlace = TLabelRoom::TPlace;
  TLabelRoom Room(kPowerPictureWidth, kPowerPictureHeight);
  // A band's room: its axis's extent, as wide as its head.
  const auto Band = [](double Tail, double Tip, double Across, double Power, bool Vertical) {
    // The whole length is reserved at the head's width, although the shaft of the arrow is 4
    // pixels narrower on each side.
    const double Head = BandHalfWidth(Power) + kPowerHeadMargin;
    // A box needs its lower edge first, whichever way the band runs.
    const double From = std::min(Tail, Tip), To = std::max(Tail, Tip);
    return Vertical ? TLabelBox{Across - Head, From, Across + Head, To}
                    : TLabelBox{From, Across - Head, To, Across + Head};
  };
  const double Axis = kPowerAxisY;
  const int Input = BandHalfWidth(Flow.Input), Mechanical = BandHalfWidth(Flow.Mechanical);
  const int Rotor = BandHalfWidth(Flow.RotorLoss), Stator = BandHalfWidth(Flow.StatorLoss);
  // The tests for zero match those in DrawPowerFlow: a band that is not drawn takes no room from
  // the words.
  if (Flow.StatorLoss != 0)
    Room.AvoidBox(Band(Axis, kPowerHeatY, kPowerStatorHeatX, Flow.StatorLoss, true));
  if (Flow.Input != 0) Room.AvoidBox(Band(kPowerSupplyX, kPowerGapLeft, Axis, Flow.Input, false));
  if (Flow.Mechanical != 0)
    Room.AvoidBox(Band(kPowerGapRight, kPowerShaftX, Axis, Flow.Mechanical, false));
  if (Flow.RotorLoss != 0)
    Room.AvoidBox(Band(kPowerGapBottom, kPowerHeatY, kPowerHeatX, Flow.RotorLoss, true));
  Room.AvoidBox({kPowerGapLeft, kPowerGapTop, kPowerGapRight, kPowerGapBottom});
  // Each value with its symbol where there is room, else the number alone.
  const std::array<std::string, 6> Texts = PowerTexts(Flow);
  // Text is an index into PowerTexts' array and has to belong to the Power passed with it, since
  // the fallback writes that number alone. All places are tried with the full text before any is
  // tried with the short one.
  const auto Label = [&](std::size_t Text, double Power, std::initializer_list<TPlace> Places) {
    const std::span<const TPlace> Where(Places.begin(), Places.size());
    if (!Room.Label(&Canvas, Texts[Text], clBlack, Where))
      Room.Label(&Canvas, FixedText(Power, 2), clBlack, Where);
  };
  // Rows 32 and 20, which clear the head of a band of zero width; the places below add or subtract
  // the band's half-width. An input of 10 thus puts its text's top at 42.
  const double Below = Axis + kPowerHeadMargin + 2, Above = Axis - kPowerHeadMargin - 2;
  // These columns stand 2 pixels outside the head. A stator loss of 3 gives 55 - 3 - 4 - 2 = 46 on
  // the left and 64 on the right.
  const double StatorLeft = kPowerStatorHeatX - Stator - kPowerHeadMargin - 2.0;
  const double StatorRight = kPowerStatorHeatX + Stator + kPowerHeadMargin + 2.0;
  const double RotorLeft = kPowerHeatX - Rotor - kPowerHeadMargin - 2.0;
  const double RotorRight = kPowerHeatX + Rotor + kPowerHeadMargin + 2.0;
  const double Low = kPowerHeatY - 6.0;
  Label(3, Flow.Mechanical,
        {{{kPowerShaftX - 2.0, Below + Mechanical}, Right, Top},
         {{kPowerShaftX - 2.0, Above - Mechanical}, Right, Bottom}});
  Label(2, Flow.RotorLoss, {{{RotorRight, Low}, Left, Bottom}, {{RotorLeft, Low}, Right, Bottom}});
  if (Flow.StatorLoss != 0)
    Label(5, Flow.StatorLoss,
          {{{StatorRight, Low}, Left, Bottom}, {{StatorLeft, Low}, Right, Bottom}});
  // Tried in order: below the band at the supply, below it right of the stator's heat, above it at
  // the supply, and below it left of the stator's heat.
  Label(0, Flow.Input,
        {{{kPowerSupplyX + 2.0, Below + Input}, Left, Top},
         {{StatorRight, Below + Input}, Left, Top},
         {{kPowerSupplyX + 2.0, Above - Input}, Left, Bottom},
         {{StatorLeft, Below + Input}, Right, Top}});
  // The air gap has no band, so its value goes under the box, beside the rotor's heat. The centred
  // place lies on that band's own column, so it is clear only when there is no rotor loss.
  Label(1, Flow.AirGap,
        {{{RotorLeft, kPowerGapBottom + 2.0}, Right, Top},
         {{RotorRight, kPowerGapBottom + 2.0}, Left, Top},
         {{(kPowerGapLeft + kPowerGapRight) / 2.0, kPowerGapBottom + 2.0}, Centre, Top}});
}

}  // namespace

// The values are matched to TPowerColors by position, so their order must follow the order of its
// members.
TPowerColors PowerColors() noexcept {
  return TPowerColors{ClampRGB(50, 100, 200), ClampRGB(235, 120, 20), ClampRGB(90, 90, 90),
                      ClampRGB(225, 225, 225), ClampRGB(190, 40, 40)};
}

// The negated comparison also catches NaN, which gets the full width as infinity does, so neither
// reaches the rounding. A power of -3.7 gives 4; one of 0.3 gives 0, and its band is still drawn
// as a line with a head.
int BandHalfWidth(double Power) noexcept {
  const long double Magnitude = std::fabs(static_cast<long double>(Power));
  if (!(Magnitude < kMaxPictured)) return kMaxHalfWidth;
  return RoundPixel(Magnitude * kPowerHalfWidthPerUnit);
}

// The bands' ends are fixed by the layout; only their widths and directions follow the flow.
void DrawPowerFlow(TCanvas& Canvas, const TPowerFlow& Flow) {
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  const TPowerColors Colors = PowerColors();
  // Under the input band, so that it leaves the band's edge.
  if (Flow.StatorLoss != 0)
    DrawBand(Canvas, Colors.StatorLoss,
             BandCorners(kPowerAxisY, kPowerHeatY, kPowerStatorHeatX,
                         BandHalfWidth(Flow.StatorLoss), true));
  if (Flow.Input != 0) {
    // The sign only swaps tail and tip. An input of -5 runs from the box at 105 to the supply at
    // 4, with the same width as +5.
    const bool FromSupply = Flow.Input > 0;
    DrawBand(Canvas, Colors.Input,
             BandCorners(FromSupply ? kPowerSupplyX : kPowerGapLeft,
                         FromSupply ? kPowerGapLeft : kPowerSupplyX, kPowerAxisY,
                         BandHalfWidth(Flow.Input), false));
  }
  if (Flow.Mechanical != 0) {
    const bool ToShaft = Flow.Mechanical > 0;
    DrawBand(Canvas, Colors.Mechanical,
             BandCorners(ToShaft ? kPowerGapRight : kPowerShaftX,
                         ToShaft ? kPowerShaftX : kPowerGapRight, kPowerAxisY,
                         BandHalfWidth(Flow.Mechanical), false));
  }
  if (Flow.RotorLoss != 0)
    DrawBand(Canvas, Colors.RotorLoss,
             BandCorners(kPowerGapBottom, kPowerHeatY, kPowerHeatX, BandHalfWidth(Flow.RotorLoss),
                         true));
  Canvas.Pen = TPen{clBlack, 1};
  Canvas.Brush = TBrush{Colors.AirGap};
  const std::array<TPoint, 4> Gap = {
      TPoint{kPowerGapLeft, kPowerGapTop}, TPoint{kPowerGapRight, kPowerGapTop},
      TPoint{kPowerGapRight, kPowerGapBottom}, TPoint{kPowerGapLeft, kPowerGapBottom}};
  // Drawn after the bands, so that its black outline lies unbroken over the edges where they meet
  // it.
  Canvas.Polygon(Gap);
  Canvas.Pen = Pen;
  Canvas.Brush = Brush;
  // The words come last, over the finished shapes, and are laid out only for a canvas that keeps
  // them.
  if (KeepsWords(Canvas)) DrawPowerWords(Canvas, Flow);
}

TScene PowerScene(const TPowerFlow& Flow, bool Words) {
  TScene Scene = NewScene(kPowerPictureWidth, kPowerPictureHeight);
  TSceneCanvas Canvas(Scene, Words);
  DrawPowerFlow(Canvas, Flow);
  return Scene;
}

std::unique_ptr<TBitmap> PowerPicture(const TPowerFlow& Flow) {
  auto Picture = NewBitmap(kPowerPictureWidth, kPowerPictureHeight);
  DrawPowerFlow(Picture->Canvas(), Flow);
  return Picture;
}

}  // namespace ferrodyn
