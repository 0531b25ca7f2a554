/*
 * Feeds the form's own voltage, stator current and slip to PowerFlowAt.
 */
#include "window/power.h"

#include "window/ferrodyna.h"

namespace ferrodyn {

TPowerFlow PowerFlowOf(const TForm1& Form) {
  return PowerFlowAt(Form.FVoltage, Form.FStatorCurrent, Form.FSlip);
}

}  // namespace ferrodyn
