#include "state/session.h"

#include <exception>
#include <string>
#include <vector>

#include "state/exporterror.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

TMachineSettings SettingsOf(const TForm1& Form) {
  return TMachineSettings{Form.TrackBar2->Position(),  Form.TrackBar3->Position(),
                          Form.State().FLoad,          Form.TrackBar4->Position(),
                          Form.State().FCircleDiagram, Form.State().FPins};
}

std::unique_ptr<TForm1> OpenWindowAt(std::optional<int> Position, TMachineSettings Settings) {
  // Start-up runs under Dispatch, which reports errors instead of passing them on: collect
  // them, so the one-line "error: ..." of the exporter names the first.
  std::vector<std::string> Reports;
  const TErrorReporter Old =
      SetErrorReporter([&Reports](const std::string& Message) { Reports.push_back(Message); });
  std::unique_ptr<TForm1> Form;
  try {
    Form = std::make_unique<TForm1>();
    if (Reports.empty() && Settings.RotorResistance != kRatedSetting)
      Form->TrackBar2->Scrolled(Settings.RotorResistance);
    if (Reports.empty() && Settings.Voltage != kRatedSetting)
      Form->TrackBar3->Scrolled(Settings.Voltage);
    if (Reports.empty() && Settings.StatorResistance != kRatedStatorResistance)
      Form->TrackBar4->Scrolled(Settings.StatorResistance);
    if (Reports.empty() && Settings.Load)
      Dispatch([&Form, &Settings] { Form->LoadChange(Settings.Load); });
    if (Reports.empty() && Settings.CircleDiagram)
      Dispatch([&Form] { Form->CircleDiagramChange(true); });
    if (Reports.empty() && !Settings.Pins.empty())
      Dispatch([&Form, &Settings] { Form->PinsChange(Settings.Pins); });
    if (Reports.empty() && Position) {
      Form->TrackBar1->SetPosition(*Position);
      Form->TrackBar1Change();
    }
  } catch (const std::exception& E) {
    Reports.push_back(E.what());
  }
  SetErrorReporter(Old);
  if (!Reports.empty()) throw EExportError("the window failed: " + Reports.front());
  return Form;
}

}  // namespace ferrodyn
