#include <benchmark/benchmark.h>

#include "field/sheetsolution.h"
#include "field/superposition.h"
#include "field/tracer.h"
#include "model/operatingpoint.h"
#include "tests/support/startup.h"

namespace ferrodyn {
namespace {

// The field the window superposes for slider position P (slip -P/100, 0 taken as 0.00001).
TFieldSolution FieldAtPosition(int Position) {
  return startup::FieldAtSlip(Real48(SlipFromPosition(Position)));
}

constexpr TFieldLineSettings kStartupSettings = startup::kLineSettings;

void BM_SolveSheetFields(benchmark::State& State) {
  for (auto _ : State) {
    TSheetSolution Sheets;
    Sheets.RotorWeight = 1.0f;
    Sheets.StatorWeight = 0.8333333f;
    SolveSheetFields(Sheets, 50, 60, 100, 1000);
    benchmark::DoNotOptimize(Sheets);
  }
}
BENCHMARK(BM_SolveSheetFields);

// One tracing with the start-up limits, as on every slider move; the argument is the slider
// position (0: slip 0.00001, -20: 0.2, -100: 1, 100: -1). Points counts the points traced.
void BM_TraceFieldLines(benchmark::State& State) {
  const TFieldSolution Field = FieldAtPosition(static_cast<int>(State.range(0)));
  TFieldLineSet Lines;
  for (auto _ : State) {
    TraceFieldLines(Lines, Field, kStartupSettings);
    benchmark::DoNotOptimize(Lines);
    benchmark::ClobberMemory();
  }
  int Points = 0;
  for (int I = 0; I < Lines.Count; ++I) Points += Lines.Lines[I].Count;
  State.counters["Lines"] = Lines.Count;
  State.counters["Points"] = Points;
}
BENCHMARK(BM_TraceFieldLines)->Arg(0)->Arg(-20)->Arg(-100)->Arg(100);

// A tracing whose levels make no line after the first and stop rising under the rotor limit:
// a uniform air-gap field A = y / 2^16, a rotor iron steep enough for a limit of 2^16, and a
// level step of 2^-10. The line y = 32 is traced; the next 2^24 levels are only counted, by
// additions, up to 16384, where adding the step rounds back to the level. No input takes
// much longer: at most some 2^25 levels are counted.
void BM_TraceFieldLinesToTheLastLevel(benchmark::State& State) {
  TFieldSolution Field;
  Field.SinTerms.C1 = 1024;
  Field.SinTerms.C2 = 0x1p-16f;
  Field.SinTerms.C3 = 0x1p-16f;
  Field.SinTerms.D4 = 1;
  Field.R1 = 64;
  Field.R2 = 128;
  Field.R3 = 256;
  const TFieldLineSettings Settings{35, 120, 3.0f, 0x1p-10f, 150.0f};
  TFieldLineSet Lines;
  for (auto _ : State) {
    TraceFieldLines(Lines, Field, Settings);
    benchmark::DoNotOptimize(Lines);
    benchmark::ClobberMemory();
  }
  State.counters["Lines"] = Lines.Count;
}
BENCHMARK(BM_TraceFieldLinesToTheLastLevel)->Unit(benchmark::kMillisecond);

// The cost of one point: a solve on the air gap at slip 0.2.
void BM_SolveLineAngles(benchmark::State& State) {
  const TFieldSolution Field = FieldAtPosition(-20);
  float Angle1 = 0, Angle2 = 0, StepFactor = 0;
  bool NoSolution = false;
  for (auto _ : State) {
    SolveLineAngles(Field, 55.0f, 2e-4f, Angle1, Angle2, StepFactor, NoSolution);
    benchmark::DoNotOptimize(Angle1);
    benchmark::DoNotOptimize(Angle2);
    benchmark::DoNotOptimize(StepFactor);
  }
}
BENCHMARK(BM_SolveLineAngles);

}  // namespace
}  // namespace ferrodyn
