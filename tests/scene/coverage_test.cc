// The sharp renderer's rasteriser gives the pixels Anti-Grain Geometry's rasteriser and solid
// renderer give: outlines drawn by both onto pictures of one size, by both filling rules, clipped
// and not, reaching past the picture on every side, over other colours.
#include "scene/coverage.h"

#include <agg_pixfmt_rgb.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ferrodyn {
namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

struct TPoint2 {
  double X, Y;
};
using TOutline = std::vector<TPoint2>;

struct TClipBox {
  bool On = false;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

constexpr std::uint32_t kInk[] = {0x283C50, 0x0000DF, 0xFFFFFF};  // 0x00BBGGRR

// A picture of stripes of colour (each pixel 0xFFBBGGRR), for blending over.
std::vector<std::uint32_t> Background() {
  std::vector<std::uint32_t> Pixels(kWidth * kHeight);
  for (int I = 0; I < kWidth * kHeight; ++I)
    Pixels[I] = 0xFF000000u | (I % 7 < 3 ? 0xFFFFFFu : 0x10A0F0u * (I % 5));
  return Pixels;
}

// Outlines added in turn: each (as the sharp renderer draws a fill) painted alone, or all (as it
// draws strokes of one colour) as one, in the next ink.
template <class TRasteriser, class TPaint>
void Add(TRasteriser& Rasteriser, const std::vector<TOutline>& Outlines, agg::filling_rule_e Rule,
         TClipBox Clip, bool Together, TPaint Paint) {
  Rasteriser.reset_clipping();
  if (Clip.On) Rasteriser.clip_box(Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
  Rasteriser.filling_rule(Rule);
  std::size_t Ink = 0;
  for (const TOutline& Outline : Outlines) {
    if (!Together) Rasteriser.reset();
    Rasteriser.move_to_d(Outline[0].X, Outline[0].Y);
    for (std::size_t I = 1; I < Outline.size(); ++I)
      Rasteriser.line_to_d(Outline[I].X, Outline[I].Y);
    Rasteriser.close_polygon();
    if (!Together) Paint(kInk[Ink++ % std::size(kInk)]);
  }
  if (Together) Paint(kInk[0]);
}

std::vector<std::uint32_t> DrawAgg(const std::vector<TOutline>& Outlines, agg::filling_rule_e Rule,
                                   TClipBox Clip, bool Together) {
  std::vector<std::uint32_t> Pixels = Background();
  agg::rendering_buffer Buffer(reinterpret_cast<agg::int8u*>(Pixels.data()), kWidth, kHeight,
                               kWidth * 4);
  agg::pixfmt_rgbx32 Format(Buffer);
  agg::renderer_base<agg::pixfmt_rgbx32> Base(Format);
  agg::scanline_p8 Scanline;
  agg::rasterizer_scanline_aa<> Agg;
  Add(Agg, Outlines, Rule, Clip, Together, [&](std::uint32_t Ink) {
    agg::render_scanlines_aa_solid(Agg, Scanline, Base,
                                   agg::rgba8(Ink & 0xFF, (Ink >> 8) & 0xFF, (Ink >> 16) & 0xFF));
  });
  return Pixels;
}

std::vector<std::uint32_t> DrawOurs(TCoverRasteriser& Ours, const std::vector<TOutline>& Outlines,
                                    agg::filling_rule_e Rule, TClipBox Clip, bool Together) {
  std::vector<std::uint32_t> Pixels = Background();
  Ours.SetBounds(kWidth, kHeight);
  // AGG's renderer clips its pixels to the picture, its rasteriser its outlines to the box.
  Add(Ours, Outlines, Rule, Clip, Together,
      [&](std::uint32_t Ink) { Ours.Paint(Pixels.data(), 0, 0, kWidth - 1, kHeight - 1, Ink); });
  return Pixels;
}

// The first pixel where ours differs from AGG's, or "".
std::string Compare(const std::vector<TOutline>& Outlines, agg::filling_rule_e Rule, TClipBox Clip,
                    bool Together) {
  TCoverRasteriser Ours;
  const std::vector<std::uint32_t> Want = DrawAgg(Outlines, Rule, Clip, Together);
  const std::vector<std::uint32_t> Got = DrawOurs(Ours, Outlines, Rule, Clip, Together);
  for (int I = 0; I < kWidth * kHeight; ++I)
    if (Want[I] != Got[I])
      return "(" + std::to_string(I % kWidth) + ", " + std::to_string(I / kWidth) +
             "): " + std::to_string(Got[I]) + ", AGG " + std::to_string(Want[I]);
  return "";
}

TOutline Disc(double X, double Y, double Radius, int Steps) {
  TOutline Outline;
  for (int K = 0; K < Steps; ++K) {
    const double A = 2 * 3.141592653589793 * K / Steps;
    Outline.push_back({X + Radius * std::cos(A), Y + Radius * std::sin(A)});
  }
  return Outline;
}

struct TCase {
  const char* Name;
  std::vector<TOutline> Outlines;
};

const std::vector<TCase>& Cases() {
  static const std::vector<TCase> Table = {
      {"square on the pixel grid", {{{2, 2}, {12, 2}, {12, 9}, {2, 9}}}},
      {"square between pixels", {{{2.3, 2.7}, {12.6, 2.7}, {12.6, 9.1}, {2.3, 9.1}}}},
      {"thin slanted band", {{{1.2, 3.4}, {37.5, 25.1}, {38.1, 24.3}, {1.8, 2.6}}}},
      {"steep band", {{{20.2, 0.5}, {21.9, 29.4}, {22.6, 29.3}, {20.9, 0.4}}}},
      {"vertical edges, both ways", {{{5.5, 1.25}, {5.5, 28.75}, {9.75, 28.75}, {9.75, 1.25}}}},
      {"a pixel's sliver", {{{7.1, 7.1}, {7.3, 7.1}, {7.3, 7.2}}}},
      {"turned inside out (a bow tie)", {{{3, 3}, {30, 25}, {30, 3}, {3, 25}}}},
      {"past every side", {{{-15.3, -8.2}, {60.7, -3.1}, {55.4, 44.9}, {-20.6, 38.2}}}},
      {"left of the picture only", {{{-9.4, 4.2}, {-2.2, 4.2}, {-2.2, 20.6}, {-9.4, 20.6}}}},
      {"reaching in from the left", {{{-30.4, 4.2}, {6.6, 9.9}, {-12.5, 20.6}}}},
      {"a disc", {Disc(19.7, 14.4, 8.3, 32)}},
      {"overlapping discs and a band",
       {Disc(10.2, 10.6, 1.15, 8),
        Disc(11.4, 11.1, 1.15, 8),
        {{10.2, 9.45}, {30.1, 18.7}, {29.2, 20.9}, {10.2, 11.75}},
        Disc(30, 19.8, 1.15, 8)}},
      {"holes: a ring",
       {{{4, 4},
         {36, 4},
         {36, 26},
         {4, 26},
         {4, 4},
         {10, 10},
         {10, 20},
         {30, 20},
         {30, 10},
         {10, 10}}}},
  };
  return Table;
}

TEST(TCoverRasteriser, GivesAggsPixels) {
  const TClipBox Clips[] = {{}, {true, 3, 2, 31, 24}, {true, -5, -5, 50, 50}};
  for (const TCase& Case : Cases())
    for (const agg::filling_rule_e Rule : {agg::fill_non_zero, agg::fill_even_odd})
      for (const TClipBox& Clip : Clips)
        for (const bool Together : {false, true})
          EXPECT_EQ(Compare(Case.Outlines, Rule, Clip, Together), "")
              << Case.Name << ", even-odd " << (Rule == agg::fill_even_odd) << ", clipped "
              << Clip.On << " to " << Clip.Right << ", together " << Together;
}

// Many random outlines, many strokes' worth in one union: the sums of many cells in a pixel.
TEST(TCoverRasteriser, GivesAggsPixelsForRandomOutlines) {
  std::mt19937 Random(27);
  std::uniform_real_distribution<double> Coordinate(-10, 50);
  std::uniform_int_distribution<int> Count(3, 12);
  for (int Round = 0; Round < 200; ++Round) {
    std::vector<TOutline> Outlines(static_cast<std::size_t>(Count(Random) / 3));
    for (TOutline& Outline : Outlines)
      for (int K = Count(Random); K > 0; --K)
        Outline.push_back({Coordinate(Random), Coordinate(Random)});
    const agg::filling_rule_e Rule = Round % 2 == 0 ? agg::fill_non_zero : agg::fill_even_odd;
    const TClipBox Clip{Round % 3 == 0, 2.5, 1.5, 33.5, 27.5};
    EXPECT_EQ(Compare(Outlines, Rule, Clip, Round % 4 < 2), "") << "round " << Round;
  }
}

// Every colour over every pixel at every coverage short of full: in row Y of a picture whose
// columns run through every value of R, G and B, a strip Y / 256 of a pixel high across the
// picture covers each pixel by Y; painted in each of 256 colours that run through every value
// of each channel, the pixels are AGG's.
TEST(TCoverRasteriser, BlendsEveryColourOverEveryPixelAsAgg) {
  constexpr int kSide = 256;
  std::vector<std::uint32_t> Start(kSide * kSide);
  for (int Y = 0; Y < kSide; ++Y)
    for (int X = 0; X < kSide; ++X)
      Start[Y * kSide + X] = 0xFF000000u | static_cast<std::uint32_t>(X) |
                             static_cast<std::uint32_t>((7 * X + Y) & 0xFF) << 8 |
                             static_cast<std::uint32_t>((255 - X + 3 * Y) & 0xFF) << 16;
  const auto Strips = [](auto& Rasteriser) {
    for (int Y = 1; Y < kSide; ++Y) {
      Rasteriser.move_to_d(0, Y);
      Rasteriser.line_to_d(kSide, Y);
      Rasteriser.line_to_d(kSide, Y + Y / 256.0);
      Rasteriser.line_to_d(0, Y + Y / 256.0);
      Rasteriser.close_polygon();
    }
  };
  TCoverRasteriser Ours;
  agg::rasterizer_scanline_aa<> Agg;
  agg::scanline_p8 Scanline;
  for (std::uint32_t Q = 0; Q < 256; ++Q) {
    const std::uint32_t Ink = Q | ((5 * Q + 1) & 0xFF) << 8 | (255 - Q) << 16;
    std::vector<std::uint32_t> Want = Start;
    agg::rendering_buffer Buffer(reinterpret_cast<agg::int8u*>(Want.data()), kSide, kSide,
                                 kSide * 4);
    agg::pixfmt_rgbx32 Format(Buffer);
    agg::renderer_base<agg::pixfmt_rgbx32> Base(Format);
    Agg.reset();
    Strips(Agg);
    agg::render_scanlines_aa_solid(Agg, Scanline, Base,
                                   agg::rgba8(Ink & 0xFF, (Ink >> 8) & 0xFF, (Ink >> 16) & 0xFF));
    std::vector<std::uint32_t> Got = Start;
    Ours.SetBounds(kSide, kSide);
    Strips(Ours);
    Ours.Paint(Got.data(), 0, 0, kSide - 1, kSide - 1, Ink);
    ASSERT_TRUE(Got == Want) << "ink " << Ink;
  }
}

// A rasteriser reused: what it drew on a larger picture leaves nothing on a smaller one.
TEST(TCoverRasteriser, StartsAfreshOnNewBounds) {
  TCoverRasteriser Ours;
  std::vector<std::uint32_t> Large(300 * 200, 0xFFFFFFFFu);
  Ours.SetBounds(300, 200);
  Ours.move_to_d(250, 150);
  Ours.line_to_d(290, 190);
  Ours.line_to_d(250, 190);
  Ours.close_polygon();
  Ours.Paint(Large.data(), 0, 0, 299, 199, 0);
  Ours.move_to_d(5, 150);
  Ours.line_to_d(290, 3);
  for (const TCase& Case : Cases())
    EXPECT_EQ(DrawOurs(Ours, Case.Outlines, agg::fill_non_zero, {}, true),
              DrawAgg(Case.Outlines, agg::fill_non_zero, {}, true))
        << Case.Name;
}

}  // namespace
}  // namespace ferrodyn
