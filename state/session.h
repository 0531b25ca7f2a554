// The window the exporter reads: the program's own TForm1, built as at start-up and moved to a
// slider position the way a user's move reaches it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "machine/load.h"
#include "machine/settings.h"

namespace ferrodyn {

class TForm1;

// The machine's settings, in percent of the rated machine's values, and the load on its shaft.
struct TMachineSettings {
  int RotorResistance = kRatedSetting;            // kMinRotorResistance .. kMaxRotorResistance
  int Voltage = kRatedSetting;                    // kMinVoltage .. kMaxVoltage
  std::optional<TLoad> Load = std::nullopt;       // none by default
  int StatorResistance = kRatedStatorResistance;  // kMinStatorResistance .. kMaxStatorResistance
  // The phasor diagram shows the circle diagram's construction: not a setting of the machine,
  // but of what a state's pictures show, so it travels with the settings.
  bool CircleDiagram = false;
  // The machines kept for comparison (at most kMaxPins), likewise.
  std::vector<TPin> Pins = {};
  friend bool operator==(const TMachineSettings&, const TMachineSettings&) = default;
};

// The settings in effect in Form.
[[nodiscard]] TMachineSettings SettingsOf(const TForm1& Form);

// A new window after start-up, with the settings set as a user sets them (each one that is not
// the rated value: its control moved to it and its handler run; a load: LoadChange; the circle
// diagram: CircleDiagramChange; the pins: PinsChange); then, for a
// position, the slider is set to it and TrackBar1Change run, as a user's move does. No position:
// the window as start-up with those settings leaves it. Throws EExportError when start-up or a
// handler reports an error.
[[nodiscard]] std::unique_ptr<TForm1> OpenWindowAt(std::optional<int> Position,
                                                   TMachineSettings Settings = {});

}  // namespace ferrodyn
