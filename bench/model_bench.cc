#include <benchmark/benchmark.h>

#include "model/operatingpoint.h"

namespace ferrodyn {
namespace {

TMachineConstants StartupMachine() {
  TMachineConstants M;
  M.Voltage.Re = 2.0L;
  M.Voltage.Im = 0.0L;
  M.MagnetizingReactance = 2.0f;
  M.LeakageReactance = 0.2f;
  M.BreakdownSlip = 0.2f;
  return M;
}

// The operating point for every slider position, -200 .. 100, as the slider maps them.
void BM_ComputeOperatingPointAllPositions(benchmark::State& State) {
  const TMachineConstants Machine = StartupMachine();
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
