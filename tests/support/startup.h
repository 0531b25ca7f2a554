// The machine, sheets and tracing limits the window sets up at start-up, and the field it
// superposes for a slip: shared by the tests and benchmarks of the model and the field.
#pragma once

#include "field/fieldrecords.h"
#include "field/sheetsolution.h"
#include "field/superposition.h"
#include "model/operatingpoint.h"

namespace ferrodyn::startup {

inline TMachineConstants Machine() {
  TMachineConstants M;
  M.Voltage = TComplex{Real48(2.0L), Real48(0.0L)};
  M.MagnetizingReactance = 2.0f;
  M.LeakageReactance = 0.2f;
  M.BreakdownSlip = 0.2f;
  return M;
}

inline TSheetSolution Sheets(int PolePairs = 1) {
  TSheetSolution S;
  S.RotorWeight = 1.0f;
  S.StatorWeight = 0.8333333f;
  SolveSheetFields(S, 50, 60, 100, 1000, PolePairs);
  return S;
}

inline constexpr TFieldLineSettings kLineSettings{35, 120, 3.0f, 6.283185e-5f, 150.0f};

// The field of the present currents at Slip, with the current vectors as the window passes them,
// in the machine with PolePairs pole pairs.
inline TFieldSolution FieldAtSlip(Real48 Slip, int PolePairs = 1) {
  const TOperatingPoint P = ComputeOperatingPoint(Machine(), Slip);
  TFieldSolution Field;
  SuperposeFields(Field, Sheets(PolePairs), static_cast<float>(P.StatorCurrent.Re.Value()),
                  static_cast<float>(P.StatorCurrent.Im.Value()),
                  static_cast<float>(P.RotorCurrent.Re.Value()),
                  static_cast<float>(P.RotorCurrent.Im.Value()));
  return Field;
}

}  // namespace ferrodyn::startup
