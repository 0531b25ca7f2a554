/*
 * Routes an input, given as a control's id and a number, to the window's handler for it. Operate
 * looks the id up among the machine settings, then in a table of small adapter functions, and
 * calls the slider or the adapter it finds. The adapters for the load work through Choice, which
 * is brought into line with the window's load before they run.
 */
#include "panel/input.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "window/animation.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

namespace {

// The load's handler, where the load the controls ask for is not the window's.
void ApplyLoad(TForm1& Form, std::optional<TLoad> Load) {
  // Both sides are optional, so taking off a load that is already off, or choosing the kind
  // already in effect, runs no handler.
  if (Load != Form.State().FLoad) Dispatch([&Form, Load] { Form.LoadChange(Load); });
}

using THandler = void (*)(TForm1& Form, TLoadChoice& Choice, int Value);

struct TInput {
  std::string_view Id;
  THandler Handler;
};

void Click(TForm1& Form, void (TForm1::*Handler)()) {
  Dispatch([&Form, Handler] { (Form.*Handler)(); });
}

constexpr std::array<TInput, 16> kInputs{{
    {"slip", [](TForm1& F, TLoadChoice&, int V) { F.TrackBar1->Scrolled(V); }},
    {"start-rotation", [](TForm1& F, TLoadChoice&, int) { F.StartRotation->Click(); }},
    {"rated-machine", [](TForm1& F, TLoadChoice&, int) { F.RatedMachine->Click(); }},
    {"circle-diagram",
     [](TForm1& F, TLoadChoice&, int V) { Dispatch([&F, V] { F.CircleDiagramChange(V != 0); }); }},
    {"pin", [](TForm1& F, TLoadChoice&, int) { Click(F, &TForm1::PinClick); }},
    {"clear-pins", [](TForm1& F, TLoadChoice&, int) { Click(F, &TForm1::ClearPinsClick); }},
    {"pause", [](TForm1& F, TLoadChoice&, int) { Click(F, &TForm1::PauseClick); }},
    {"step-back", [](TForm1& F, TLoadChoice&, int) { Click(F, &TForm1::StepBackClick); }},
    {"step-forward", [](TForm1& F, TLoadChoice&, int) { Click(F, &TForm1::StepForwardClick); }},
    {"speed", [](TForm1& F, TLoadChoice&, int V) { Dispatch([&F, V] { F.SpeedChange(V); }); }},
    {"rotor-view",
     [](TForm1& F, TLoadChoice&, int V) {
       const TAnimationView View = V != 0 ? TAnimationView::Rotor : TAnimationView::Stator;
       Dispatch([&F, View] { F.ViewChange(View); });
     }},
    {"load-on",
     [](TForm1& F, TLoadChoice& C, int V) {
       ApplyLoad(F, V != 0 ? std::optional<TLoad>(TLoad{C.Torque, C.Kind}) : std::nullopt);
     }},
    {"load-kind",
     [](TForm1& F, TLoadChoice& C, int V) {
       C = ChooseLoad(C.Torque, V == 1 ? TLoadKind::Fan : TLoadKind::Constant);
       // With no load on, the new kind is only kept in C, and a later load-on puts it on the
       // shaft.
       if (F.State().FLoad) ApplyLoad(F, TLoad{C.Torque, C.Kind});
     }},
    {"load-torque",
     [](TForm1& F, TLoadChoice& C, int V) {
       C = ChooseLoad(V, C.Kind);
       // The load is built from C, not from V, so the window gets the torque ChooseLoad settled
       // on.
       if (F.State().FLoad) ApplyLoad(F, TLoad{C.Torque, C.Kind});
     }},
    {"go-to-load-point",
     [](TForm1& F, TLoadChoice&, int) { Click(F, &TForm1::GoToLoadPointClick); }},
    {"run-up", [](TForm1& F, TLoadChoice&, int) { Click(F, &TForm1::RunUpClick); }},
}};

}  // namespace

bool Operate(TForm1& Form, TLoadChoice& Choice, std::string_view Id, int Value) {
  const TSetting* Setting = FindSetting(Id);
  const auto Input =
      std::find_if(kInputs.begin(), kInputs.end(), [Id](const TInput& I) { return I.Id == Id; });
  // Checked before Choice is touched, so an unknown id changes nothing.
  if (Setting == nullptr && Input == kInputs.end()) return false;
  // A new torque then keeps the kind of the load in effect, and a new kind its torque, even if
  // Choice had fallen behind.
  if (Form.State().FLoad)
    Choice = TLoadChoice{Form.State().FLoad->Torque, Form.State().FLoad->Kind};
  if (Setting != nullptr)
    Form.SettingBar(*Setting).Scrolled(Value);
  else
    Input->Handler(Form, Choice, Value);
  return true;
}

}  // namespace ferrodyn
