#include "window/powerflow.h"

#include "window/ferrodyna.h"

namespace ferrodyn {

TPowerFlow PowerFlowOf(const TForm1& Form) {
  return PowerFlowAt(Form.State().FVoltage, Form.State().FStatorCurrent, Form.State().FSlip,
                     Form.State().FStatorResistance);
}

}  // namespace ferrodyn
