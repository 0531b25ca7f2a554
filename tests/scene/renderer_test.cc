// A view's renderer keeps what its scenes share from their start, and the last picture for a
// scene drawn again; every picture must still be its scene drawn whole, pixel for pixel, however
// what the scenes share grows, shrinks or comes and goes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "scene/sharp.h"

namespace ferrodyn {
namespace {

constexpr TColor kIron = 0x8C9B8C;
constexpr TColor kCurve = 0x202020;
constexpr TColor kDot = 0x3030C0;

// A small view: a filled band at Band, a curve of two lines through Curve, a dot at Dot (none at
// 0), and words over them (none: empty); the band and the curve stand for a view's start, the
// dot for what moves most, the words for a value written beside it.
struct TStep {
  int Band, Curve, Dot;
  std::string Words = {};
};

TScene SceneOf(const TStep& Step) {
  TScene Scene = NewScene(60, 40);
  TSceneCanvas Canvas(Scene);
  Canvas.Pen = TPen{kIron, 1};
  Canvas.Brush = TBrush{kIron};
  const std::array<TPoint, 4> Band = {TPoint{Step.Band, 2}, TPoint{Step.Band + 20, 2},
                                      TPoint{Step.Band + 20, 12}, TPoint{Step.Band, 12}};
  Canvas.Polygon(Band);
  Canvas.Pen = TPen{kCurve, 2};
  Canvas.MoveTo(2, 30);
  Canvas.LineTo(30, Step.Curve);
  Canvas.LineTo(58, 30);
  if (!Step.Words.empty()) Canvas.Text({3, 38}, Step.Words, TTextStyle{9, kCurve});
  if (Step.Dot == 0) return Scene;
  Canvas.Pen = TPen{kDot, 1};
  Canvas.Brush = TBrush{kDot};
  const std::array<TPoint, 4> Dot = {TPoint{Step.Dot, 20}, TPoint{Step.Dot + 3, 23},
                                     TPoint{Step.Dot, 26}, TPoint{Step.Dot - 3, 23}};
  Canvas.Polygon(Dot);
  return Scene;
}

TEST(SharpRenderer, EachPictureIsItsSceneDrawnWhole) {
  struct TCase {
    std::string Name;
    std::vector<TStep> Steps;
  };
  const std::vector<TCase> Cases = {
      {"the dot moves", {{5, 20, 10}, {5, 20, 12}, {5, 20, 14}, {5, 20, 16}}},
      {"the dot stays now and then",
       {{5, 20, 10}, {5, 20, 12}, {5, 20, 12}, {5, 20, 14}, {5, 20, 14}, {5, 20, 10}}},
      {"the curve moves now and then",
       {{5, 20, 10}, {5, 20, 12}, {5, 22, 14}, {5, 22, 16}, {5, 20, 18}, {5, 20, 20}}},
      {"the band moves: nothing shared", {{5, 20, 10}, {6, 20, 12}, {7, 20, 14}, {8, 20, 16}}},
      {"shared, then not, then again",
       {{5, 20, 10}, {5, 20, 12}, {5, 20, 14}, {9, 20, 14}, {9, 20, 16}, {9, 20, 18}}},
      {"the dot comes and goes", {{5, 20, 10}, {5, 20, 0}, {5, 20, 0}, {5, 20, 12}, {5, 20, 0}}},
      {"the same scene again and again",
       {{5, 20, 10}, {5, 20, 10}, {5, 20, 10}, {5, 20, 12}, {5, 20, 12}}},
      {"the words change, stay and go",
       {{5, 20, 10, "0.25"},
        {5, 20, 12, "0.31"},
        {5, 20, 14, "0.31"},
        {5, 20, 16, "T<sub>L</sub>"},
        {5, 20, 16},
        {5, 20, 18, "0.31"}}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    for (const double Scale : {1.0, 2.3}) {
      TSharpRenderer Renderer;
      for (std::size_t I = 0; I < Case.Steps.size(); ++I) {
        SCOPED_TRACE("step " + std::to_string(I) + " at " + std::to_string(Scale));
        const TScene Scene = SceneOf(Case.Steps[I]);
        const TSharpPicture Whole = Render(Scene, Scale);
        const TSharpPicture& Kept = Renderer.Render(Scene, Scale);
        ASSERT_EQ(Kept.Width, Whole.Width);
        ASSERT_EQ(Kept.Height, Whole.Height);
        EXPECT_TRUE(Kept.Pixels == Whole.Pixels);
      }
    }
  }
}

// What the renderer takes as drawn before: nothing at first; the band and the curve once two
// scenes in a row share them, kept while the dot moves or stays; the whole scene when it comes
// again; and nothing once the band has moved.
TEST(SharpRenderer, KeepsWhatTwoScenesInARowShare) {
  TSharpRenderer Renderer;
  const auto Kept = [&](const TStep& Step) {
    (void)Renderer.Render(SceneOf(Step), 2);
    return Renderer.Kept();
  };
  const std::size_t Shapes = SceneOf({5, 20, 10}).Shapes.size();
  EXPECT_EQ(Kept({5, 20, 10}), 0U) << "the first";
  EXPECT_EQ(Kept({5, 20, 12}), 0U) << "shared once";
  EXPECT_EQ(Kept({5, 20, 14}), Shapes - 1) << "shared twice in a row";
  EXPECT_EQ(Kept({5, 20, 14}), Shapes) << "the same scene";
  EXPECT_EQ(Kept({5, 20, 16}), Shapes - 1) << "the dot moves on";
  EXPECT_EQ(Kept({9, 20, 16}), 0U) << "the band moved";
}

}  // namespace
}  // namespace ferrodyn
