// The load's crossings with the torque curve, as the window computes them after a slider,
// setting or load change: a constant load (closed form) and a fan (the quartic's roots).
#include <benchmark/benchmark.h>

#include "machine/load.h"

namespace ferrodyn {
namespace {

void Crossings(benchmark::State& State, TLoad Load, float BreakdownSlip) {
  for (auto _ : State) {
    TLoadCrossings X = CrossingsOf(BreakdownSlip, 1.0L, Load);
    benchmark::DoNotOptimize(X);
  }
}

// Rated machine (sk 0.2, full voltage).
void BM_LoadCrossings_Constant(benchmark::State& State) {
  Crossings(State, TLoad{50, TLoadKind::Constant}, 0.2f);
}
BENCHMARK(BM_LoadCrossings_Constant);

// Three crossings: generator (unstable, stable) and brake.
void BM_LoadCrossings_Fan(benchmark::State& State) {
  Crossings(State, TLoad{-50, TLoadKind::Fan}, 0.2f);
}
BENCHMARK(BM_LoadCrossings_Fan);

// The largest resistance: sk 2, where the fan's curve bends most in the range.
void BM_LoadCrossings_FanLargeSlip(benchmark::State& State) {
  Crossings(State, TLoad{120, TLoadKind::Fan}, 2.0f);
}
BENCHMARK(BM_LoadCrossings_FanLargeSlip);

// Every load of both kinds, -120 .. 120, one after the other.
void BM_LoadCrossings_AllLoads(benchmark::State& State) {
  for (auto _ : State)
    for (int L = kMinLoad; L <= kMaxLoad; ++L)
      for (const TLoadKind Kind : {TLoadKind::Constant, TLoadKind::Fan}) {
        TLoadCrossings X = CrossingsOf(0.2f, 1.0L, TLoad{L, Kind});
        benchmark::DoNotOptimize(X);
      }
  State.SetItemsProcessed(State.iterations() * 2 * (kMaxLoad - kMinLoad + 1));
}
BENCHMARK(BM_LoadCrossings_AllLoads);

}  // namespace
}  // namespace ferrodyn
