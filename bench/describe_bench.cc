// The window in words, as a shell computes it after each handler for a screen reader: the
// sliders' spoken values, the three views' descriptions, the animation's state and the
// readouts as sentences. Beside a slip change (BM_TrackBar1Change) it should not be felt.
#include <benchmark/benchmark.h>

#include "window/facts.h"
#include "words/describe.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

void BM_WindowInWords(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    std::string Slip = SlipValueText(ReadoutsOf(Form));
    std::string Rotor = SettingValueText(SettingValuesOf(Form), kSettings[0]);
    std::string Voltage = SettingValueText(SettingValuesOf(Form), kSettings[1]);
    auto Views = ViewDescriptions(ViewFactsOf(Form));
    std::string Time = TimeText(TimeStateOf(Form));
    auto Readouts = SpokenReadouts(ReadoutsOf(Form));
    benchmark::DoNotOptimize(Slip);
    benchmark::DoNotOptimize(Rotor);
    benchmark::DoNotOptimize(Voltage);
    benchmark::DoNotOptimize(Views);
    benchmark::DoNotOptimize(Time);
    benchmark::DoNotOptimize(Readouts);
  }
}
BENCHMARK(BM_WindowInWords)->Arg(-20)->Arg(50);

}  // namespace
}  // namespace ferrodyn
