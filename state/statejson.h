// The window's state as JSON: operating point, field model, traced lines and the points the
// views were drawn at. Each number is the shortest decimal that reads back as the same double;
// every value the window holds (singles, 6-byte reals, pixels) is exact in a double.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "machine/settings.h"

namespace ferrodyn {

class TForm1;

// Appends X as the shortest decimal that reads back as X (AppendShortestDecimal). JSON has no
// NaN or infinity: those are written as null.
void AppendJsonNumber(std::string& Out, double X);

// Appends Text (UTF-8) as a JSON string: quoted, with '"', '\\' and the control characters
// escaped.
void AppendJsonString(std::string& Out, std::string_view Text);

// The supply's numbers by the keys the state's readouts and the table's columns give them, where
// the machine does not turn at the rated speeds (AtRatedSpeeds): the supply's frequency in Hz, its
// voltage after the control, and the synchronous speed in revolutions per minute.
[[nodiscard]] std::array<std::pair<const char*, double>, 3> SupplyNumbers(
    const TMachineSettings& Settings);

// One JSON object, ending in a newline, of the state Form holds. Position is the slider position
// the state was reached by, or empty for the state right after start-up (no rotor phasor drawn).
[[nodiscard]] std::string StateJson(const TForm1& Form, std::optional<int> Position);

}  // namespace ferrodyn
