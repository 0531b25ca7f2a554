// What a shell adds to a slip change by showing its texts in the user's language: one lookup in
// the catalogue, and the readouts, legend and power texts built in English and in German.
#include <benchmark/benchmark.h>

#include "window/ferrodyna.h"
#include "window/powerflow.h"
#include "window/facts.h"
#include "words/translate.h"

namespace ferrodyn {
namespace {

void BM_Tr(benchmark::State& State) {
  SetLanguage("de");
  for (auto _ : State) benchmark::DoNotOptimize(Tr("stator current I<sub>1</sub>").data());
  SetLanguage("en");
}
BENCHMARK(BM_Tr);

// Arg 0: English, 1: German.
void BM_PanelTexts(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  SetLanguage(State.range(0) == 1 ? "de" : "en");
  for (auto _ : State) {
    benchmark::DoNotOptimize(ReadoutTexts(ReadoutsOf(Form)));
    benchmark::DoNotOptimize(Legend(Form));
    benchmark::DoNotOptimize(PowerTexts(PowerFlowOf(Form)));
  }
  SetLanguage("en");
}
BENCHMARK(BM_PanelTexts)->Arg(0)->Arg(1);

}  // namespace
}  // namespace ferrodyn
