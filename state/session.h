// A window's state as one record (what the exporter, a link, the desktop's command line and the
// page ask a window to show), and the one way a window is brought to it: the user's moves,
// replayed in one order.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "machine/load.h"
#include "machine/settings.h"

namespace ferrodyn {

class TForm1;

struct TWindowState {
  std::optional<int> Position = std::nullopt;  // the slider moved there; empty: as start-up left it
  TMachineSettings Settings = {};
  std::optional<TLoad> Load = std::nullopt;  // none by default
  // What the pictures show besides the machine: the circle diagram's construction, and the
  // machines kept for comparison (at most kMaxPins).
  bool CircleDiagram = false;
  std::vector<TPin> Pins = {};
  bool Rotating = false;  // the rotation started (a run-up is not one)
  bool RotorView = false;
  // The pictures drawn as the window's exact pixels (true) or sharp (false); empty: the shell's
  // own choice.
  std::optional<bool> ExactPixels = std::nullopt;
  // The sharp pictures' words (axes, names, values): shown (true) or taken away (false); empty:
  // the shell's own choice, shown unless it remembers otherwise.
  std::optional<bool> Labels = std::nullopt;
  friend bool operator==(const TWindowState&, const TWindowState&) = default;
};

// The state Form holds (its pixels left empty: they are the shell's).
[[nodiscard]] TWindowState StateOf(const TForm1& Form);

// Brings Form, just started, to State as the user would, each move through Dispatch (an error is
// reported and the moves after it still made), in this order: each setting that is not rated, its
// slider moved to it; the load (LoadChange); the circle diagram (CircleDiagramChange); the pins
// (PinsChange); the slider's position, a user's move to it; "Start Rotation" clicked; the
// rotor's view. A part at its start-up value is left out. The pixels are the shell's.
void ReplayState(TForm1& Form, const TWindowState& State);

// A new window after start-up, brought to State by ReplayState. No position: the window as
// start-up with those settings leaves it. Throws EExportError when start-up or a move reports an
// error, naming the first.
[[nodiscard]] std::unique_ptr<TForm1> OpenWindowAt(const TWindowState& State);
// The window at start-up with the slider moved to Position (none: as start-up left it).
[[nodiscard]] std::unique_ptr<TForm1> OpenWindowAt(std::optional<int> Position);

}  // namespace ferrodyn
