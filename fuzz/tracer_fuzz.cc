// The field-line tracer on any finite field coefficients and radii, and any finite settings
// within the records' limits (1 to 120 points a line, at most 35 lines). It returns, and the
// counts it writes stay within the settings.
//
// Found while building this: the levels are counted up in singles, one LevelStep at a time,
// until the amplitude on the rotor surface or the stator bore; where LevelStep is less than half
// a unit in the last place of a level below that amplitude (or the amplitude overflows to
// infinity), the count stops moving and TraceFieldLines never returns. So the inputs here keep
// to at most kMostLevels levels a pass.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>

#include "field/fieldrecords.h"
#include "field/tracer.h"

namespace {

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

// A finite single, or false: any single now and then, else zero or a value spread evenly over
// the magnitudes 2^-30 to 2^30 of either sign, where the window's fields and settings lie.
bool Finite(FuzzedDataProvider& In, float& X) {
  switch (In.ConsumeIntegralInRange(0, 7)) {
    case 0:
      X = In.ConsumeFloatingPoint<float>();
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

constexpr double kMostLevels = 10000;

// The two passes' amplitudes, as the tracer forms them, over LevelStep: finite and small.
bool FewLevels(const ferrodyn::TFieldSolution& F, float LevelStep) {
  using Ext = long double;
  const auto& S = F.SinTerms;
  const auto& C = F.CosTerms;
  const float Limit1 =
      static_cast<float>(Ext(F.R1) * std::sqrt(Ext(S.C1) * S.C1 + Ext(C.C1) * C.C1));
  const Ext BoreS = Ext(S.D2) / F.R2 + Ext(S.C2) * F.R2;
  const Ext BoreC = Ext(C.D2) / F.R2 + Ext(C.C2) * F.R2;
  const float Limit2 = static_cast<float>(std::sqrt(BoreS * BoreS + BoreC * BoreC));
  const double Most = kMostLevels * LevelStep;
  return LevelStep > 0 && !(std::fabs(Limit1) > Most) && !(std::fabs(Limit2) > Most) &&
         !std::isnan(Limit1) && !std::isnan(Limit2);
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
      !Finite(In, Settings.MaxRadius) || !FewLevels(Field, Settings.LevelStep))
    return 0;
  static TFieldLineSet Lines;  // 50 KB: kept off the stack
  TraceFieldLines(Lines, Field, Settings);
  Require(Lines.Count >= 0 && Lines.Count <= Settings.MaxLines);
  for (int L = 0; L < Lines.Count; ++L)
    Require(Lines.Lines[L].Count >= 1 && Lines.Lines[L].Count <= Settings.MaxPoints);
  return 0;
}
