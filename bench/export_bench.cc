// The exporter's own work on top of the window's: encoding the PNG pictures, and recording
// the rotation (click, 180 ticks) into a GIF held in memory.
#include <benchmark/benchmark.h>

#include "tools/export/animation.h"
#include "tools/export/gifwriter.h"
#include "tools/export/pictures.h"
#include "state/session.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

void BM_EncodePictures(benchmark::State& State) {
  const std::unique_ptr<TForm1> Form = OpenWindowAt(-20);
  for (auto _ : State) {
    std::size_t Bytes = 0;
    for (TImage* View : {Form->Image1.get(), Form->Image2.get(), Form->Image3.get()})
      Bytes += EncodePng(View->Picture()).size();
    Bytes += EncodePng(*WindowPicture(*Form)).size();
    benchmark::DoNotOptimize(Bytes);
  }
}
BENCHMARK(BM_EncodePictures)->Unit(benchmark::kMillisecond);

void BM_RecordRotation(benchmark::State& State) {
  const std::unique_ptr<TForm1> Form = OpenWindowAt(-20);
  for (auto _ : State) {
    std::size_t Bytes = 0;
    TGifWriter Writer([&Bytes](const std::uint8_t*, std::size_t Size) { Bytes += Size; });
    RecordRotation(*Form, static_cast<int>(State.range(0)), Writer);
    Writer.Finish();
    benchmark::DoNotOptimize(Bytes);
  }
}
BENCHMARK(BM_RecordRotation)->Arg(180)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ferrodyn
