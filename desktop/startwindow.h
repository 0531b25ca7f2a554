// The desktop window as the program opens it for its command line, and what it remembers from
// one run to the next in the user's settings (~/.config/ferrodyn/ferrodyn.conf, under
// XDG_CONFIG_HOME where that is set): its size and place, exact or sharp pixels, and its zoom.
// Reset (Ctrl+R) keeps them; --reset-window forgets them.
#pragma once

#include <memory>

#include "desktop/commandline.h"
#include "desktop/formwindow.h"

namespace ferrodyn {

// The window for Start, shown: speaking Start's language (else the system's); with the pixels
// Start asks for, else those remembered; at the remembered size, place and zoom (with Start's
// ResetWindow: as it first opens, and what was remembered forgotten); then moved to Start's
// state as the user's input would move it (TFormWindow::FollowLink). A window whose start-up
// failed (and reported it) is neither shown nor moved.
[[nodiscard]] std::unique_ptr<TFormWindow> OpenWindow(const TStartRequest& Start);

// Remembers Window's size, place and zoom for the next run, and its pixels unless they are still
// those Start chose for this run only.
void RememberWindow(const TFormWindow& Window, const TStartRequest& Start);

}  // namespace ferrodyn
