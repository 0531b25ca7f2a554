#include "panel/follow.h"

#include "state/session.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

void FollowLink(TForm1& Form, TLoadChoice& Choice, const TLinkRequest& Request) {
  // The load's controls show the load the link puts on.
  if (const auto& Load = Request.State.Load) Choice = ChooseLoad(Load->Torque, Load->Kind);
  ReplayState(Form, Request.State);
}

}  // namespace ferrodyn
