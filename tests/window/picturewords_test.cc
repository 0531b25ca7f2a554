// The sharp pictures' words: the chart, the phasor diagram and the power flow carry them in the
// window's language, never across a line the picture draws, and none without the Labels toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "state/session.h"
#include "tests/support/samepicture.h"
#include "window/ferrodyna.h"
#include "window/labels.h"
#include "words/translate.h"

namespace ferrodyn {
namespace {

struct TCase {
  std::string Name;
  TWindowState State;
};

std::vector<TCase> Cases() {
  std::vector<TCase> List;
  const auto Add = [&List](std::string Name, auto Change) {
    TWindowState State;
    State.Position = -20;
    Change(State);
    List.push_back({std::move(Name), State});
  };
  Add("rated", [](TWindowState&) {});
  Add("generator", [](TWindowState& S) { S.Position = 30; });
  Add("rotor resistance 500 %", [](TWindowState& S) { S.Settings.RotorResistance = 500; });
  Add("stator resistance 200 %, circle diagram", [](TWindowState& S) {
    S.Settings.StatorResistance = 200;
    S.CircleDiagram = true;
  });
  Add("a fan's load and a pin", [](TWindowState& S) {
    S.Load = TLoad{50, TLoadKind::Fan};
    S.Pins.push_back({TMachineSettings{.RotorResistance = 200}, -50});
  });
  return List;
}

// Whether the segment A-B comes into Box.
bool Crosses(TPosition A, TPosition B, const TLabelBox& Box) {
  for (int K = 0; K <= 64; ++K) {
    const double T = K / 64.0;
    const double X = A.X + (B.X - A.X) * T, Y = A.Y + (B.Y - A.Y) * T;
    if (X > Box.Left && X < Box.Right && Y > Box.Top && Y < Box.Bottom) return true;
  }
  return false;
}

// Each word stands inside its picture, and no line drawn before it (an axis, a curve, a locus, a
// phasor's shaft) passes through it.
void ExpectClear(const TScene& Scene) {
  for (const TShape& Shape : Scene.Shapes) {
    if (Shape.Kind != TShapeKind::Text) continue;
    const TSceneText& Text = Scene.Texts[Shape.First];
    SCOPED_TRACE(Text.Text);
    const TLabelBox Box = BoxOf(Text.At, Text.Text, Text.Style);
    EXPECT_GE(Box.Left, 0);
    EXPECT_GE(Box.Top, 0);
    EXPECT_LE(Box.Right, Scene.Width);
    EXPECT_LE(Box.Bottom, Scene.Height);
    for (const TShape& Line : Scene.Shapes) {
      if (Line.Kind != TShapeKind::Line && Line.Kind != TShapeKind::Polyline) continue;
      if (Line.In == TDrawnIn::Sharp || Line.Pen.Width > 1) continue;  // traced finer; heads
      const auto V = Scene.VerticesOf(Line);
      for (std::size_t I = 1; I < V.size(); ++I)
        ASSERT_FALSE(Crosses(V[I - 1].At, V[I].At, Box))
            << "(" << V[I - 1].At.X << ", " << V[I - 1].At.Y << ") - (" << V[I].At.X << ", "
            << V[I].At.Y << ")";
    }
  }
}

std::vector<std::string> TextsOf(const TScene& Scene) {
  std::vector<std::string> Texts;
  for (const TSceneText& T : Scene.Texts) Texts.push_back(T.Text);
  return Texts;
}

bool Has(const std::vector<std::string>& Texts, std::string_view Text) {
  return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
}

TEST(PictureWords, NeverCrossALineOfThePicture) {
  for (const TCase& Case : Cases()) {
    SCOPED_TRACE(Case.Name);
    const std::unique_ptr<TForm1> Form = OpenWindowAt(Case.State);
    for (const TPictureView View : {TPictureView::Phasor, TPictureView::Chart}) {
      const TScene Scene = Form->SceneOf(View);
      EXPECT_FALSE(Scene.Texts.empty());
      ExpectClear(Scene);
    }
    EXPECT_FALSE(Form->SceneOf(TPictureView::Power).Texts.empty());
  }
}

// What each picture says, in English and German: the chart its axes and speeds, the phasor
// diagram its phasors' names (and with the circle diagram its lines'), the power flow its
// values with the language's decimal separator.
TEST(PictureWords, SayWhatThePictureShowsInTheWindowsLanguage) {
  TWindowState State;
  State.Position = -20;
  State.CircleDiagram = true;
  const std::unique_ptr<TForm1> Form = OpenWindowAt(State);
  for (const std::string_view Language : {"en", "de"}) {
    SCOPED_TRACE(Language);
    SetLanguage(Language);
    const auto Chart = TextsOf(Form->SceneOf(TPictureView::Chart));
    EXPECT_TRUE(Has(Chart, Tr("n in rpm")));
    EXPECT_TRUE(Has(Chart, "T/T<sub>b</sub>"));
    EXPECT_TRUE(Has(Chart, "0"));
    EXPECT_TRUE(Has(Chart, "6000"));
    const auto Phasor = TextsOf(Form->SceneOf(TPictureView::Phasor));
    for (const std::string_view Name : {"U<sub>1</sub>", "I<sub>1</sub>", "I<sub>2</sub>\u2032"})
      EXPECT_TRUE(Has(Phasor, Name)) << Name;
    EXPECT_TRUE(Has(Phasor, Tr("power line")));
    EXPECT_TRUE(Has(Phasor, Tr("torque line")));
    const auto Power = TextsOf(Form->SceneOf(TPictureView::Power));
    ASSERT_FALSE(Power.empty());
    const char Other = Language == "de" ? '.' : ',';
    for (const std::string& Text : Power) EXPECT_EQ(Text.find(Other), std::string::npos) << Text;
  }
  EXPECT_NE(Tr("n in rpm"), "n in rpm");  // German
  SetLanguage("en");
}

// The circle diagram's segment carries the letters of its parts where they find room, each
// clear of the crossings' marks: at -20 with stator resistance, the mechanical power's (from the
// point to the power line) and the stator loss's (from the torque line to the axis); between
// the two lines, which lean across the segment close together, the rotor loss's finds none.
TEST(PictureWords, TheCircleDiagramsSegmentHasItsPartsLetters) {
  TWindowState State;
  State.Position = -20;
  State.Settings.StatorResistance = 80;
  State.CircleDiagram = true;
  const std::unique_ptr<TForm1> Form = OpenWindowAt(State);
  const TScene Scene = Form->SceneOf(TPictureView::Phasor);
  const auto Texts = TextsOf(Scene);
  EXPECT_TRUE(Has(Texts, "P<sub>mech</sub>"));
  EXPECT_TRUE(Has(Texts, "P<sub>Cu1</sub>"));
  EXPECT_FALSE(Has(Texts, "P<sub>Cu2</sub>"));
  int Marks = 0;
  for (const TShape& Mark : Scene.Shapes) {
    if (Mark.Kind != TShapeKind::Polygon || Mark.Count != 4) continue;
    ++Marks;
    const auto V = Scene.VerticesOf(Mark);
    const TLabelBox Around{V[2].At.X, V[1].At.Y, V[0].At.X, V[3].At.Y};
    for (const TSceneText& Text : Scene.Texts) {
      if (!Text.Text.starts_with("P<sub>")) continue;
      const TLabelBox Box = BoxOf(Text.At, Text.Text, Text.Style);
      EXPECT_TRUE(Box.Right < Around.Left || Around.Right < Box.Left || Box.Bottom < Around.Top ||
                  Around.Bottom < Box.Top)
          << Text.Text;
    }
  }
  EXPECT_EQ(Marks, 2);
}

// Without words the scenes are those drawn with them less their words; with them or without,
// replayed exactly, the window's pictures.
TEST(PictureWords, TheLabelsToggleTakesThemAwayAndNothingElse) {
  TWindowState State;
  State.Position = -40;
  State.Settings.StatorResistance = 100;
  State.Load = TLoad{40, TLoadKind::Constant};
  const std::unique_ptr<TForm1> Form = OpenWindowAt(State);
  for (const TPictureView View :
       {TPictureView::Section, TPictureView::Phasor, TPictureView::Chart, TPictureView::Power}) {
    TScene With = Form->SceneOf(View, 1, true);
    const TScene Without = Form->SceneOf(View, 1, false);
    EXPECT_FALSE(With.Texts.empty());
    EXPECT_TRUE(Without.Texts.empty());
    EXPECT_TRUE(SamePicture(*ExactPicture(With), *ExactPicture(Without)));
    // The cross-section's lines to its names are the words' too.
    if (View == TPictureView::Section) continue;
    DropTexts(With);
    EXPECT_EQ(With, Without);
  }
}

}  // namespace
}  // namespace ferrodyn
