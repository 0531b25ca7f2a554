// The user's input by control id: each id runs its handler, with the effect a user's input to
// that control has in either shell, and the description then shows the value put in.
#include "panel/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "window/animation.h"
#include "window/ferrodyna.h"
#include "words/captions.h"

namespace ferrodyn {
namespace {

// One input as Operate takes it. Inputs that only trigger an action, such as "pin" or "pause",
// carry 0 in the table.
struct TStep {
  const char* Id;
  int Value;
};

// One row of the table. The steps of Before run in order on a new form, then Input, and only then
// does Expect look at the form and the load choice. What Before sets is therefore the starting
// state that the row needs, for example a running rotation before a pause.
struct TInputCase {
  const char* Name;
  std::vector<TStep> Before;  // input given first
  TStep Input;
  std::function<void(const TForm1&, const TLoadChoice&)> Expect;
};

// The table is built on the first call and the same one is returned after that. A new row is a new
// test: its Name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores, as GoogleTest demands.
const std::vector<TInputCase>& InputCases() {
  static const std::vector<TInputCase> Cases = {
      {"SlipMoved", {}, {"slip", -20},
       [](const TForm1& F, const TLoadChoice&) {
         EXPECT_EQ(F.TrackBar1->Position(), -20);
         // The slider counts hundredths of slip with the sign turned, so position -20 is slip 0.2.
         // The comparison allows for float rounding.
         EXPECT_FLOAT_EQ(F.State().FSlip, 0.2f);
       }},
      {"SlipKeptWithinItsRange", {}, {"slip", 500},
       [](const TForm1& F, const TLoadChoice&) { EXPECT_EQ(F.TrackBar1->Position(), 100); }},
      {"StartRotation", {{"slip", -20}}, {"start-rotation", 0},
       [](const TForm1& F, const TLoadChoice&) {
         // Starting the rotation turns its own button off, so the two checks belong together.
         EXPECT_TRUE(F.Timer1->Enabled());
         EXPECT_FALSE(F.StartRotation->Enabled());
       }},
      {"RotorResistance", {}, {"rotor-resistance", 250},
       [](const TForm1& F, const TLoadChoice&) { EXPECT_EQ(F.SettingBars[0]->Position(), 250); }},
      {"Voltage", {}, {"voltage", 58},
       [](const TForm1& F, const TLoadChoice&) { EXPECT_EQ(F.SettingBars[1]->Position(), 58); }},
      {"RatedMachine", {{"rotor-resistance", 250}, {"voltage", 58}}, {"rated-machine", 0},
       [](const TForm1& F, const TLoadChoice&) {
         // Both sliders were moved off 100 first, to 250 and 58, so a handler that did nothing
         // would fail here.
         EXPECT_EQ(F.SettingBars[0]->Position(), 100);
         EXPECT_EQ(F.SettingBars[1]->Position(), 100);
       }},
      {"PinKeepsThePresentMachine", {{"rotor-resistance", 200}, {"slip", -20}}, {"pin", 0},
       [](const TForm1& F, const TLoadChoice&) {
         // A pin holds slider values, not derived ones: rotor resistance 200 as put in, voltage
         // 100 and stator resistance 0 as untouched, and the slip slider at -20 rather than slip
         // 0.2.
         EXPECT_EQ(F.State().FPins, (std::vector<TPin>{TPin{{200, 100, 0}, -20}}));
       }},
      {"ClearPins", {{"pin", 0}, {"voltage", 58}, {"pin", 0}}, {"clear-pins", 0},
       [](const TForm1& F, const TLoadChoice&) { EXPECT_TRUE(F.State().FPins.empty()); }},
      {"Pause", {{"slip", -20}, {"start-rotation", 0}}, {"pause", 0},
       [](const TForm1& F, const TLoadChoice&) {
         // A pause is both a flag in the state and a stopped timer.
         EXPECT_TRUE(F.State().FPaused);
         EXPECT_FALSE(F.Timer1->Enabled());
       }},
      {"PauseAgainResumes", {{"slip", -20}, {"start-rotation", 0}, {"pause", 0}}, {"pause", 0},
       [](const TForm1& F, const TLoadChoice&) {
         // The same id works as a toggle: the second "pause" clears the flag and starts the timer
         // again.
         EXPECT_FALSE(F.State().FPaused);
         EXPECT_TRUE(F.Timer1->Enabled());
       }},
      {"StepForward",
       {{"slip", -20}, {"start-rotation", 0}, {"pause", 0}},
       {"step-forward", 0},
       [](const TForm1& F, const TLoadChoice&) { EXPECT_EQ(F.State().FFrameCounter, 1); }},
      {"StepBack",
       {{"slip", -20}, {"start-rotation", 0}, {"pause", 0}, {"step-forward", 0},
        {"step-forward", 0}},
       {"step-back", 0},
       [](const TForm1& F, const TLoadChoice&) { EXPECT_EQ(F.State().FFrameCounter, 1); }},
      {"StatorResistance", {}, {"stator-resistance", 80},
       [](const TForm1& F, const TLoadChoice&) {
         // The setting keeps the slider's number while the machine gets the resistance worked out
         // from it: 80 steps of 0.0004 make 0.032. The second check is exact, so a change to the
         // order of the float arithmetic can break it.
         EXPECT_EQ(F.State().FSettings.StatorResistance, 80);
         EXPECT_EQ(F.State().FStatorResistance, 0.032f);
       }},
      // Between two steps the slider stands at the nearer (the upper of two as near).
      {"StatorResistanceOnItsSteps", {}, {"stator-resistance", 12},
       [](const TForm1& F, const TLoadChoice&) {
         // Slider and setting must both hold the rounded value; 12 goes down to 10 in each.
         EXPECT_EQ(F.SettingBars[2]->Position(), 10);
         EXPECT_EQ(F.State().FSettings.StatorResistance, 10);
       }},
      {"RatedMachineTakesTheStatorResistanceAway", {{"stator-resistance", 200}},
       {"rated-machine", 0},
       [](const TForm1& F, const TLoadChoice&) {
         EXPECT_EQ(F.State().FStatorResistance, 0);
       }},
      {"Speed", {}, {"speed", 2},
       [](const TForm1& F, const TLoadChoice&) {
         EXPECT_EQ(F.State().FSpeed, 2);
         // The value is an index into kAnimationSpeeds, which gives the timer its interval. An
         // index outside the table is dropped and not brought to the nearest end, as the next row
         // shows with 9 after 1.
         EXPECT_EQ(F.Timer1->Interval(), kAnimationSpeeds[2].Interval);
       }},
      {"SpeedOutOfRangeIgnored", {{"speed", 1}}, {"speed", 9},
       [](const TForm1& F, const TLoadChoice&) { EXPECT_EQ(F.State().FSpeed, 1); }},
      {"RotorView", {}, {"rotor-view", 1},
       [](const TForm1& F, const TLoadChoice&) { EXPECT_EQ(F.State().FView, TAnimationView::Rotor); }},
      {"StatorView", {{"rotor-view", 1}}, {"rotor-view", 0},
       [](const TForm1& F, const TLoadChoice&) { EXPECT_EQ(F.State().FView, TAnimationView::Stator); }},
      {"LoadOnPutsTheChoiceOn", {}, {"load-on", 1},
       [](const TForm1& F, const TLoadChoice&) {
         // With nothing chosen before, a new TLoadChoice supplies the load: the first torque, of
         // the constant kind.
         EXPECT_EQ(F.State().FLoad, (TLoad{kFirstLoadTorque, TLoadKind::Constant}));
       }},
      {"LoadOffKeepsTheChoice", {{"load-on", 1}, {"load-torque", 80}}, {"load-on", 0},
       [](const TForm1& F, const TLoadChoice& C) {
         // Off empties the load in the state, but the choice still holds 80, ready for the next
         // time the load is put on.
         EXPECT_EQ(F.State().FLoad, std::nullopt);
         EXPECT_EQ(C, (TLoadChoice{80, TLoadKind::Constant}));
       }},
      {"KindWhileOffOnlyChosen", {}, {"load-kind", 1},
       [](const TForm1& F, const TLoadChoice& C) {
         EXPECT_EQ(F.State().FLoad, std::nullopt);
         EXPECT_EQ(C.Kind, TLoadKind::Fan);
       }},
      {"KindWhileOn", {{"load-on", 1}}, {"load-kind", 1},
       [](const TForm1& F, const TLoadChoice&) {
         // With the load on, a new kind takes effect at once and the torque stays as it was.
         EXPECT_EQ(F.State().FLoad, (TLoad{kFirstLoadTorque, TLoadKind::Fan}));
       }},
      {"TorqueWhileOffThenOn", {{"load-torque", -30}, {"load-kind", 1}}, {"load-on", 1},
       [](const TForm1& F, const TLoadChoice&) {
         // Both values were chosen while the load was off and take effect together when it is put
         // on.
         EXPECT_EQ(F.State().FLoad, (TLoad{-30, TLoadKind::Fan}));
       }},
      {"TorqueKeptWithinItsRange", {{"load-on", 1}}, {"load-torque", -500},
       [](const TForm1& F, const TLoadChoice& C) {
         // The limit applies to the choice as well as to the load in effect, so the two agree
         // after an input of -500.
         EXPECT_EQ(F.State().FLoad, (TLoad{kMinLoad, TLoadKind::Constant}));
         EXPECT_EQ(C.Torque, kMinLoad);
       }},
      {"GoToLoadPoint", {{"load-on", 1}}, {"go-to-load-point", 0},
       [](const TForm1& F, const TLoadChoice&) {
         // The point is optional, so it must be there before it is read below.
         ASSERT_TRUE(F.LoadPoint().has_value());
         EXPECT_NE(F.TrackBar1->Position(), 0);
         // One slider position is 0.01 of slip, so the nearest position lies at most half of that,
         // 0.005, from the exact point.
         EXPECT_NEAR(F.State().FSlip, *F.LoadPoint(), 0.005);
       }},
      {"RunUp", {{"load-on", 1}}, {"run-up", 0},
       [](const TForm1& F, const TLoadChoice&) {
         // A run-up begins at standstill: position -100 is slip 1.
         EXPECT_EQ(F.State().FRunUp.State, TRunUpState::Running);
         EXPECT_EQ(F.TrackBar1->Position(), -100);
       }},
  };
  return Cases;
}

class OperateTest : public testing::TestWithParam<TInputCase> {};

TEST_P(OperateTest, RunsTheControlsHandler) {
  const TInputCase& Case = GetParam();
  TForm1 Form;
  TLoadChoice Choice;
  // An id that Operate does not know stops the test here, before Expect can judge a state that was
  // never set up.
  for (const TStep& Step : Case.Before) ASSERT_TRUE(Operate(Form, Choice, Step.Id, Step.Value));
  // True means that the id takes input, not that the value was taken: the row with speed 9 changes
  // nothing and must still pass this line.
  ASSERT_TRUE(Operate(Form, Choice, Case.Input.Id, Case.Input.Value));
  Case.Expect(Form, Choice);
}

INSTANTIATE_TEST_SUITE_P(Input, OperateTest, testing::ValuesIn(InputCases()),
                         [](const testing::TestParamInfo<TInputCase>& Info) {
                           return std::string(Info.param.Name);
                         });

// The load's handler runs only when the load in effect changes: a second input of the same
// load draws nothing, and the chart is drawn once for the first.
TEST(Operate, LoadHandlerOnlyForAChange) {
  TForm1 Form;
  TLoadChoice Choice;
  int Updates = 0;
  Form.OnLoadUpdate = [&Updates] { ++Updates; };
  Operate(Form, Choice, "load-torque", 70);  // off: only chosen
  EXPECT_EQ(Updates, 0);
  Operate(Form, Choice, "load-on", 1);
  // The count after switching on is the baseline. The two inputs that follow repeat the load
  // already in effect, so they must leave it unchanged.
  const int AfterOn = Updates;
  EXPECT_GT(AfterOn, 0);
  Operate(Form, Choice, "load-on", 1);
  Operate(Form, Choice, "load-torque", 70);
  EXPECT_EQ(Updates, AfterOn);
}

// Every control a user sets to a value shows that value in the description afterwards, so a
// shell that shows the description shows what the user put in.
TEST(Operate, DescriptionShowsTheValuePutIn) {
  // All the inputs go to one form in this order, each checked straight after its own step. The
  // load is put on before its kind and torque, so those two are tested with a load in effect. The
  // stator resistance of 135 must be one of its slider's steps, since a value between steps would
  // be shown rounded.
  const std::vector<TStep> Inputs = {{"slip", -37},      {"rotor-resistance", 300},
                                     {"voltage", 58},    {"stator-resistance", 135},
                                     {"speed", 3},
                                     {"rotor-view", 1},  {"load-on", 1},
                                     {"load-kind", 1},   {"load-torque", -80}};
  TForm1 Form;
  TLoadChoice Choice;
  for (const TStep& Step : Inputs) {
    ASSERT_TRUE(Operate(Form, Choice, Step.Id, Step.Value)) << Step.Id;
    EXPECT_EQ(Describe(Form, Choice).Control(Step.Id)->Value, Step.Value) << Step.Id;
  }
}

// A window whose load is on makes the choice its own first: a new choice of the kind keeps the
// window's torque, not an older choice's.
TEST(Operate, ChoiceFollowsTheWindowsLoad) {
  TForm1 Form;
  TLoadChoice Choice;
  // This sets the load on the form directly, so Choice still holds its initial torque. The kind
  // given next must combine with -40 from the form and write both back to Choice.
  Form.LoadChange(TLoad{-40, TLoadKind::Constant});
  Operate(Form, Choice, "load-kind", 1);
  EXPECT_EQ(Form.State().FLoad, (TLoad{-40, TLoadKind::Fan}));
  EXPECT_EQ(Choice, (TLoadChoice{-40, TLoadKind::Fan}));
}

// Ids that take no input here, and ids that are not controls, do nothing.
TEST(Operate, OtherIdsDoNothing) {
  TForm1 Form;
  TLoadChoice Choice;
  for (const char* Id : {"section", "phasor", "chart", "readouts", "power", "reset", "keys",
                         "no-such-control", ""}) {
    EXPECT_FALSE(Operate(Form, Choice, Id, 1)) << Id;
  }
  // The slider and the load still stand as in a new form after all those calls with the value 1.
  EXPECT_EQ(Form.TrackBar1->Position(), 0);
  EXPECT_EQ(Form.State().FLoad, std::nullopt);
  // Every control that takes input is one of the window's.
  for (const char* Id : {"slip", "start-rotation", "rotor-resistance", "voltage",
                         "rated-machine", "pin", "clear-pins", "pause", "step-back", "step-forward", "speed",
                         "rotor-view", "load-on", "load-kind", "load-torque", "go-to-load-point",
                         "run-up"})
    EXPECT_FALSE(WordsOf(Id).Id.empty()) << Id;
}

}  // namespace
}  // namespace ferrodyn
