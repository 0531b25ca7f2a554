// A link followed as the user's input: the moves that bring a window to the state a link (or the
// desktop's command line) asks for, made as the user makes them.
#pragma once

#include "panel/description.h"
#include "state/links.h"

namespace ferrodyn {

class TForm1;

// Brings Form to the state Request asks for, as the user's moves (ReplayState, state/session.h),
// with the load's controls (Choice) showing its load. A window just started then holds the state
// the exporter opens at the same state. The language, the pixels, the layout and the notes are
// the shell's, before the window opens.
void FollowLink(TForm1& Form, TLoadChoice& Choice, const TLinkRequest& Request);

}  // namespace ferrodyn
