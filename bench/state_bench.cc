// The state as the exporter and its Node twin print it: the JSON of one window, and the
// shortest decimals its numbers are written with.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "state/decimal.h"
#include "state/session.h"
#include "window/ferrodyna.h"
#include "state/statejson.h"

namespace ferrodyn {
namespace {

void BM_StateJson(benchmark::State& State) {
  const std::unique_ptr<TForm1> Form = OpenWindowAt(-20);
  for (auto _ : State) {
    const std::string Json = StateJson(*Form, -20);
    benchmark::DoNotOptimize(Json.data());
  }
}
BENCHMARK(BM_StateJson)->Unit(benchmark::kMicrosecond);

// Singles widened to double, as most of the state's numbers are: they need up to 17 digits.
void BM_ShortestDecimalOfSingles(benchmark::State& State) {
  std::mt19937 Random(7);
  std::uniform_real_distribution<float> Value(-150.0f, 150.0f);
  std::vector<double> Values(1024);
  for (double& V : Values) V = Value(Random);
  std::string Out;
  for (auto _ : State) {
    Out.clear();
    for (const double V : Values) AppendShortestDecimal(Out, V);
    benchmark::DoNotOptimize(Out.data());
  }
  State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Values.size()));
}
BENCHMARK(BM_ShortestDecimalOfSingles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ferrodyn
