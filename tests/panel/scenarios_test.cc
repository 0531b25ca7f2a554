// The prepared scenarios: each link is understood whole, opens (followed as the shells follow
// it) at the state the exporter gives for the same position and settings, and shows what its
// title and sentence say.
#include "words/scenarios.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "panel/follow.h"
#include "state/links.h"
#include "state/session.h"
#include "state/statejson.h"
#include "window/ferrodyna.h"
#include "window/facts.h"

namespace ferrodyn {
namespace {

TEST(Scenarios, EachOpensAtTheStateItsLinkNames) {
  for (const TScenario& S : kScenarios) {
    SCOPED_TRACE(S.Query);
    // A note would mean that some of the link was not taken as written, so none is allowed.
    const TLinkRequest Request = ReadLink(S.Query, {});
    EXPECT_TRUE(Request.Notes.empty());
    ASSERT_TRUE(Request.State.Position.has_value()) << "a scenario stands at a position";
    TForm1 Form;
    TLoadChoice Choice;
    FollowLink(Form, Choice, Request);
    TLinkRequest Back;
    // The state is read back from the form, not copied from the request, so the comparisons below
    // cover the whole round trip from link to window to link.
    Back.State = StateOf(Form);
    EXPECT_EQ(Back.State, Request.State);
    EXPECT_EQ(LinkQuery(Back), S.Query) << "the link written back is the scenario's";
    TWindowState Machine = Back.State;
    // Rotation is left out of the second window, and is checked by itself against the timer below.
    Machine.Rotating = false;
    const auto Opened = OpenWindowAt(Machine);
    const std::optional<int> Position = Request.State.Position;
    EXPECT_EQ(StateJson(Form, Position), StateJson(*Opened, Position));
    EXPECT_EQ(Form.Timer1->Enabled(), Request.State.Rotating);
    EXPECT_FALSE(S.Title.empty());
    EXPECT_TRUE(S.LookFor.ends_with('.'));
  }
}

// What a few of them promise.
TEST(Scenarios, ShowWhatTheySay) {
  // Scenarios are picked by their index in kScenarios, so moving an entry there means changing the
  // numbers below.
  const auto Open = [](int Index) {
    auto Form = std::make_unique<TForm1>();
    TLoadChoice Choice;
    FollowLink(*Form, Choice, ReadLink(kScenarios[static_cast<std::size_t>(Index)].Query, {}));
    return Form;
  };
  const TForm1 Rated;
  // Torque goes with the square of the voltage: 0.58 squared is 0.3364, about a third of the rated
  // machine's torque at slip 1.
  EXPECT_NEAR(ReadoutsOf(*Open(0)).Torque,
              0.58 * 0.58 * static_cast<double>(TorqueAt(Rated.TorqueCurve(), 1)), 1e-6)
      << "star: a third of the starting torque";
  EXPECT_FLOAT_EQ(Open(1)->State().FBreakdownSlip, 1) << "slip ring: breakdown at standstill";
  const auto Fan = Open(2);
  ASSERT_TRUE(Fan->LoadPoint().has_value());
  // The slider has whole positions only, so it stands at the one nearest to the exact load point.
  EXPECT_EQ(Fan->TrackBar1->Position(), NearestPosition(*Fan->LoadPoint())) << "at the fan's point";
  const auto Generator = Open(3);
  // Negative slip means that the rotor turns faster than the field, as in a generator.
  EXPECT_LT(Generator->State().FSlip, 0);
  EXPECT_EQ(Generator->TrackBar1->Position(), NearestPosition(*Generator->LoadPoint()));
  EXPECT_FALSE(Open(4)->LoadPoint().has_value()) << "overloaded: no stable speed";
  EXPECT_TRUE(Open(5)->State().FCircleDiagram);
  const auto Weak = Open(8);
  EXPECT_EQ(Weak->TrackBar1->Position(), NearestPosition(*Weak->LoadPoint()));
}

}  // namespace
}  // namespace ferrodyn
