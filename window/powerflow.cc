/*
 * The one-argument overload passes the state's present slip and stator current to the other, which
 * adds voltage and stator resistance.
 */
#include "window/powerflow.h"

#include "window/ferrodyna.h"

namespace ferrodyn {

TPowerFlow PowerFlowOf(const TForm1& Form) {
  return PowerFlowOf(Form, Form.State().FSlip, Form.State().FStatorCurrent);
}

TPowerFlow PowerFlowOf(const TForm1& Form, float Slip, const TComplex& StatorCurrent) {
  return PowerFlowAt(Form.State().FVoltage, StatorCurrent, Slip, Form.State().FStatorResistance);
}

}  // namespace ferrodyn
