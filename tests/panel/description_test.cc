// The description of the window: each control's fields at start-up and after the handlers a
// user runs, and what Changes names between two descriptions.
#include "panel/description.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "panel/input.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::HasSubstr;

const TControlDescription& ControlOf(const TDescription& D, std::string_view Id) {
  const TControlDescription* C = D.Control(Id);
  if (C == nullptr) throw std::invalid_argument("no control " + std::string(Id));
  return *C;
}

TEST(Description, ControlsByIdInTheirOrder) {
  TForm1 Form;
  const TDescription D = Describe(Form, TLoadChoice{});
  std::vector<std::string> Ids;
  for (const TControlDescription& C : D.Controls) Ids.push_back(C.Id);
  EXPECT_THAT(Ids, ElementsAre("section", "phasor", "chart", "slip", "start-rotation", "readouts",
                               "rotor-resistance", "voltage", "stator-resistance", "frequency",
                               "control", "boost", "poles", "rated-machine",
                               "circle-diagram", "pin", "clear-pins", "pause",
                               "step-back", "step-forward", "speed", "rotor-view", "power",
                               "load-on", "load-kind", "load-torque", "go-to-load-point", "run-up",
                               "reset", "keys"));
  EXPECT_EQ(D.Control("no-such-control"), nullptr);
}

// Each slider's range and steps, and each control's value, enabled state and words, as
// start-up leaves them.
TEST(Description, AtStartUp) {
  TForm1 Form;
  const TDescription D = Describe(Form, TLoadChoice{});
  struct TSlider {
    const char* Id;
    int Value, Min, Max, Line, Page;
  };
  for (const TSlider& S : {TSlider{"slip", 0, -200, 100, 1, 2},
                           TSlider{"rotor-resistance", 100, 25, 1000, 1, 10},
                           TSlider{"voltage", 100, 10, 100, 1, 10},
                           TSlider{"stator-resistance", 0, 0, 200, 5, 25},
                           TSlider{"poles", 2, 2, 6, 2, 2},
                           TSlider{"load-torque", 50, -120, 120, 1, 10}}) {
    const TControlDescription& C = ControlOf(D, S.Id);
    EXPECT_EQ((std::vector<int>{C.Value, C.Min, C.Max, C.LineStep, C.PageStep}),
              (std::vector<int>{S.Value, S.Min, S.Max, S.Line, S.Page}))
        << S.Id;
  }
  struct TEnabled {
    const char* Id;
    bool Enabled;
  };
  for (const TEnabled& E : {TEnabled{"start-rotation", true}, TEnabled{"pause", false},
                            TEnabled{"step-back", false}, TEnabled{"step-forward", false},
                            TEnabled{"load-kind", true}, TEnabled{"load-torque", true},
                            TEnabled{"go-to-load-point", false}, TEnabled{"run-up", true},
                            TEnabled{"rated-machine", true}, TEnabled{"pin", true},
                            TEnabled{"clear-pins", false}})
    EXPECT_EQ(ControlOf(D, E.Id).Enabled, E.Enabled) << E.Id;
  EXPECT_EQ(ControlOf(D, "slip").Caption, "Slip");
  EXPECT_EQ(ControlOf(D, "slip").Spoken, "slip 0.00, synchronous, 3000 rpm");
  EXPECT_EQ(ControlOf(D, "pause").Caption, "Pause");
  EXPECT_EQ(ControlOf(D, "voltage").ValueText, "U = 2.00 (100 %)");
  EXPECT_EQ(ControlOf(D, "voltage").Spoken,
            "100 % of rated, U 2.00, breakdown torque 1.00 of rated");
  EXPECT_EQ(ControlOf(D, "load-torque").ValueText, "T<sub>L</sub> = 0.50 T<sub>b</sub> (50 %)");
  EXPECT_EQ(ControlOf(D, "load-torque").Spoken, "TL = 0.50 Tb (50 %)");
  EXPECT_EQ(ControlOf(D, "go-to-load-point").Hint,
            "Move the slider to where the machine runs under this load");
  EXPECT_EQ(ControlOf(D, "section").Caption, "Cross-section");
  EXPECT_EQ(D.Time, "not turning; Start Rotation sets it going");
  // The list boxes' entries, in the order of their values.
  const std::vector<TItem> Kinds = ControlOf(D, "load-kind").Items;
  EXPECT_EQ(Kinds, (std::vector<TItem>{{"constant torque", ""}, {"fan", ""}}));
  const std::vector<TItem> Speeds = ControlOf(D, "speed").Items;
  ASSERT_EQ(Speeds.size(), 4u);
  EXPECT_EQ(Speeds[1], (TItem{"\u00BD\u00D7", "half speed"}));
  EXPECT_THAT(ControlOf(D, "slip").Items, IsEmpty());
  EXPECT_EQ(D.Legend.size(), 4u);
  EXPECT_EQ(D.Keys.size(), 17u);
}

TEST(Description, FollowsTheHandlers) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  Form.StartRotation->Click();
  TDescription D = Describe(Form, TLoadChoice{});
  EXPECT_FALSE(ControlOf(D, "start-rotation").Enabled);
  EXPECT_TRUE(ControlOf(D, "pause").Enabled);
  EXPECT_FALSE(ControlOf(D, "step-forward").Enabled);

  Form.PauseClick();
  D = Describe(Form, TLoadChoice{});
  EXPECT_EQ(ControlOf(D, "pause").Caption, "Resume");
  EXPECT_EQ(ControlOf(D, "pause").Value, 1);
  EXPECT_TRUE(ControlOf(D, "step-forward").Enabled);
  EXPECT_FALSE(ControlOf(D, "step-back").Enabled);  // before the first tick

  // Off, the load's controls show the shell's choice, kept within the range; on, the window's.
  D = Describe(Form, ChooseLoad(500, TLoadKind::Fan));
  EXPECT_EQ(ControlOf(D, "load-torque").Value, 120);
  EXPECT_EQ(ControlOf(D, "load-kind").Value, 1);
  Form.LoadChange(TLoad{-30, TLoadKind::Constant});
  D = Describe(Form, ChooseLoad(500, TLoadKind::Fan));
  EXPECT_EQ(ControlOf(D, "load-on").Value, 1);
  EXPECT_EQ(ControlOf(D, "load-torque").Value, -30);
  EXPECT_EQ(ControlOf(D, "load-kind").Value, 0);
  EXPECT_TRUE(ControlOf(D, "load-torque").Enabled);
  EXPECT_TRUE(ControlOf(D, "go-to-load-point").Enabled);
  EXPECT_EQ(D.Legend.size(), 5u);
  EXPECT_FALSE(D.LoadStatus.empty());

  // A run-up's button is pressed while it runs.
  EXPECT_EQ(ControlOf(D, "run-up").Value, 0);
  Form.RunUpClick();
  EXPECT_EQ(ControlOf(Describe(Form, TLoadChoice{}), "run-up").Value, 1);
}

TEST(Changes, NameExactlyWhatChanged) {
  TForm1 Form;
  const TDescription Start = Describe(Form, TLoadChoice{});
  EXPECT_THAT(Changes(Start, Start), IsEmpty());
  // The control the user worked is named though it did not change (a failed handler), once.
  EXPECT_THAT(Changes(Start, Start, "voltage"), ElementsAre("voltage"));
  // A shell that has shown nothing is told everything.
  const std::vector<std::string> All = Changes(TDescription{}, Start);
  EXPECT_EQ(All.size(), Start.Controls.size() + 10);

  // A slip change: the views' words, the slider, the readouts and the power flow; not the
  // settings, the time controls, the load or the legends.
  Form.TrackBar1->Scrolled(-20);
  const TDescription Moved = Describe(Form, TLoadChoice{});
  EXPECT_THAT(Changes(Start, Moved, "slip"),
              ElementsAre("section", "phasor", "chart", "slip", "readouts", "readout-texts",
                          "spoken-readouts", "power-texts"));

  // A load put on: its controls, the chart's words, its status and the legend.
  Form.LoadChange(TLoad{50, TLoadKind::Constant});
  EXPECT_THAT(Changes(Moved, Describe(Form, TLoadChoice{})),
              ElementsAre("chart", "load-on", "go-to-load-point", "load-status", "legend"));
}

// The description as text carries each named field under its name, so a shell finds a control
// by its id and a field by its name, whatever the order; it is valid JSON whatever the texts hold.
TEST(DescriptionJson, NamedFieldsOnly) {
  TForm1 Form;
  TDescription D = Describe(Form, TLoadChoice{});
  D.LoadStatus = "a \"quoted\"\nline\\";
  const auto Json = nlohmann::json::parse(
      DescriptionJson(D, {"time", "speed", "slip", "legend", "load-status", "no-such-name"}));
  EXPECT_EQ(Json.size(), 4u);  // controls, time, legend, load-status
  EXPECT_EQ(Json["controls"].size(), 2u);
  const auto& Slip = Json["controls"]["slip"];
  EXPECT_EQ(Slip["min"], -200);
  EXPECT_EQ(Slip["pageStep"], 2);
  EXPECT_EQ(Slip["enabled"], true);
  EXPECT_EQ(Slip["spoken"], "slip 0.00, synchronous, 3000 rpm");
  EXPECT_EQ(Json["controls"]["speed"]["items"][2]["spoken"], "quarter speed");
  EXPECT_EQ(Json["time"], D.Time);
  EXPECT_EQ(Json["load-status"], D.LoadStatus);
  ASSERT_EQ(Json["legend"].size(), 4u);
  EXPECT_EQ(Json["legend"][0]["text"], D.Legend[0].Text);
  EXPECT_EQ(Json["legend"][0]["color"].get<std::string>().size(), 7u);

  // Everything, as a shell that has shown nothing is told.
  const auto All = nlohmann::json::parse(DescriptionJson(D, Changes(TDescription{}, D)));
  EXPECT_EQ(All["controls"].size(), D.Controls.size());
  EXPECT_EQ(All["key-list"].size(), D.Keys.size());
  EXPECT_EQ(All["controls"]["keys"]["caption"], "Keys");
  EXPECT_EQ(All["power-texts"].size(), 6u);
  EXPECT_EQ(All["power-legend"].size(), 4u);
  // With stator resistance the power's readouts and legend add the stator's loss.
  Form.SettingBars[2]->Scrolled(200);
  const TDescription WithStator = Describe(Form, TLoadChoice{});
  EXPECT_EQ(WithStator.Power[5].rfind("P<sub>Cu1</sub> = ", 0), 0u) << WithStator.Power[5];
  ASSERT_EQ(WithStator.PowerLegend.size(), 5u);
  EXPECT_EQ(WithStator.PowerLegend[4].Text, "stator loss: heat");
  EXPECT_EQ(WithStator.Control("stator-resistance")->ValueText, "R<sub>1</sub> = 0.080 (200 %)");
}

// The circle diagram's box: ticked, its five readings beside the exact values, three legend
// entries and the views' words say so; with stator resistance the chart's words name both
// breakdowns. Unticked, all of it goes.
TEST(Description, TheCircleDiagramsReadingsAndWords) {
  TForm1 Form;
  TLoadChoice Choice;
  Operate(Form, Choice, "stator-resistance", 200);
  Operate(Form, Choice, "slip", -20);
  const TDescription Before = Describe(Form, Choice);
  EXPECT_THAT(Before.CircleReadings, IsEmpty());
  EXPECT_THAT(ControlOf(Before, "chart").Spoken,
              HasSubstr("the diamonds mark the motor's breakdown torque, 0.67, and the larger "
                        "generator's, \u22121.44"));
  Operate(Form, Choice, "circle-diagram", 1);
  const TDescription Shown = Describe(Form, Choice);
  EXPECT_EQ(ControlOf(Shown, "circle-diagram").Value, 1);
  EXPECT_THAT(Shown.CircleReadings,
              ElementsAre("P<sub>1</sub> \u2248 9.94 (exact 9.94; 0.0 %)",
                          "P<sub>\u03B4</sub> \u2248 6.92 (exact 6.68; +3.6 %)",
                          "P<sub>mech</sub> \u2248 5.62 (exact 5.34; +5.3 %)",
                          "s \u2248 0.187 (exact 0.200; \u22126.6 %)",
                          "\u03B7 \u2248 0.566 (exact 0.538; +5.3 %)"));
  EXPECT_EQ(Shown.Legend.size(), Before.Legend.size() + 3);
  EXPECT_THAT(ControlOf(Shown, "phasor").Spoken, HasSubstr("circle diagram"));
  EXPECT_THAT(Changes(Before, Shown),
              ElementsAre("phasor", "circle-diagram", "legend", "circle-readings"));
  Operate(Form, Choice, "circle-diagram", 0);
  EXPECT_EQ(Describe(Form, Choice), Before);
}

// Pin keeps the machine up to three times, each named in the legend; then Pin is disabled, and
// Clear pins, enabled while there are pins, takes them all away.
TEST(Description, PinsAndTheirLegend) {
  TForm1 Form;
  TLoadChoice Choice;
  const TDescription Before = Describe(Form, Choice);
  Operate(Form, Choice, "rotor-resistance", 200);
  Operate(Form, Choice, "voltage", 58);
  const TDescription Set = Describe(Form, Choice);
  Operate(Form, Choice, "pin", 0);
  const TDescription Pinned = Describe(Form, Choice);
  EXPECT_TRUE(ControlOf(Pinned, "clear-pins").Enabled);
  ASSERT_EQ(Pinned.Legend.size(), Set.Legend.size() + 1);
  EXPECT_EQ(Pinned.Legend.back().Color, TForm1::kPinColor);
  EXPECT_THAT(Pinned.Legend.back().Text, HasSubstr("200 %"));
  EXPECT_THAT(Pinned.Legend.back().Text, HasSubstr("58 %"));
  EXPECT_THAT(Changes(Set, Pinned), ElementsAre("phasor", "chart", "clear-pins", "legend"));
  EXPECT_THAT(ControlOf(Pinned, "chart").Spoken,
              HasSubstr("torque curves and operating points of the machines pinned for "
                        "comparison (1)"));
  for (int I = 0; I < 3; ++I) Operate(Form, Choice, "pin", 0);
  const TDescription Full = Describe(Form, Choice);
  EXPECT_EQ(Form.State().FPins.size(), 3u);
  EXPECT_EQ(Full.Legend.size(), Set.Legend.size() + 3);
  EXPECT_FALSE(ControlOf(Full, "pin").Enabled);
  Operate(Form, Choice, "clear-pins", 0);
  Operate(Form, Choice, "rated-machine", 0);
  EXPECT_EQ(Describe(Form, Choice), Before);
}

}  // namespace
}  // namespace ferrodyn
