// The window the exporter reads: the program's own TForm1, built as at start-up and moved to a
// slider position the way a user's move reaches it.
#pragma once

#include <memory>
#include <optional>

#include "window/ferrodyna.h"

namespace ferrodyn {

// A new window after start-up; for a position, the slider is set to it and TrackBar1Change run,
// as a user's move does. No position: the window as start-up leaves it, no handler run.
// Throws EExportError when start-up or the handler reports an error.
[[nodiscard]] std::unique_ptr<TForm1> OpenWindowAt(std::optional<int> Position);

}  // namespace ferrodyn
