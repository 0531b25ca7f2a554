// The power flow of the window's present operating point (machine/power.h): computed once here,
// from the window's own numbers; every shell shows it and the state carries it.
#pragma once

#include "machine/power.h"
#include "model/complexs.h"

namespace ferrodyn {

class TForm1;

// The power flow of Form's machine at its present slip and stator current.
[[nodiscard]] TPowerFlow PowerFlowOf(const TForm1& Form);

// The power flow of Form's machine at slip Slip, where the stator current is StatorCurrent (a
// row of the table, away from the window's own operating point).
[[nodiscard]] TPowerFlow PowerFlowOf(const TForm1& Form, float Slip, const TComplex& StatorCurrent);

}  // namespace ferrodyn
