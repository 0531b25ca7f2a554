// The views as scenes: replayed exactly they are the pictures the window shows, byte for byte,
// however the window got there; every vertex's position is what its pixel was rounded from; and
// drawn sharp at scale 1 they are the exact pictures give or take a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scene/sharp.h"
#include "tests/support/samepicture.h"
#include "tests/support/userinput.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

using TViews = std::vector<std::pair<TPictureView, TImage*>>;

TViews ViewsOf(TForm1& Form) {
  return {{TPictureView::Section, Form.Image1.get()},
          {TPictureView::Phasor, Form.Image2.get()},
          {TPictureView::Chart, Form.Image3.get()},
          {TPictureView::Power, Form.PowerFlowImage.get()}};
}

const char* NameOf(TPictureView View) {
  switch (View) {
    case TPictureView::Section:
      return "section";
    case TPictureView::Phasor:
      return "phasor";
    case TPictureView::Chart:
      return "chart";
    case TPictureView::Power:
      return "power";
  }
  return "?";
}

void ExpectScenesReplay(TForm1& Form) {
  for (const auto& [View, Image] : ViewsOf(Form)) {
    SCOPED_TRACE(NameOf(View));
    EXPECT_TRUE(SamePicture(*ExactPicture(Form.SceneOf(View)), Image->Picture()));
  }
}

// Up to Count ticks of the clock, while it runs.
void Ticks(TForm1& Form, int Count) {
  for (int I = 0; I < Count && Form.Timer1->Enabled(); ++I) Form.Timer1Timer();
}

// Each way the window reaches a picture: start-up, slip changes, settings, a load, ticks from
// the stator and the rotor, a pause stepped back, a run-up under way and ended.
TEST(Scenes, ReplayedExactlyTheyAreTheWindowsPictures) {
  struct Case {
    const char* Name;
    std::function<void(TForm1&)> Drive;
  };
  const Case Cases[] = {
      {"start-up", [](TForm1&) {}},
      {"motor", [](TForm1& F) { MoveSlider(F, -20); }},
      {"standstill", [](TForm1& F) { MoveSlider(F, -100); }},
      {"generator", [](TForm1& F) { MoveSlider(F, 60); }},
      {"slip exactly 0 after start-up, settings changed",
       [](TForm1& F) {
         F.SettingBars[0]->Scrolled(300);
         F.SettingBars[1]->Scrolled(50);
       }},
      {"settings and a load",
       [](TForm1& F) {
         F.SettingBars[0]->Scrolled(25);
         F.SettingBars[1]->Scrolled(58);
         F.LoadChange(TLoad{80, TLoadKind::Fan});
         MoveSlider(F, -150);
       }},
      {"ticks from the stator",
       [](TForm1& F) {
         MoveSlider(F, -30);
         F.StartRotationClick();
         Ticks(F, 7);
       }},
      {"ticks past a half turn",
       [](TForm1& F) {
         MoveSlider(F, -5);
         F.StartRotationClick();
         Ticks(F, 97);
       }},
      {"ticks from the rotor",
       [](TForm1& F) {
         MoveSlider(F, -30);
         F.ViewChange(TAnimationView::Rotor);
         F.StartRotationClick();
         Ticks(F, 12);
       }},
      {"paused and stepped back",
       [](TForm1& F) {
         MoveSlider(F, -60);
         F.StartRotationClick();
         Ticks(F, 5);
         F.PauseClick();
         F.StepBackClick();
       }},
      {"run-up under way, from the rotor",
       [](TForm1& F) {
         F.LoadChange(TLoad{50, TLoadKind::Fan});
         F.ViewChange(TAnimationView::Rotor);
         F.RunUpClick();
         Ticks(F, 9);
       }},
      {"the circle diagram, a motor with stator resistance",
       [](TForm1& F) {
         F.SettingBars[2]->Scrolled(150);
         F.CircleDiagramChange(true);
         MoveSlider(F, -20);
       }},
      {"the circle diagram at start-up, without stator resistance",
       [](TForm1& F) { F.CircleDiagramChange(true); }},
      {"the circle diagram, a brake and then a generator",
       [](TForm1& F) {
         F.SettingBars[2]->Scrolled(200);
         MoveSlider(F, -170);
         F.CircleDiagramChange(true);
         ExpectScenesReplay(F);
         MoveSlider(F, 80);
       }},
      {"run-up ended",
       [](TForm1& F) {
         F.LoadChange(TLoad{50, TLoadKind::Constant});
         F.RunUpClick();
         Ticks(F, 5000);
         EXPECT_FALSE(F.Timer1->Enabled()) << "the run-up ends";
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm1 Form;
    C.Drive(Form);
    ExpectScenesReplay(Form);
  }
}

// The scene of tick N is the picture the clock's tick N shows, from the stator and the rotor.
TEST(Scenes, TickScenesAreTheTicksTheClockShows) {
  for (const TAnimationView View : {TAnimationView::Stator, TAnimationView::Rotor}) {
    TForm1 Form;
    MoveSlider(Form, -40);
    Form.ViewChange(View);
    Form.StartRotationClick();
    for (std::int64_t N = 0; N < 100; ++N) {
      SCOPED_TRACE(N);
      const TScene Scene = Form.TickScene(N);
      Form.Timer1Timer();
      ASSERT_TRUE(SamePicture(*ExactPicture(Scene), Form.Image1->Picture()));
    }
  }
}

// Vertices whose position lies farther than half a pixel from their pixel, in Scene and its
// layers.
int Astray(const TScene& Scene) {
  int Count = 0;
  for (const TSceneVertex& V : Scene.Vertices)
    Count += !(std::fabs(V.At.X - V.Pixel.X) <= 0.5 && std::fabs(V.At.Y - V.Pixel.Y) <= 0.5);
  for (const TScene& Layer : Scene.Layers) Count += Astray(Layer);
  return Count;
}

// Long: every slider position at several settings, each view, fine lines and ticks at some.
TEST(Scenes, EveryVertexLiesWithinTheRoundingOfItsPixel) {
  struct Setting {
    int RotorResistance;
    int Voltage;
    std::optional<TLoad> Load;
    int StatorResistance = 0;
    bool CircleDiagram = false;
  };
  const Setting Settings[] = {{100, 100, {}},
                              {25, 100, {}},
                              {1000, 100, TLoad{60, TLoadKind::Constant}},
                              {100, 10, {}},
                              {230, 58, TLoad{-40, TLoadKind::Fan}},
                              {100, 100, {}, 0, true},
                              {500, 58, TLoad{30, TLoadKind::Constant}, 200, true}};
  for (const Setting& S : Settings) {
    SCOPED_TRACE(std::to_string(S.RotorResistance) + " %, " + std::to_string(S.Voltage) + " %");
    TForm1 Form;
    Form.SettingBars[0]->Scrolled(S.RotorResistance);
    Form.SettingBars[1]->Scrolled(S.Voltage);
    Form.LoadChange(S.Load);
    Form.SettingBars[2]->Scrolled(S.StatorResistance);
    Form.CircleDiagramChange(S.CircleDiagram);
    int Vertices = 0;
    for (int P = -200; P <= 100; ++P) {
      SCOPED_TRACE(P);
      MoveSlider(Form, P);
      for (const auto& [View, Image] : ViewsOf(Form)) {
        const TScene Scene = Form.SceneOf(View);
        Vertices += static_cast<int>(Scene.Vertices.size());
        ASSERT_EQ(Astray(Scene), 0) << NameOf(View);
      }
      if (P % 10 != 0) continue;
      ASSERT_EQ(Astray(Form.SceneOf(TPictureView::Section, 2.5)), 0) << "fine lines";
      for (const std::int64_t N : {1, 45, 133})
        ASSERT_EQ(Astray(Form.TickScene(N, N == 45 ? 3 : 1)), 0) << "tick " << N;
    }
    EXPECT_GT(Vertices, 301 * 1000);
  }
}

// The pixels a picture holds as black when reduced to black and white, as (X, Y).
std::set<std::pair<int, int>> DarkPixels(int Width, int Height,
                                         const std::function<TColor(int, int)>& Pixel) {
  std::set<std::pair<int, int>> Dark;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      if (NearestMonochrome(Pixel(X, Y)) == clBlack) Dark.insert({X, Y});
  return Dark;
}

// The pixels of A with none of B within one pixel (of the eight around or itself).
int Unmatched(const std::set<std::pair<int, int>>& A, const std::set<std::pair<int, int>>& B) {
  int Count = 0;
  for (const auto& [X, Y] : A) {
    bool Near = false;
    for (int Dy = -1; Dy <= 1 && !Near; ++Dy)
      for (int Dx = -1; Dx <= 1 && !Near; ++Dx) Near = B.contains({X + Dx, Y + Dy});
    Count += !Near;
  }
  return Count;
}

TEST(Scenes, SharpAtScaleOneIsTheExactPictureWithinAPixel) {
  struct Case {
    int Position;
    int RotorResistance;
    int Voltage;
    int Ticks;
  };
  const Case Cases[] = {{-20, 100, 100, 0},
                        {-150, 100, 100, 0},
                        {60, 100, 100, 0},
                        {-30, 400, 58, 0},
                        {-20, 100, 100, 17}};
  for (const Case& C : Cases) {
    SCOPED_TRACE("position " + std::to_string(C.Position) + ", tick " + std::to_string(C.Ticks));
    TForm1 Form;
    Form.SettingBars[0]->Scrolled(C.RotorResistance);
    Form.SettingBars[1]->Scrolled(C.Voltage);
    MoveSlider(Form, C.Position);
    if (C.Ticks > 0) {
      Form.StartRotationClick();
      Ticks(Form, C.Ticks);
    }
    for (const auto& [View, Image] : ViewsOf(Form)) {
      SCOPED_TRACE(NameOf(View));
      const TBitmap& Exact = Image->Picture();
      // Without the words, which the exact pixels never show.
      const TSharpPicture Sharp = Render(Form.SceneOf(View, 1, false), 1);
      ASSERT_EQ(Sharp.Width, Exact.Width());
      ASSERT_EQ(Sharp.Height, Exact.Height());
      EXPECT_TRUE(std::all_of(Sharp.Pixels.begin(), Sharp.Pixels.end(), [](std::uint32_t P) {
        return P >> 24 == 0xFF;
      })) << "opaque, as a shell shows it";
      const auto ExactDark = DarkPixels(Exact.Width(), Exact.Height(),
                                        [&](int X, int Y) { return Exact.Pixel(X, Y); });
      const auto SharpDark = DarkPixels(Sharp.Width, Sharp.Height, [&](int X, int Y) {
        return Sharp.Pixels[static_cast<std::size_t>(Y * Sharp.Width + X)] & ~kOpaque;
      });
      EXPECT_EQ(Unmatched(ExactDark, SharpDark), 0) << "of " << ExactDark.size() << " exact";
      EXPECT_EQ(Unmatched(SharpDark, ExactDark), 0) << "of " << SharpDark.size() << " sharp";
    }
  }
}

// The finely traced lines a scene keeps for the next follow the field and the scale: each
// cross-section, after others at other slips, scales and ticks, has the vertices of the same
// scene made afresh (on a new thread, which keeps nothing yet).
TEST(Scenes, CrossSectionsTraceTheirFineLinesForTheirFieldAndScale) {
  TForm1 Form;
  const auto Vertices = [&](std::int64_t Tick, double Scale) {
    return Tick < 0 ? Form.SceneOf(TPictureView::Section, Scale).Vertices
                    : Form.TickScene(Tick, Scale).Vertices;
  };
  const auto Check = [&](const std::string& Step, std::int64_t Tick, double Scale) {
    const std::vector<TSceneVertex> Here = Vertices(Tick, Scale);
    std::vector<TSceneVertex> Afresh;
    std::thread([&] { Afresh = Vertices(Tick, Scale); }).join();
    EXPECT_TRUE(Here == Afresh) << Step;
  };
  for (const int Position : {-20, -21, 55, -20}) {
    MoveSlider(Form, Position);
    Check("position " + std::to_string(Position), -1, 2.3);
  }
  Check("scale 3.1", -1, 3.1);
  Check("scale 2.3", -1, 2.3);
  Check("scale 8", -1, 8);
  Form.StartRotationClick();
  for (const std::int64_t Tick : {0, 1, 2}) Check("tick " + std::to_string(Tick), Tick, 2.3);
  Check("tick 2 at 1.5", 2, 1.5);
  MoveSlider(Form, -150);
  Check("tick 2 at position -150", 2, 1.5);
}

// What the window keeps from one scene to the next (a view's recorded background, the finely
// traced lines) must never show what was: through a run of changes, each view's scene, with
// scenes taken after every change, is the scene of a new window brought to the same state.
TEST(Scenes, ScenesTakenBeforeAChangeKeepNothingStale) {
  struct Step {
    const char* Name;
    std::function<void(TForm1&)> Change;
  };
  const std::vector<Step> Steps = {
      {"a slip", [](TForm1& F) { MoveSlider(F, -20); }},
      {"the next slip", [](TForm1& F) { MoveSlider(F, -21); }},
      {"rotor resistance", [](TForm1& F) { F.SettingBars[0]->Scrolled(250); }},
      {"voltage", [](TForm1& F) { F.SettingBars[1]->Scrolled(58); }},
      {"stator resistance", [](TForm1& F) { F.SettingBars[2]->Scrolled(150); }},
      {"a pin", [](TForm1& F) { F.PinClick(); }},
      {"a slip with the pin", [](TForm1& F) { MoveSlider(F, -37); }},
      {"a second pin", [](TForm1& F) { F.PinClick(); }},
      {"the circle diagram", [](TForm1& F) { F.CircleDiagramChange(true); }},
      {"a slip with the circle diagram", [](TForm1& F) { MoveSlider(F, -38); }},
      {"the circle diagram off", [](TForm1& F) { F.CircleDiagramChange(false); }},
      {"a load", [](TForm1& F) { F.LoadChange(TLoad{80, TLoadKind::Fan}); }},
      {"the rated machine", [](TForm1& F) { F.RatedMachineClick(); }},
      {"pins cleared", [](TForm1& F) { F.ClearPinsClick(); }},
      {"the load off", [](TForm1& F) { F.LoadChange(std::nullopt); }},
      {"pins set", [](TForm1& F) { F.PinsChange({TPin{{400, 80, 50}, -60}}); }},
      {"a generator", [](TForm1& F) { MoveSlider(F, 55); }},
  };
  TForm1 Form;
  for (std::size_t K = 0; K < Steps.size(); ++K) {
    SCOPED_TRACE(Steps[K].Name);
    Steps[K].Change(Form);
    TForm1 Fresh;
    for (std::size_t I = 0; I <= K; ++I) Steps[I].Change(Fresh);
    for (const double Scale : {1.0, 2.3}) {
      for (const auto& [View, Image] : ViewsOf(Form)) {
        SCOPED_TRACE(NameOf(View));
        EXPECT_TRUE(Form.SceneOf(View, Scale) == Fresh.SceneOf(View, Scale)) << "at " << Scale;
      }
    }
  }
}

// A recorded background is kept for what it is drawn from, not for a window: two windows that
// differ in one thing each get their own scenes, taken in turns.
TEST(Scenes, WindowsTakenInTurnsGetTheirOwnScenes) {
  struct Case {
    const char* Name;
    std::function<void(TForm1&)> Differ;
  };
  const Case Cases[] = {
      {"a pinned machine", [](TForm1& F) { F.PinsChange({TPin{{400, 80, 50}, -60}}); }},
      {"a pin's position", [](TForm1& F) { F.PinsChange({TPin{{100, 100, 0}, -61}}); }},
      {"the load's torque", [](TForm1& F) { F.LoadChange(TLoad{60, TLoadKind::Constant}); }},
      {"the load's kind", [](TForm1& F) { F.LoadChange(TLoad{80, TLoadKind::Fan}); }},
      {"no load", [](TForm1& F) { F.LoadChange(std::nullopt); }},
      {"the stator resistance", [](TForm1& F) { F.SettingBars[2]->Scrolled(150); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm1 Plain, Other;
    for (TForm1* Form : {&Plain, &Other}) {
      Form->PinsChange({TPin{{100, 100, 0}, -60}});
      Form->LoadChange(TLoad{80, TLoadKind::Constant});
    }
    C.Differ(Other);
    for (TForm1* Form : {&Plain, &Other}) MoveSlider(*Form, -20);
    for (int Turn = 0; Turn < 2; ++Turn)
      for (TForm1* Form : {&Plain, &Other}) ExpectScenesReplay(*Form);
  }
}

// A view's renderer keeps what its scenes share from their start; each picture must still be
// the scene drawn whole, pixel for pixel, through a drag, a setting, the rotation seen from the
// rotor, a new scale, a return to the first, and scales that keep the pictures' size (nothing
// kept, the last picture made white again where it was drawn on).
TEST(Scenes, AViewsRendererDrawsEachSceneAsTheWholeSceneDrawn) {
  TForm1 Form;
  std::array<TSharpRenderer, 4> Renderers;
  std::array<std::size_t, 4> MostKept{};
  const auto Check = [&](const std::string& Step, double Scale) {
    SCOPED_TRACE(Step);
    std::size_t I = 0;
    for (const auto& [View, Image] : ViewsOf(Form)) {
      SCOPED_TRACE(NameOf(View));
      const TScene Scene = Form.SceneOf(View, Scale);
      const TSharpPicture Whole = Render(Scene, Scale);
      const TSharpPicture& Kept = Renderers[I].Render(Scene, Scale);
      EXPECT_EQ(Kept.Width, Whole.Width);
      EXPECT_TRUE(Kept.Pixels == Whole.Pixels);
      MostKept[I] = std::max(MostKept[I], Renderers[I].Kept());
      ++I;
    }
  };
  for (const int Position : {-20, -21, -22, 40}) {
    MoveSlider(Form, Position);
    Check("position " + std::to_string(Position), 2.3);
  }
  Form.SettingBars[0]->Scrolled(250);
  Check("rotor resistance", 2.3);
  Form.ViewChange(TAnimationView::Rotor);
  Form.StartRotationClick();
  for (int Tick = 0; Tick < 3; ++Tick) {
    Ticks(Form, 1);
    Check("tick " + std::to_string(Tick), 2.3);
  }
  Check("scale 1.5", 1.5);
  Check("scale 2.3 again", 2.3);
  Check("scale 2.301, the same size", 2.301);
  Check("scale 2.3, the same size", 2.3);
  Check("nothing changed", 2.3);
  for (const std::size_t Kept : MostKept) EXPECT_GT(Kept, 0U) << "every view keeps its start";
}

}  // namespace
}  // namespace ferrodyn
