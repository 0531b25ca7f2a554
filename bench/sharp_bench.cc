// The sharp pictures' paths: a slip change as a shell that draws sharp pictures feels it (the
// window's handler, then each view's scene with its lines traced for the scale, rendered at the
// scale), a tick of the rotation drawn sharp, and the parts: the scenes and the rendering. A
// 1920 x 1080 window at a device pixel ratio of 2 shows the views at some 2.3 times their
// pictures' size; the argument is the scale in tenths.
#include <benchmark/benchmark.h>

#include <array>
#include <iterator>

#include "scene/sharp.h"
#include "scene/svg.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

constexpr TPictureView kViews[] = {TPictureView::Section, TPictureView::Phasor, TPictureView::Chart,
                                   TPictureView::Power};

double ScaleOf(const benchmark::State& State) {
  return static_cast<double>(State.range(0)) / 10;
}

// As a shell draws them: each view by its own renderer, which keeps what the view's scenes share,
// at Scale, with the pictures' words or without; the slider dragged one step on a time, back and
// forth over a stretch.
void SharpDrag(benchmark::State& State, TForm1& Form, double Scale, bool Words) {
  std::array<TSharpRenderer, std::size(kViews)> Renderers;
  int Position = -20;
  for (auto _ : State) {
    Position = Position == -40 ? -20 : Position - 1;
    Form.TrackBar1->SetPosition(Position);
    Form.TrackBar1Change();
    for (std::size_t I = 0; I < std::size(kViews); ++I) {
      const TSharpPicture& Picture =
          Renderers[I].Render(Form.SceneOf(kViews[I], Scale, Words), Scale);
      benchmark::DoNotOptimize(Picture.Pixels.data());
    }
  }
}

// With the words (the second argument 1, as the shells start) or without (0).
void BM_SharpSlipChange(benchmark::State& State) {
  TForm1 Form;
  SharpDrag(State, Form, ScaleOf(State), State.range(1) != 0);
}
BENCHMARK(BM_SharpSlipChange)
    ->Args({10, 1})
    ->Args({20, 1})
    ->Args({23, 1})
    ->Args({20, 0})
    ->Unit(benchmark::kMillisecond);

// The same at scale 2 with words, for the machine with the poles given (2 or 6).
void BM_SharpSlipChangePoles(benchmark::State& State) {
  TForm1 Form;
  Form.SettingBar(*FindSetting("poles")).Scrolled(static_cast<int>(State.range(0)));
  SharpDrag(State, Form, 2, true);
}
BENCHMARK(BM_SharpSlipChangePoles)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

// A tick of the rotation, from the stator and the rotor (1), drawn sharp: the window's tick and
// the cross-section's scene of it rendered at 2.3.
void BM_SharpTick(benchmark::State& State) {
  constexpr double kScale = 2.3;
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  Form.ViewChange(State.range(0) == 1 ? TAnimationView::Rotor : TAnimationView::Stator);
  Form.StartRotationClick();
  Form.Timer1->SetEnabled(false);
  for (auto _ : State) {
    const std::int64_t N = Form.State().FFrameCounter;
    Form.Timer1Timer();
    const TSharpPicture Picture = Render(Form.TickScene(N, kScale), kScale);
    benchmark::DoNotOptimize(Picture.Pixels.data());
  }
}
BENCHMARK(BM_SharpTick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The parts of a sharp slip change: the cross-section's scene (with its lines traced again for
// the scale), and rendering it.
void BM_SectionScene(benchmark::State& State) {
  const double Scale = ScaleOf(State);
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  for (auto _ : State) {
    const TScene Scene = Form.SceneOf(TPictureView::Section, Scale);
    benchmark::DoNotOptimize(Scene.Vertices.data());
  }
}
BENCHMARK(BM_SectionScene)->Arg(10)->Arg(23)->Unit(benchmark::kMicrosecond);

// Rendering one view's scene: 0 the cross-section, 1 the phasor diagram, 2 the chart, 3 the
// power flow; the scale in tenths.
void BM_RenderView(benchmark::State& State) {
  const double Scale = static_cast<double>(State.range(1)) / 10;
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  const TScene Scene = Form.SceneOf(kViews[State.range(0)], Scale);
  for (auto _ : State) {
    const TSharpPicture Picture = Render(Scene, Scale);
    benchmark::DoNotOptimize(Picture.Pixels.data());
  }
}
BENCHMARK(BM_RenderView)
    ->ArgsProduct({{0, 1, 2, 3}, {10, 23}})
    ->Args({0, 80})
    ->Unit(benchmark::kMicrosecond);

void BM_SectionSvg(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  const TScene Scene = Form.SceneOf(TPictureView::Section, 4);
  for (auto _ : State) {
    const std::string Text = Svg(Scene);
    benchmark::DoNotOptimize(Text.data());
  }
}
BENCHMARK(BM_SectionSvg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ferrodyn
