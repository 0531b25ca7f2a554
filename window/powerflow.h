// The power flow of the window's present operating point (machine/power.h): computed once here,
// from the window's own numbers; every shell shows it and the state carries it.
#pragma once

#include "machine/power.h"

namespace ferrodyn {

class TForm1;

// PowerFlowAt for FVoltage, FStatorCurrent, FSlip and FStatorResistance.
[[nodiscard]] TPowerFlow PowerFlowOf(const TForm1& Form);

}  // namespace ferrodyn
