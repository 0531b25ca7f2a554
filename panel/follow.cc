#include "panel/follow.h"

#include "panel/input.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

void FollowLink(TForm1& Form, TLoadChoice& Choice, const TLinkRequest& Request) {
  const auto Input = [&Form, &Choice](std::string_view Id, int Value) {
    Operate(Form, Choice, Id, Value);
  };
  if (Request.RotorResistance) Input("rotor-resistance", *Request.RotorResistance);
  if (Request.Voltage) Input("voltage", *Request.Voltage);
  if (Request.StatorResistance) Input("stator-resistance", *Request.StatorResistance);
  if (Request.CircleDiagram) Input("circle-diagram", 1);
  if (!Request.Pins.empty()) Dispatch([&Form, &Request] { Form.PinsChange(Request.Pins); });
  if (const auto& Load = Request.Load) {
    Input("load-kind", Load->Kind == TLoadKind::Fan ? 1 : 0);
    Input("load-torque", Load->Torque);
    Input("load-on", 1);
  }
  if (Request.Position) Input("slip", *Request.Position);
  if (Request.Rotate) Input("start-rotation", 0);
  if (Request.RotorView) Input("rotor-view", *Request.RotorView ? 1 : 0);
}

}  // namespace ferrodyn
