/*
 * Reads a window's state into a record and opens a window from one. StateOf takes what the form
 * holds; ReplayState makes it again through the form's own handlers, so the values that follow
 * from the settings are worked out by the form and not copied in. OpenWindowAt joins start-up and
 * replay under a temporary error reporter and turns the first report into an exception.
 */
#include "state/session.h"

#include <exception>
#include <string>
#include <vector>

#include "state/exporterror.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

TWindowState StateOf(const TForm1& Form) {
  const TForm1State& S = Form.State();
  TWindowState State;
  State.Position = Form.TrackBar1->Position();
  State.Settings = S.FSettings;
  State.Load = S.FLoad;
  State.CircleDiagram = S.FCircleDiagram;
  State.Pins = S.FPins;
  // A disabled button alone does not mean rotation: a run-up in progress is ruled out by its own
  // state.
  State.Rotating = !Form.StartRotation->Enabled() && S.FRunUp.State != TRunUpState::Running;
  State.RotorView = S.FView == TAnimationView::Rotor;
  return State;
}

void ReplayState(TForm1& Form, const TWindowState& State) {
  for (const TSetting& Setting : kSettings)
    if (const int Value = ValueOf(State.Settings, Setting); Value != Setting.Rated)
      Form.SettingBar(Setting).Scrolled(Value);
  if (State.Load) Dispatch([&Form, &State] { Form.LoadChange(State.Load); });
  if (State.CircleDiagram) Dispatch([&Form] { Form.CircleDiagramChange(true); });
  if (!State.Pins.empty()) Dispatch([&Form, &State] { Form.PinsChange(State.Pins); });
  // Tests for presence, not for zero: a position of 0 still counts as a move.
  if (State.Position) Form.TrackBar1->Scrolled(*State.Position);
  if (State.Rotating) Form.StartRotation->Click();
  if (State.RotorView) Dispatch([&Form] { Form.ViewChange(TAnimationView::Rotor); });
}

std::unique_ptr<TForm1> OpenWindowAt(const TWindowState& State) {
  // Start-up runs under Dispatch, which reports errors instead of passing them on: collect
  // them, so the one-line "error: ..." of the exporter names the first.
  std::vector<std::string> Reports;
  const TErrorReporter Old =
      SetErrorReporter([&Reports](const std::string& Message) { Reports.push_back(Message); });
  std::unique_ptr<TForm1> Form;
  try {
    Form = std::make_unique<TForm1>();
    if (Reports.empty()) ReplayState(*Form, State);
  } catch (const std::exception& E) {
    Reports.push_back(E.what());
  }
  // The reporter refers to the local Reports, so the old one goes back before the throw or the
  // return.
  SetErrorReporter(Old);
  if (!Reports.empty()) throw EExportError("the window failed: " + Reports.front());
  return Form;
}

std::unique_ptr<TForm1> OpenWindowAt(std::optional<int> Position) {
  TWindowState State;
  State.Position = Position;
  return OpenWindowAt(State);
}

}  // namespace ferrodyn
