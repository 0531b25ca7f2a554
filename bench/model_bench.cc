#include <benchmark/benchmark.h>

#include "model/operatingpoint.h"
#include "tests/support/startup.h"

namespace ferrodyn {
namespace {

// The operating point for every slider position, -200 .. 100, as the slider maps them.
void BM_ComputeOperatingPointAllPositions(benchmark::State& State) {
  const TMachineConstants Machine = startup::Machine();
  for (auto _ : State) {
    for (int P = -200; P <= 100; ++P) {
      TOperatingPoint Point = ComputeOperatingPoint(Machine, Real48(SlipFromPosition(P)));
      benchmark::DoNotOptimize(Point);
    }
  }
  State.SetItemsProcessed(State.iterations() * 301);
}
BENCHMARK(BM_ComputeOperatingPointAllPositions);

}  // namespace
}  // namespace ferrodyn
