// The field-line tracer on any finite field coefficients and radii, and any finite settings
// within the records' limits (1 to 120 points a line, at most 35 lines). It returns, and the
// counts it writes stay within the settings.
//
// The seeds include the two inputs that once never returned: a level step below half a unit in
// the last place of a level still under the rotor limit (hang-step-below-ulp), and a rotor limit
// that overflows to infinity (hang-limit-overflow). In both the levels make no line after the
// first, and the level stopped rising at 16384, below the limit, while the pass kept adding
// the step.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "field/fieldrecords.h"
#include "field/tracer.h"

namespace {

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

// A finite single, or false: any single now and then (every bit pattern, subnormals and the
// largest magnitudes included), else zero or a value spread evenly over the magnitudes 2^-30 to
// 2^30 of either sign, where the window's fields and settings lie.
bool Finite(FuzzedDataProvider& In, float& X) {
  switch (In.ConsumeIntegralInRange(0, 7)) {
    case 0:
      X = std::bit_cast<float>(In.ConsumeIntegral<std::uint32_t>());
      break;
    case 1:
      X = 0;
      break;
    default:
      X = std::ldexp(In.ConsumeFloatingPointInRange<float>(-1, 1),
                     In.ConsumeIntegralInRange(-30, 30));
  }
  return std::isfinite(X);
}

bool Coefficients(FuzzedDataProvider& In, ferrodyn::TRadialCoefficients& C) {
  return Finite(In, C.D2) && Finite(In, C.D3) && Finite(In, C.D4) && Finite(In, C.C1) &&
         Finite(In, C.C2) && Finite(In, C.C3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace ferrodyn;
  FuzzedDataProvider In(Data, Size);
  TFieldSolution Field;
  TFieldLineSettings Settings;
  Settings.MaxLines = In.ConsumeIntegralInRange<std::int32_t>(0, kFieldLineCount);
  Settings.MaxPoints = In.ConsumeIntegralInRange<std::int32_t>(1, kFieldLinePoints);
  if (!Coefficients(In, Field.SinTerms) || !Coefficients(In, Field.CosTerms) ||
      !Finite(In, Field.R1) || !Finite(In, Field.R2) || !Finite(In, Field.R3) ||
      !Finite(In, Settings.RadialStep) || !Finite(In, Settings.LevelStep) ||
      !Finite(In, Settings.MaxRadius))
    return 0;
  static TFieldLineSet Lines;  // 50 KB: kept off the stack
  TraceFieldLines(Lines, Field, Settings);
  Require(Lines.Count >= 0 && Lines.Count <= Settings.MaxLines);
  for (int L = 0; L < Lines.Count; ++L)
    Require(Lines.Lines[L].Count >= 1 && Lines.Lines[L].Count <= Settings.MaxPoints);
  return 0;
}
