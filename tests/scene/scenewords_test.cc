// Words in a scene belong to the sharp pictures: the exact pixels never show them, the sharp
// renderer and the SVG draw their glyphs, and a scene without them is the scene as drawn before
// words came. A shape may belong to the exact pixels or the sharp pictures alone.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "font/font.h"
#include "scene/geometry.h"
#include "scene/scene.h"
#include "scene/sharp.h"
#include "scene/svg.h"
#include "tests/support/samepicture.h"

namespace ferrodyn {
namespace {

constexpr TColor kInk = 0x402010;

// A line, words (unless empty) and a triangle, as a view draws its axis, its name and a mark.
TScene Drawn(std::string_view Words, bool Kept = true) {
  TScene Scene = NewScene(80, 40);
  TSceneCanvas Canvas(Scene, Kept);
  Canvas.MoveTo(2, 30);
  Canvas.LineTo(78, 30);
  if (!Words.empty())
    Canvas.Text({40, 20}, Words, TTextStyle{11, kInk, TTextAlign::Centre, TTextBase::Middle});
  Canvas.Brush = TBrush{kInk};
  const std::array<TPoint, 3> Mark = {TPoint{70, 5}, TPoint{76, 5}, TPoint{73, 10}};
  Canvas.Polygon(Mark);
  return Scene;
}

TEST(SceneWords, TheExactPixelsNeverShowThem) {
  EXPECT_TRUE(SamePicture(*ExactPicture(Drawn("T<sub>L</sub> = 0.50")), *ExactPicture(Drawn(""))));
}

// Taken out, or not kept by the canvas, the scene is the one drawn without them.
TEST(SceneWords, ASceneWithoutThemIsTheSceneDrawnWithout) {
  TScene Scene = Drawn("n in rpm");
  ASSERT_EQ(Scene.Texts.size(), 1u);
  DropTexts(Scene);
  EXPECT_EQ(Scene, Drawn(""));
  EXPECT_EQ(Drawn("n in rpm", false), Drawn(""));
  TScene Window = NewScene(100, 50);
  TSceneCanvas Canvas(Window);
  Canvas.DrawScene(10, 5, Drawn("U<sub>1</sub>"));
  DropTexts(Window);
  EXPECT_EQ(Window.Layers[0], Drawn(""));
}

// The sharp picture changes where the words stand, and only there: within their box (their
// advance across, from the capitals' top to the descenders' foot), a pixel's margin around it
// for the antialiasing.
TEST(SceneWords, TheSharpPictureDrawsThemWhereTheyStand) {
  const double Scale = 2;
  const TSharpPicture With = Render(Drawn("Hg"), Scale);
  const TSharpPicture Without = Render(Drawn(""), Scale);
  const double Width = TextWidth("Hg", 11) * Scale;
  const TFontMetrics& M = FontMetrics();
  // Middle: the capitals' middle at the point, which lands at Scale * (P + 1/2).
  const double Cx = Scale * 40.5, Cy = Scale * 20.5;
  const double Top = Cy - M.CapHeight * 11 * Scale / 2;
  const double Bottom = Cy + (M.CapHeight / 2 + M.Descent) * 11 * Scale;
  int Changed = 0;
  for (int Y = 0; Y < With.Height; ++Y)
    for (int X = 0; X < With.Width; ++X) {
      const std::size_t I = static_cast<std::size_t>(Y * With.Width + X);
      if (With.Pixels[I] == Without.Pixels[I]) continue;
      ++Changed;
      EXPECT_GE(X + 1, Cx - Width / 2);
      EXPECT_LE(X, Cx + Width / 2 + 1);
      EXPECT_GE(Y + 1, Top);
      EXPECT_LE(Y, Bottom + 1);
    }
  EXPECT_GT(Changed, 40);
}

// The SVG writes the words as a path of their glyphs (no font needed) in their colour, and the
// title, its reserved characters escaped.
TEST(SceneWords, TheSvgWritesThemAsPathsWithATitle) {
  const std::string With = Svg(Drawn("T/T<sub>b</sub>"), "Torque & slip <chart>");
  const std::string Without = Svg(Drawn(""));
  EXPECT_NE(With.find("<title>Torque &amp; slip &lt;chart&gt;</title>"), std::string::npos);
  EXPECT_EQ(Without.find("<title>"), std::string::npos);
  EXPECT_EQ(With.find("<text"), std::string::npos);
  EXPECT_NE(With.find("fill=\"#102040\"/>"), std::string::npos);
  EXPECT_EQ(Without.find("fill=\"#102040\"/>"), std::string::npos);
}

// A shape of the exact pixels alone is not drawn sharp, one of the sharp pictures alone not in
// pixels: a polygon whose pixels are specified beside the finer trace of the same curve.
TEST(SceneWords, AShapeBelongsToThePicturesItIsDrawnIn) {
  const auto Line = [](TDrawnIn In) {
    TScene Scene = NewScene(40, 40);
    TSceneCanvas Canvas(Scene);
    Canvas.DrawIn(In);
    Canvas.MoveTo(5, 5);
    Canvas.LineTo(35, 30);
    return Scene;
  };
  const TScene Blank = NewScene(40, 40);
  EXPECT_TRUE(
      SamePicture(*ExactPicture(Line(TDrawnIn::Exact)), *ExactPicture(Line(TDrawnIn::Both))));
  EXPECT_TRUE(SamePicture(*ExactPicture(Line(TDrawnIn::Sharp)), *ExactPicture(Blank)));
  EXPECT_EQ(Render(Line(TDrawnIn::Sharp), 3).Pixels, Render(Line(TDrawnIn::Both), 3).Pixels);
  EXPECT_EQ(Render(Line(TDrawnIn::Exact), 3).Pixels, Render(Blank, 3).Pixels);
}

}  // namespace
}  // namespace ferrodyn
