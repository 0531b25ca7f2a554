// A link followed as the user's input: the moves that bring a window to the state a link (or the
// desktop's command line) asks for, each through Operate as if the user made it.
#pragma once

#include "panel/description.h"
#include "state/links.h"

namespace ferrodyn {

class TForm1;

// Makes Request's moves on Form, through Operate with Choice (panel/input.h), in this order:
// the rotor resistance, the voltage and the stator resistance; the circle diagram; the pins
// (PinsChange); the load (its
// kind, its torque, then on); the slip slider's position; a click on "Start Rotation"; the view.
// Each part the request leaves empty is left out. A window just started then holds the state the
// exporter opens at the same position and settings (state/session.h). The language, the pixels and
// the notes are the shell's, before the window opens.
void FollowLink(TForm1& Form, TLoadChoice& Choice, const TLinkRequest& Request);

}  // namespace ferrodyn
