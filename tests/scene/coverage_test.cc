// The sharp renderer's rasteriser gives the pixels Anti-Grain Geometry's own gives: outlines
// drawn by both onto grey pictures of one size, by both filling rules, clipped and not, and
// reaching past the picture on every side.
#include "scene/coverage.h"

#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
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

// Outlines drawn in turn onto a white grey picture: each (as the sharp renderer draws a fill)
// alone, or all (as it draws strokes of one colour) as one.
template <class TRasteriser>
std::vector<std::uint8_t> Draw(TRasteriser& Rasteriser, const std::vector<TOutline>& Outlines,
                               agg::filling_rule_e Rule, TClipBox Clip, bool Together) {
  std::vector<std::uint8_t> Pixels(kWidth * kHeight, 255);
  agg::rendering_buffer Buffer(Pixels.data(), kWidth, kHeight, kWidth);
  agg::pixfmt_gray8 Format(Buffer);
  agg::renderer_base<agg::pixfmt_gray8> Base(Format);
  agg::scanline_p8 Scanline;
  Rasteriser.reset_clipping();
  if (Clip.On) Rasteriser.clip_box(Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
  Rasteriser.filling_rule(Rule);
  const agg::gray8 Ink(40);
  for (const TOutline& Outline : Outlines) {
    if (!Together) Rasteriser.reset();
    Rasteriser.move_to_d(Outline[0].X, Outline[0].Y);
    for (std::size_t I = 1; I < Outline.size(); ++I)
      Rasteriser.line_to_d(Outline[I].X, Outline[I].Y);
    Rasteriser.close_polygon();
    if (!Together) agg::render_scanlines_aa_solid(Rasteriser, Scanline, Base, Ink);
  }
  if (Together) agg::render_scanlines_aa_solid(Rasteriser, Scanline, Base, Ink);
  return Pixels;
}

// The first pixel where ours differs from AGG's, or "".
std::string Compare(const std::vector<TOutline>& Outlines, agg::filling_rule_e Rule,
                    TClipBox Clip, bool Together) {
  agg::rasterizer_scanline_aa<> Agg;
  TCoverRasteriser Ours;
  Ours.SetBounds(kWidth, kHeight);
  const std::vector<std::uint8_t> Want = Draw(Agg, Outlines, Rule, Clip, Together);
  const std::vector<std::uint8_t> Got = Draw(Ours, Outlines, Rule, Clip, Together);
  for (int I = 0; I < kWidth * kHeight; ++I)
    if (Want[I] != Got[I])
      return "(" + std::to_string(I % kWidth) + ", " + std::to_string(I / kWidth) + "): " +
             std::to_string(Got[I]) + ", AGG " + std::to_string(Want[I]);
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
       {Disc(10.2, 10.6, 1.15, 8), Disc(11.4, 11.1, 1.15, 8),
        {{10.2, 9.45}, {30.1, 18.7}, {29.2, 20.9}, {10.2, 11.75}}, Disc(30, 19.8, 1.15, 8)}},
      {"holes: a ring", {{{4, 4}, {36, 4}, {36, 26}, {4, 26}, {4, 4}, {10, 10}, {10, 20},
                          {30, 20}, {30, 10}, {10, 10}}}},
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
      for (int K = Count(Random); K > 0; --K) Outline.push_back({Coordinate(Random), Coordinate(Random)});
    const agg::filling_rule_e Rule = Round % 2 == 0 ? agg::fill_non_zero : agg::fill_even_odd;
    const TClipBox Clip{Round % 3 == 0, 2.5, 1.5, 33.5, 27.5};
    EXPECT_EQ(Compare(Outlines, Rule, Clip, Round % 4 < 2), "") << "round " << Round;
  }
}

// A rasteriser reused: what it drew on a larger picture leaves nothing on a smaller one.
TEST(TCoverRasteriser, StartsAfreshOnNewBounds) {
  TCoverRasteriser Ours;
  Ours.SetBounds(300, 200);
  Ours.move_to_d(250, 150);
  Ours.line_to_d(290, 190);
  Ours.line_to_d(250, 190);
  Ours.close_polygon();
  for (const TCase& Case : Cases()) {
    Ours.SetBounds(kWidth, kHeight);
    agg::rasterizer_scanline_aa<> Agg;
    EXPECT_EQ(Draw(Ours, Case.Outlines, agg::fill_non_zero, {}, true),
              Draw(Agg, Case.Outlines, agg::fill_non_zero, {}, true))
        << Case.Name;
  }
}

}  // namespace
}  // namespace ferrodyn
