// ferrodyn-export as a user runs it: the built program in a subprocess, its output checked
// against a window driven here in the test, and every kind of bad input refused with exit
// status 2, one line on stderr and nothing written.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "state/arguments.h"
#include "tests/tools/files.h"
#include "tests/tools/gifreading.h"
#include "tests/tools/pngreading.h"
#include "tests/tools/subprocess.h"
#include "tools/export/icon.h"
#include "window/facts.h"
#include "window/ferrodyna.h"
#include "window/powerflow.h"
#include "words/scenarios.h"

namespace ferrodyn {
namespace {

using json = nlohmann::json;
using TArgs = std::vector<std::string>;
using TNames = std::vector<std::string>;

// Runs the built exporter to its end and hands back its status, output and error text. The tests
// that wait for a result go through here; the interrupted export starts the program as a
// TChildProcess instead, because it has to send a signal while the program still runs.
TRun RunExport(const TArgs& Args) {
  return RunProgram(FERRODYN_EXPORT_PROGRAM, Args);
}

// Takes A by value, so the left operand can be extended and returned while the caller's lists stay
// as they were. Order matters: the command has to come first, since the exporter refuses an option
// given before it. {"state"} + {"--position", "-20"} gives three arguments in that order.
TArgs operator+(TArgs A, const TArgs& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// An empty Position means start-up, which is not the same as position 0: it becomes the word
// "startup", while 0 becomes "0". The option and its value are two separate arguments.
TArgs PositionArgs(std::optional<int> Position) {
  return {"--position", Position ? std::to_string(*Position) : "startup"};
}

// Text for traces, with the same word for an empty Position as on the command line, so a failure
// can be repeated by hand.
std::string Name(std::optional<int> Position) {
  return Position ? std::to_string(*Position) : "startup";
}

// A window the exporter is asked for: a slider position (or start-up) and the machine's settings.
struct TSetUp {
  // Empty for a window as it starts, with the slider never moved. The state differs between that
  // and position 0: "position" is then a word and the rotor's phasor tip is null.
  std::optional<int> Position;
  // In percent of rated; the exporter accepts 25 to 1000. SetUpArgs leaves the option out at 100,
  // so this default has to stay equal to the exporter's own.
  int RotorResistance = 100;
  // In percent, 10 to 100, and likewise not passed on at 100.
  int Voltage = 100;
  // No load at all when empty, for which the state gives a null "load". A load of zero torque
  // would be a different thing. Torque is in percent of the rated breakdown torque, -120 to 120,
  // negative for a driving load.
  std::optional<TLoad> Load = std::nullopt;
};

// Turns a set-up into the options that ask the exporter for the same window as WindowAt builds
// here. Settings at their defaults are left out, so those runs also check what the exporter
// assumes by itself. {-20, 200, 58} becomes --position -20 --rotor-resistance 200 --voltage=58.
TArgs SetUpArgs(const TSetUp& S) {
  TArgs Args = PositionArgs(S.Position);
  // Option and value as two arguments here, joined by "=" for the voltage below, so both spellings
  // are exercised by the same table.
  if (S.RotorResistance != 100)
    Args = Args + TArgs{"--rotor-resistance", std::to_string(S.RotorResistance)};
  if (S.Voltage != 100) Args = Args + TArgs{"--voltage=" + std::to_string(S.Voltage)};
  if (S.Load) {
    Args = Args + TArgs{"--load", std::to_string(S.Load->Torque)};
    // A constant load is not named, so the runs with one also check that constant is the kind
    // assumed when --load stands alone.
    if (S.Load->Kind == TLoadKind::Fan) Args = Args + TArgs{"--load-kind=fan"};
  }
  return Args;
}

// The settings are named even at their defaults, unlike in SetUpArgs: {-20, 200, 58} reads "-20 at
// R 200 %, V 58 %". The load is added only when there is one.
std::string Name(const TSetUp& S) {
  std::string Text = Name(S.Position) + " at R " + std::to_string(S.RotorResistance) + " %, V " +
                     std::to_string(S.Voltage) + " %";
  if (S.Load)
    Text += ", load " + std::to_string(S.Load->Torque) + " % " + LoadKindName(S.Load->Kind);
  return Text;
}

// The positions, and a few settings, the state and the pictures are checked at.
const std::vector<TSetUp> kSetUps = {
    {{}},
    {-200},
    {-20},
    {0},
    {-137},
    {100},
    {{}, 300, 50},
    {-20, 200, 58},
    {-100, 500},
    {60, 25, 10},
    {-200, 1000, 100},
    // Loads: a motor's, a fan's at a lowered voltage, a driving one, and one above breakdown.
    {-5, 100, 100, TLoad{50, TLoadKind::Constant}},
    {{}, 200, 58, TLoad{80, TLoadKind::Fan}},
    {50, 100, 100, TLoad{-60, TLoadKind::Constant}},
    {-100, 300, 100, TLoad{120, TLoadKind::Fan}},
    {-20, 100, 100, TLoad{110, TLoadKind::Constant}},
};

// The window as the user leaves it: start-up, then the slider moved to Position.
std::unique_ptr<TForm1> WindowAt(std::optional<int> Position) {
  // With no Position the form is returned just as its constructor left it; no handler is called,
  // which is what start-up means here.
  auto Form = std::make_unique<TForm1>();
  if (Position) {
    // The handler takes no argument, so the slider must hold the new position before it is called.
    // The overload below goes through Scrolled instead, which does both as for a user's move.
    Form->TrackBar1->SetPosition(*Position);
    Form->TrackBar1Change();
  }
  return Form;
}

// The same after the user set the settings: each control moved, then the slider.
std::unique_ptr<TForm1> WindowAt(const TSetUp& S) {
  auto Form = std::make_unique<TForm1>();
  // The bars are known by index alone: 0 is the rotor resistance, 1 the voltage and, in a later
  // test, 2 the stator resistance. A change of their order in the form would make these windows
  // differ from the exporter's options.
  Form->SettingBars[0]->Scrolled(S.RotorResistance);
  Form->SettingBars[1]->Scrolled(S.Voltage);
  // Called only for a set-up with a load, so the others keep the form's own initial state.
  if (S.Load) Form->LoadChange(S.Load);
  // Last, so the slider's handler runs with the settings and the load already in place. An empty
  // Position leaves the slider alone and the window stays at start-up with the new settings.
  if (S.Position) Form->TrackBar1->Scrolled(*S.Position);
  return Form;
}

// Every file below Folder with its content, hidden ones included.
std::map<std::string, std::string> Contents(const std::string& Folder) {
  // A map sorted by path, so two snapshots compare equal with == whatever order the folder was
  // listed in. Comparing one taken before a run with one taken after shows a file added, removed
  // or changed.
  std::map<std::string, std::string> Files;
  for (const std::filesystem::directory_entry& Entry :
       std::filesystem::recursive_directory_iterator(Folder)) {
    const std::string Path = Entry.path().string();
    // Folders get a fixed marker in place of content, so an empty folder that appears or vanishes
    // also changes the snapshot, and ReadFile is not asked to read a folder.
    Files[Path] = Entry.is_directory() ? std::string("<folder>") : ReadFile(Path);
  }
  return Files;
}

// The member Key of Object; a value that is neither null nor anything else when missing.
const json& Member(const json& Object, const char* Key) {
  // Static because a reference to it is returned and must outlive the call. A discarded value is
  // not null, not a number and not an array, so a check for null fails on an absent key instead of
  // passing.
  static const json Missing(json::value_t::discarded);
  // Lets calls nest: if "phasor" is absent, Member(Member(S, "phasor"), "stator_tip") gives
  // Missing again. The other result is a reference into Object, so Object has to live as long as
  // the result is used.
  if (!Object.is_object()) return Missing;
  const auto Found = Object.find(Key);
  return Found == Object.end() ? Missing : *Found;
}

// The json type keeps an object's keys in a sorted map, so they come out in alphabetical order,
// not in the order the exporter wrote them. The lists they are compared with must therefore be
// alphabetical too. A value that is no object gives an empty list.
TNames Keys(const json& Object) {
  TNames Names;
  if (Object.is_object())
    for (const auto& Item : Object.items()) Names.push_back(Item.key());
  return Names;
}

// Default should be a value the check cannot expect, so that an absent number shows. The start-up
// test passes -1 where the slip must be 0.
double DoubleOr(const json& Value, double Default) {
  return Value.is_number() ? Value.get<double>() : Default;
}

// An integer-valued number within int's range, else Default.
int IntOr(const json& Value, int Default) {
  // Strings, null and absent members all end up as Default; the position check uses 9999, which
  // lies outside the slider's -200 to 100.
  if (!Value.is_number()) return Default;
  const double V = Value.get<double>();
  // The trip through long long drops a fraction, so 1.5 comes back as 1, differs and gives
  // Default, while -20.0 comes back unchanged and gives -20.
  return V == static_cast<double>(static_cast<long long>(V)) && V >= INT_MIN && V <= INT_MAX
             ? static_cast<int>(V)
             : Default;
}

// --- state ---

// Numbers is a JSON array holding exactly Expected, compared in extended precision.
void ExpectNumbers(const json& Numbers, const std::vector<long double>& Expected,
                   const char* What) {
  // These assertions leave this function, not the test that called it, so the caller goes on to
  // its next comparison after a failure here. What names the quantity in the message.
  ASSERT_TRUE(Numbers.is_array()) << What;
  // The length has to match before the loop, which indexes Numbers by Expected's size; it also
  // catches numbers too many.
  ASSERT_EQ(Numbers.size(), Expected.size()) << What;
  // The parsed double is widened and compared without tolerance. It passes only if the JSON text
  // carries enough digits to give back the window's value and that value fits a double, so
  // rounding in the exporter's output would show here.
  for (std::size_t I = 0; I < Expected.size(); ++I)
    EXPECT_EQ(static_cast<long double>(DoubleOr(Numbers[I], 0)), Expected[I])
        << What << "[" << I << "]";
}

// The comparison goes by place, so this order is the order the exporter writes the six
// coefficients in. It serves for the sheets and for the field's sine and cosine terms alike.
std::vector<long double> Coefficients(const TRadialCoefficients& C) {
  return {C.D2, C.D3, C.D4, C.C1, C.C2, C.C3};
}

// Values is an array of fixed size of which the first Count entries belong to the line; the rest
// is left out. Count must lie between 0 and kFieldLinePoints. Widening a float to long double
// changes nothing, so the comparison stays exact.
std::vector<long double> Points(const std::array<float, kFieldLinePoints>& Values, int Count) {
  return {Values.begin(), Values.begin() + Count};
}

// For each set-up the exporter runs once and a window is driven here to the same settings; then
// the JSON is compared with the window's own fields, number by number and without tolerance. A
// failed ASSERT in the loop ends the whole test, so later set-ups are then not tried.
TEST(ExportState, ReadsBackToTheWindowsFieldsExactly) {
  for (const TSetUp& SetUp : kSetUps) {
    SCOPED_TRACE(Name(SetUp));
    const std::optional<int> Position = SetUp.Position;
    const TRun Run = RunExport(TArgs{"state"} + SetUpArgs(SetUp));
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    // With exceptions off a syntax error gives a discarded value, so the next line can fail with
    // the exporter's output in its message.
    const json State = json::parse(Run.Out, nullptr, /*allow_exceptions=*/false);
    ASSERT_FALSE(State.is_discarded()) << "not JSON: " << Run.Out;
    // The exact set of keys: "load" is there even without a load, as null, while "breakdown" and
    // "circle_diagram" must not appear, since neither stator resistance nor the circle diagram was
    // asked for.
    EXPECT_EQ(Keys(State), (TNames{"chart_dot", "field", "lines", "load", "parameters", "phasor",
                                   "position", "power", "readouts", "rotor_current", "rotor_vector",
                                   "sheets", "slip", "stator_current", "stator_vector"}));
    // Equality of the whole object, so a "stator_resistance" listed at its default of 0 would
    // fail.
    EXPECT_EQ(Member(State, "parameters"),
              json({{"rotor_resistance", SetUp.RotorResistance}, {"voltage", SetUp.Voltage}}));

    const std::unique_ptr<TForm1> Form = WindowAt(SetUp);
    // Start-up is written as a word and not as a number, hence the two branches.
    if (Position)
      EXPECT_EQ(IntOr(Member(State, "position"), 9999), *Position);
    else
      EXPECT_EQ(Member(State, "position"), json("startup"));
    // A single number is wrapped in an array so it can go through the same exact comparison as the
    // lists.
    ExpectNumbers(json::array({Member(State, "slip")}), {Form->State().FSlip}, "slip");
    ExpectNumbers(
        Member(State, "stator_current"),
        {Form->State().FStatorCurrent.Re.Value(), Form->State().FStatorCurrent.Im.Value()},
        "stator");
    ExpectNumbers(Member(State, "rotor_current"),
                  {Form->State().FRotorCurrent.Re.Value(), Form->State().FRotorCurrent.Im.Value()},
                  "rotor");
    ExpectNumbers(Member(State, "stator_vector"),
                  {Form->State().FStatorVector.X, Form->State().FStatorVector.Y}, "sv");
    ExpectNumbers(Member(State, "rotor_vector"),
                  {Form->State().FRotorVector.X, Form->State().FRotorVector.Y}, "rv");
    const json& Sheets = Member(State, "sheets");
    ExpectNumbers(Member(Sheets, "rotor"), Coefficients(Form->State().FSheets.Rotor),
                  "sheets.rotor");
    ExpectNumbers(Member(Sheets, "stator"), Coefficients(Form->State().FSheets.Stator),
                  "sheets.stator");
    const json& Field = Member(State, "field");
    ExpectNumbers(Member(Field, "sin"), Coefficients(Form->State().FField.SinTerms), "field.sin");
    ExpectNumbers(Member(Field, "cos"), Coefficients(Form->State().FField.CosTerms), "field.cos");
    ExpectNumbers(Member(Field, "radii"),
                  {Form->State().FField.R1, Form->State().FField.R2, Form->State().FField.R3},
                  "radii");

    const json& Lines = Member(State, "lines");
    ASSERT_TRUE(Lines.is_array());
    // The number of lines must agree before the loop uses the window's count to index the JSON
    // array.
    ASSERT_EQ(static_cast<int>(Lines.size()), Form->State().FLines.Count);
    // Without this an empty list on both sides would pass with no line compared.
    ASSERT_GT(Lines.size(), 0u);
    for (int L = 0; L < Form->State().FLines.Count; ++L) {
      const TFieldLine& Line = Form->State().FLines.Lines[static_cast<std::size_t>(L)];
      const json& Json = Lines[static_cast<std::size_t>(L)];
      EXPECT_EQ(Keys(Json), (TNames{"angle1", "angle2", "radius"}));
      // Each of the three lists must have exactly Line.Count entries, since ExpectNumbers compares
      // lengths first.
      ExpectNumbers(Member(Json, "radius"), Points(Line.Radius, Line.Count), "radius");
      ExpectNumbers(Member(Json, "angle1"), Points(Line.Angle1, Line.Count), "angle1");
      ExpectNumbers(Member(Json, "angle2"), Points(Line.Angle2, Line.Count), "angle2");
    }

    const json& Phasor = Member(State, "phasor");
    const TArrowTip Stator = Form->PhasorTipOf(Form->State().FStatorCurrent);
    ExpectNumbers(Member(Phasor, "stator_tip"), {Stator.X, Stator.Y}, "stator_tip");
    // The test is whether the slider was set, not whether rotor current flows: position 0 has a
    // rotor tip, start-up has null.
    if (Position) {
      const TArrowTip Rotor = Form->PhasorTipOf(Form->State().FRotorCurrent);
      ExpectNumbers(Member(Phasor, "rotor_tip"), {Rotor.X, Rotor.Y}, "rotor_tip");
    } else {
      EXPECT_TRUE(Member(Phasor, "rotor_tip").is_null());
    }
    // The dot is in whole pixels. The casts below are needed because an int that is not a constant
    // may not be narrowed to a floating type inside braces.
    const TPoint Dot = Form->ChartDot();
    ExpectNumbers(Member(State, "chart_dot"),
                  {static_cast<long double>(Dot.X), static_cast<long double>(Dot.Y)}, "chart_dot");

    // The readouts the window shows, unrounded.
    const json& Readouts = Member(State, "readouts");
    EXPECT_EQ(Keys(Readouts), (TNames{"mode", "power_factor", "rotor_current", "rpm", "speed",
                                      "stator_current", "torque"}));
    // ReadoutsOf gives the numbers before any rounding for display, so they can be compared
    // exactly with the JSON.
    const TReadouts R = ReadoutsOf(*Form);
    EXPECT_EQ(Member(Readouts, "mode"), ModeName(R.Mode));
    // Gathered into one array for one comparison; the index in a failure message follows this
    // order, so "readouts[2]" is the torque.
    ExpectNumbers(
        json::array({Member(Readouts, "speed"), Member(Readouts, "rpm"), Member(Readouts, "torque"),
                     Member(Readouts, "stator_current"), Member(Readouts, "rotor_current"),
                     Member(Readouts, "power_factor")}),
        {R.Speed, R.Rpm, R.Torque, R.StatorCurrent, R.RotorCurrent, R.PowerFactor}, "readouts");

    // Where the power goes, unrounded, and the load with its crossings bit for bit.
    const json& Power = Member(State, "power");
    // No "stator_loss" here: it belongs to states with stator resistance, which a later test
    // checks.
    EXPECT_EQ(Keys(Power), (TNames{"airgap", "efficiency", "input", "mechanical", "rotor_loss"}));
    const TPowerFlow Flow = PowerFlowOf(*Form);
    ExpectNumbers(json::array({Member(Power, "input"), Member(Power, "airgap"),
                               Member(Power, "rotor_loss"), Member(Power, "mechanical")}),
                  {Flow.Input, Flow.AirGap, Flow.RotorLoss, Flow.Mechanical}, "power");
    // The window may have no efficiency to give, and the state must then say null rather than 0 or
    // leave the key out.
    if (Flow.Efficiency)
      ExpectNumbers(json::array({Member(Power, "efficiency")}), {*Flow.Efficiency}, "efficiency");
    else
      EXPECT_TRUE(Member(Power, "efficiency").is_null());
    const json& Load = Member(State, "load");
    // Leaves the loop's round early for set-ups without a load, so the load's checks have to stay
    // last; a check added below them would not run for those set-ups.
    if (!SetUp.Load) {
      EXPECT_TRUE(Load.is_null());
      continue;
    }
    EXPECT_EQ(Member(Load, "torque"), json(SetUp.Load->Torque));
    EXPECT_EQ(Member(Load, "kind"), json(LoadKindName(SetUp.Load->Kind)));
    // Copies a slip list into the type ExpectNumbers takes. The order is kept and compared, and an
    // empty list must be an empty array in the JSON.
    const auto Slips = [](const TSlipList& List) {
      return std::vector<long double>(List.begin(), List.end());
    };
    ExpectNumbers(Member(Load, "stable_slips"), Slips(Form->State().FCrossings.Stable), "stable");
    ExpectNumbers(Member(Load, "unstable_slips"), Slips(Form->State().FCrossings.Unstable),
                  "unstable");
  }
}

// --circle-diagram adds the construction to a state without stator resistance: its lines and
// readings, the window's bit for bit, the readings the power balance to 1e-9; the pictures
// differ from those without it in the phasor diagram and the window alone.
TEST(ExportState, TheCircleDiagramsLinesAndReadings) {
  // The expected values come from a window set to the same 58 % and -37 below. The two have to be
  // changed together.
  const TRun Run = RunExport({"state", "--position", "-37", "--voltage", "58", "--circle-diagram"});
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  const json State = json::parse(Run.Out, nullptr, /*allow_exceptions=*/false);
  // The circle diagram is a way of showing the state, so it must not turn up among the machine's
  // parameters.
  EXPECT_EQ(Member(State, "parameters"), json({{"rotor_resistance", 100}, {"voltage", 58}}));
  auto Form = std::make_unique<TForm1>();
  Form->SettingBars[1]->Scrolled(58);
  Form->TrackBar1->Scrolled(-37);
  const TCircleDiagram D = Form->CircleDiagram();
  const json& Circle = Member(State, "circle_diagram");
  // A line is written as two points, [[re, im], [re, im]]; this lays them out as four numbers in
  // the order From then To, matching the lists below.
  const auto Flat = [](const json& Line) {
    return json::array({Line[0][0], Line[0][1], Line[1][0], Line[1][1]});
  };
  ExpectNumbers(Flat(Member(Circle, "power_line")),
                {D.PowerLine.From.Re, D.PowerLine.From.Im, D.PowerLine.To.Re, D.PowerLine.To.Im},
                "power line");
  ExpectNumbers(
      Flat(Member(Circle, "torque_line")),
      {D.TorqueLine.From.Re, D.TorqueLine.From.Im, D.TorqueLine.To.Re, D.TorqueLine.To.Im},
      "torque line");
  const json& Readings = Member(Circle, "readings");
  const json& Power = Member(State, "power");
  // Readings taken from the diagram's geometry and the power balance reach the same quantities by
  // different arithmetic, so they agree to a tolerance. Against the window's own diagram, further
  // down, the match must be exact.
  for (const char* Key : {"input", "airgap", "mechanical", "efficiency"})
    EXPECT_NEAR(Member(Readings, Key).get<double>(), Member(Power, Key).get<double>(), 1e-9) << Key;
  EXPECT_NEAR(Member(Readings, "slip").get<double>(), Member(State, "slip").get<double>(), 1e-9);
  // Slip and efficiency are optional in the readings and are dereferenced without a test, so the
  // operating point used here must be one that has both.
  ExpectNumbers(json::array({Member(Readings, "input"), Member(Readings, "airgap"),
                             Member(Readings, "mechanical"), Member(Readings, "slip"),
                             Member(Readings, "efficiency")}),
                {D.Readings.Input, D.Readings.AirGap, D.Readings.Mechanical, *D.Readings.Slip,
                 *D.Readings.Efficiency},
                "readings");

  const TTempFolder Plain;
  const TTempFolder Circled;
  // The pairs hold pointers, since the elements of a braced list are copies and the folders
  // themselves must not be copied.
  for (const auto& [Dir, Extra] : {std::pair{&Plain, false}, std::pair{&Circled, true}}) {
    std::vector<std::string> Args = {"png", "--position", "-37", "--out", Dir->Path()};
    if (Extra) Args.emplace_back("--circle-diagram");
    ASSERT_EQ(RunExport(Args).Status, 0);
  }
  for (const char* Name : {"section.png", "phasor.png", "chart.png", "power.png", "window.png"}) {
    // Compares the bytes of the files, not decoded pixels, so it also relies on the exporter
    // writing the same picture the same way in both runs.
    const bool Differs = ReadFile(Plain.FilePath(Name)) != ReadFile(Circled.FilePath(Name));
    // The window picture differs because it contains the phasor diagram. The test works in both
    // directions: these two must change, the other three must not.
    EXPECT_EQ(Differs,
              std::string_view(Name) == "phasor.png" || std::string_view(Name) == "window.png")
        << Name;
  }
}

// With stator resistance the state adds its setting, the stator's loss and the two breakdowns,
// each what the window holds, bit for bit; at 0 none of them is there (the test above).
TEST(ExportState, WithStatorResistanceAddsItsSettingLossAndBreakdowns) {
  // 5 and 200 are the smallest and the largest setting above 0 that the exporter accepts. The
  // positions lie on either side of 0, so both signs of slip are covered.
  for (const auto& [Stator, Position] : {std::pair{200, -20}, std::pair{5, 30}}) {
    SCOPED_TRACE(Stator);
    const TRun Run = RunExport({"state", "--position", std::to_string(Position), "--load", "40",
                                "--stator-resistance", std::to_string(Stator)});
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const json State = json::parse(Run.Out, nullptr, /*allow_exceptions=*/false);
    // With stator resistance "circle_diagram" is among the keys although --circle-diagram was not
    // given, next to the new "breakdown".
    EXPECT_EQ(Keys(State),
              (TNames{"breakdown", "chart_dot", "circle_diagram", "field", "lines", "load",
                      "parameters", "phasor", "position", "power", "readouts", "rotor_current",
                      "rotor_vector", "sheets", "slip", "stator_current", "stator_vector"}));
    EXPECT_EQ(Member(State, "parameters"),
              json({{"rotor_resistance", 100}, {"voltage", 100}, {"stator_resistance", Stator}}));
    // The same order as in WindowAt: settings, then load, then slider. The rotor resistance and
    // the voltage stay at the form's initial 100.
    auto Form = std::make_unique<TForm1>();
    Form->SettingBars[2]->Scrolled(Stator);
    Form->LoadChange(TLoad{40, TLoadKind::Constant});
    Form->TrackBar1->Scrolled(Position);
    const TPowerFlow Flow = PowerFlowOf(*Form);
    const json& Power = Member(State, "power");
    // The efficiency is dereferenced without a test, so a pair added to this table must be a state
    // that has one.
    ExpectNumbers(json::array({Member(Power, "input"), Member(Power, "stator_loss"),
                               Member(Power, "airgap"), Member(Power, "rotor_loss"),
                               Member(Power, "mechanical"), Member(Power, "efficiency")}),
                  {Flow.Input, Flow.StatorLoss, Flow.AirGap, Flow.RotorLoss, Flow.Mechanical,
                   *Flow.Efficiency},
                  "power");
    // Computed from the window's torque curve, so the comparison covers both ends: the motor's
    // breakdown and the generator's, each a slip and a torque.
    const TBreakdown B = BreakdownOf(Form->TorqueCurve());
    const json& Breakdown = Member(State, "breakdown");
    ExpectNumbers(json::array({Member(Member(Breakdown, "motor"), "slip"),
                               Member(Member(Breakdown, "motor"), "torque"),
                               Member(Member(Breakdown, "generator"), "slip"),
                               Member(Member(Breakdown, "generator"), "torque")}),
                  {B.Motor.Slip, B.Motor.Torque, B.Generator.Slip, B.Generator.Torque},
                  "breakdown");
    // Bounds that hold apart from the exact comparison above, so that two equal but meaningless
    // values could not pass.
    EXPECT_GT(B.Motor.Torque, 0.6);
    // Stator resistance makes the two breakdowns unequal: the generator's torque is negative and
    // must be larger in size than the motor's.
    EXPECT_LT(B.Generator.Torque, -B.Motor.Torque);
    // The expected list has one element, so this load must have exactly one stable crossing in
    // both states tested.
    ExpectNumbers(Member(Member(State, "load"), "stable_slips"),
                  {Form->State().FCrossings.Stable[0]}, "stable");
    ExpectNumbers(json::array({Member(Member(State, "readouts"), "torque")}),
                  {ReadoutsOf(*Form).Torque}, "torque");
  }
}

// Numbers a reader can check by hand: slip 0.2 gives I1 = 5 - 6j, I2 = -5 + 5j, the dot at
// (140, 2); start-up has slip exactly 0 and I1 = -j.
TEST(ExportState, HandCheckedOperatingPoints) {
  // By hand from the start-up machine: 2 / 2j = -j flows in the magnetizing reactance. At slip
  // 0.2, the breakdown slip, the leakage branch takes 2 / (0.2 + 0.2j) = 5 - 5j. Their sum is I1 =
  // 5 - 6j, and I2 is the branch current with its sign turned, -5 + 5j.
  const TRun At20 = RunExport({"state", "--position", "-20"});
  ASSERT_EQ(At20.Status, 0);
  const json S = json::parse(At20.Out, nullptr, /*allow_exceptions=*/false);
  // The json type compares numbers by value across integers and floating point, so 5 here equals
  // 5.0 in the output.
  EXPECT_EQ(Member(S, "stator_vector"), json::array({5, -6}));
  EXPECT_EQ(Member(S, "rotor_vector"), json::array({-5, 5}));
  EXPECT_EQ(Member(S, "chart_dot"), json::array({140, 2}));
  EXPECT_EQ(Member(Member(S, "phasor"), "stator_tip"), json::array({190, 228}));
  const TRun StartUp = RunExport({"state", "--position", "startup"});
  ASSERT_EQ(StartUp.Status, 0);
  const json T = json::parse(StartUp.Out, nullptr, /*allow_exceptions=*/false);
  // -1 stands in for an absent or non-numeric slip, which could otherwise not be told from the 0
  // that is wanted.
  EXPECT_EQ(DoubleOr(Member(T, "slip"), -1), 0.0);
  EXPECT_EQ(Member(T, "stator_current"), json::array({0, -1}));
  EXPECT_EQ(Member(T, "rotor_current"), json::array({0, 0}));
  // Zero slip and zero torque lie at (150, 50) on the chart. Against this, position -20 moved the
  // dot 10 pixels to the left and, with its torque, 48 pixels up.
  EXPECT_EQ(Member(T, "chart_dot"), json::array({150, 50}));
}

// --- png ---

// The picture in the PNG file at Path; an empty one when it does not decode.
TPixelGrid Loaded(const std::string& Path) {
  return DecodePngFile(Path).Picture;
}

// Each PNG is decoded by the test and compared with the bitmap a window driven here holds, so both
// the drawing and the PNG writing are covered. The window picture is checked in parts: its three
// views, then the ground around them.
TEST(ExportPng, PicturesAreTheWindowsPixelForPixel) {
  for (const TSetUp& SetUp :
       {TSetUp{{}}, TSetUp{-20}, TSetUp{0}, TSetUp{100}, TSetUp{{}, 300, 50}, TSetUp{-100, 500, 58},
        TSetUp{-5, 100, 100, TLoad{50, TLoadKind::Constant}},
        TSetUp{-200, 100, 100, TLoad{-40, TLoadKind::Fan}}}) {
    SCOPED_TRACE(Name(SetUp));
    TTempFolder Dir;
    const TRun Run = RunExport(TArgs{"png", "--out", Dir.Path()} + SetUpArgs(SetUp));
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_TRUE(Run.Out.empty());
    // The exact list of names, so a temporary left behind or a sixth picture would fail as well.
    EXPECT_EQ(Entries(Dir.Path()),
              (TNames{"chart.png", "phasor.png", "power.png", "section.png", "window.png"}));

    const std::unique_ptr<TForm1> Form = WindowAt(SetUp);
    const TPixelGrid Section = GridOf(Form->Image1->Picture());
    const TPixelGrid Phasor = GridOf(Form->Image2->Picture());
    const TPixelGrid Chart = GridOf(Form->Image3->Picture());
    EXPECT_TRUE(SamePixels(Loaded(Dir.FilePath("section.png")), Section));
    EXPECT_TRUE(SamePixels(Loaded(Dir.FilePath("phasor.png")), Phasor));
    EXPECT_TRUE(SamePixels(Loaded(Dir.FilePath("chart.png")), Chart));
    EXPECT_TRUE(
        SamePixels(Loaded(Dir.FilePath("power.png")), GridOf(Form->PowerFlowImage->Picture())));
    // The window: white, with the three views at (24, 0), (352, 0) and (352, 304).
    const TPixelGrid Window = Loaded(Dir.FilePath("window.png"));
    // The size has to be right before the crops and the pixel loop below use fixed coordinates.
    ASSERT_EQ(Window.Width, 620);
    ASSERT_EQ(Window.Height, 406);
    // Crop takes left, top, width and height. The phasor diagram ends at y = 300 and the chart
    // starts at 304, so a strip 4 pixels high lies between them and belongs to the ground.
    EXPECT_TRUE(SamePixels(Crop(Window, 24, 0, 300, 300), Section));
    EXPECT_TRUE(SamePixels(Crop(Window, 352, 0, 250, 300), Phasor));
    EXPECT_TRUE(SamePixels(Crop(Window, 352, 304, 250, 100), Chart));
    // Counted and reported once: one expectation per pixel would be 620 x 406 = 251720 of them.
    int NotWhite = 0;
    for (int Y = 0; Y < 406; ++Y)
      for (int X = 0; X < 620; ++X) {
        // The same three rectangles as in the crops, with the right and lower edges left out: 24 +
        // 300 = 324, 352 + 250 = 602 and 304 + 100 = 404. The power picture is not among them, so
        // it has its own file but no place in this one.
        const bool InView = (X >= 24 && X < 324 && Y < 300) || (X >= 352 && X < 602 && Y < 300) ||
                            (X >= 352 && X < 602 && Y >= 304 && Y < 404);
        NotWhite += !InView && Window.At(X, Y) != clWhite;
      }
    EXPECT_EQ(NotWhite, 0);
  }
}

// For slides: every picture enlarged by nearest neighbour, each pixel a K x K square; a scale
// of 1 writes the very bytes of no scale.
TEST(ExportPng, ScaleEnlargesEveryPictureByWholePixels) {
  TTempFolder Plain, One, Three;
  // Three runs of one state: without a scale, with the scale of 1 spelled out, and with 3 in the
  // "=" form.
  ASSERT_EQ(RunExport({"png", "--position", "-20", "--out", Plain.Path()}).Status, 0);
  ASSERT_EQ(RunExport({"png", "--position", "-20", "--out", One.Path(), "--scale", "1"}).Status, 0);
  const TRun Run = RunExport({"png", "--position", "-20", "--out", Three.Path(), "--scale=3"});
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  for (const char* Name : {"section.png", "phasor.png", "chart.png", "window.png"}) {
    SCOPED_TRACE(Name);
    // Bytes, not pixels: a scale of 1 must not even change how the PNG is encoded.
    EXPECT_EQ(ReadFile(One.FilePath(Name)), ReadFile(Plain.FilePath(Name)));
    const TPixelGrid Small = Loaded(Plain.FilePath(Name));
    const TPixelGrid Large = Loaded(Three.FilePath(Name));
    // Exact multiples, which also keep X / 3 and Y / 3 below within the small picture.
    ASSERT_EQ(Large.Width, 3 * Small.Width);
    ASSERT_EQ(Large.Height, 3 * Small.Height);
    int Differ = 0;
    // Integer division finds the source pixel: columns 0, 1 and 2 of the large picture come from
    // column 0, columns 3 to 5 from column 1.
    for (int Y = 0; Y < Large.Height; ++Y)
      for (int X = 0; X < Large.Width; ++X) Differ += Large.At(X, Y) != Small.At(X / 3, Y / 3);
    EXPECT_EQ(Differ, 0);
  }
}

// --- sharp pictures, SVG and PDF ---

// The mean difference of two pictures of one size, over every channel of every pixel, 0 .. 255;
// 255 for pictures of different sizes.
double MeanDifference(const TPixelGrid& A, const TPixelGrid& B) {
  // The largest possible value, so pictures that cannot be compared fail a limit on the
  // difference. Empty ones count as such too: two files that did not decode would otherwise look
  // alike, and the division below would be by zero.
  if (A.Width != B.Width || A.Height != B.Height || A.Pixels.empty()) return 255;
  double Sum = 0;
  // Shifts 0, 8 and 16 pick the three colour channels; the top byte is ignored. Casting each to
  // int before subtracting keeps the difference signed, so abs works in both directions.
  for (std::size_t I = 0; I < A.Pixels.size(); ++I)
    for (int Shift = 0; Shift < 24; Shift += 8)
      Sum += std::abs(static_cast<int>((A.Pixels[I] >> Shift) & 0xFF) -
                      static_cast<int>((B.Pixels[I] >> Shift) & 0xFF));
  // Three channels per pixel: if a one-pixel picture differs by 48 in one channel, the mean is 48
  // / 3 = 16.
  return Sum / (3.0 * static_cast<double>(A.Pixels.size()));
}

// The tools are expected in /usr/bin whatever the PATH says. A tool that is not installed there
// makes the tests that use it fail, not skip.
TRun RunTool(const std::string& Tool, const TArgs& Args) {
  return RunProgram("/usr/bin/" + Tool, Args);
}

// --- curves ---

// The CSV table as Python's csv module reads it (strict, with Separator): its rows of fields.
std::vector<std::vector<std::string>> ReadCsv(const std::string& Path, char Separator) {
  // newline='' hands the line ends to the csv module untouched, and strict makes it raise an error
  // on malformed quoting instead of accepting it. The rows go back as JSON, so fields with commas
  // or quotes arrive whole.
  const std::string Script =
      "import csv, json, sys\n"
      "with open(sys.argv[1], newline='') as f:\n"
      "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], strict=True))))\n";
  // After -c and the script, the path and the separator are argv[1] and argv[2].
  const TRun Run = RunTool("python3", {"-c", Script, Path, std::string(1, Separator)});
  EXPECT_EQ(Run.Status, 0) << Run.Err;
  // If Python failed there is no JSON and parse throws, which ends the test; the expectation
  // before it has by then reported Python's own message.
  return json::parse(Run.Out).get<std::vector<std::vector<std::string>>>();
}

// Every row is a position's, its numbers the state's at that position bit for bit, under the
// state's names; an efficiency the state gives as null an empty field; in both forms.
TEST(ExportCurves, EveryPositionsNumbersAreTheStates) {
  struct TCase {
    TArgs Settings;
    // The load of Settings once more as a value, because the load's torque is computed here and
    // not read from the state. Both must describe the same load.
    std::optional<TLoad> Load;
  };
  const TCase Cases[] = {
      {{}, std::nullopt},
      {{"--voltage", "58", "--stator-resistance", "100", "--load", "50", "--load-kind", "fan"},
       TLoad{50, TLoadKind::Fan}},
      {{"--rotor-resistance", "500", "--load", "-60"}, TLoad{-60, TLoadKind::Constant}}};
  for (const TCase& Case : Cases) {
    const TArgs& Settings = Case.Settings;
    SCOPED_TRACE(testing::PrintToString(Settings));
    TTempFolder Folder;
    // The same table in both forms: commas between fields with decimal points, or semicolons
    // between fields with decimal commas.
    for (const bool Comma : {false, true}) {
      SCOPED_TRACE(Comma ? "decimal comma" : "decimal point");
      TArgs Args = TArgs{"curves"} + Settings;
      if (Comma) Args.push_back("--decimal-comma");
      const TRun Run = RunExport(Args);
      ASSERT_EQ(Run.Status, 0) << Run.Err;
      // Each CSV line ends in carriage return and line feed, the last one included.
      EXPECT_EQ(Run.Out.substr(Run.Out.size() - 2), "\r\n");
      const std::string File = Folder.FilePath("curves.csv");
      ASSERT_TRUE(WriteFile(File, Run.Out));
      // With decimal commas the comma is part of the numbers, so the fields are separated by
      // semicolons.
      const auto Rows = ReadCsv(File, Comma ? ';' : ',');
      // One row of names and one for each position from -200 to 100, which are 301.
      ASSERT_EQ(Rows.size(), 302u);
      const std::vector<std::string>& Names = Rows[0];
      for (const int Position : {-200, -100, -20, 0, 100}) {
        SCOPED_TRACE(Position);
        // Row 0 holds the names, so position -200 is row 1, 0 is row 201 and 100 is row 301.
        const std::vector<std::string>& Row = Rows[static_cast<std::size_t>(Position + 201)];
        ASSERT_EQ(Row.size(), Names.size());
        // A separate state run with the same settings supplies the expected numbers, so what is
        // checked is that the two commands agree.
        const TRun StateRun =
            RunExport(TArgs{"state", "--position", std::to_string(Position)} + Settings);
        const json State = json::parse(StateRun.Out);
        const json& Readouts = Member(State, "readouts");
        const json& Power = Member(State, "power");
        const json& Parameters = Member(State, "parameters");
        // Maps each column name to the state's value. Real and imaginary parts get names with _re
        // and _im, which keeps them apart from the current readouts, stator_current and
        // rotor_current, added next.
        std::map<std::string, json> Expected = {{"position", Position},
                                                {"slip", State["slip"]},
                                                {"stator_current_re", State["stator_current"][0]},
                                                {"stator_current_im", State["stator_current"][1]},
                                                {"rotor_current_re", State["rotor_current"][0]},
                                                {"rotor_current_im", State["rotor_current"][1]}};
        for (const char* Key :
             {"speed", "rpm", "torque", "stator_current", "rotor_current", "power_factor"})
          Expected[Key] = Readouts[Key];
        // Taking whatever keys the state has makes the expected columns follow the settings: with
        // --stator-resistance the stator's loss and the setting itself must become columns too.
        for (const auto& [Key, Value] : Power.items()) Expected[Key] = Value;
        for (const auto& [Key, Value] : Parameters.items()) Expected[Key] = Value;
        // The state has no load torque at the present slip, so it is computed from the slip as the
        // state printed it. Without a load there must be no such column.
        if (Case.Load)
          Expected["load_torque"] = static_cast<double>(
              LoadTorque(*Case.Load, static_cast<long double>(State["slip"].get<double>())));
        // Equal counts, together with the lookup of each name below, catch a column too many as
        // well as one left out.
        ASSERT_EQ(Names.size(), Expected.size());
        for (std::size_t I = 0; I < Names.size(); ++I) {
          SCOPED_TRACE(Names[I]);
          // Must come before the lookup with [], which would add an absent name to the map as
          // null, and a null is satisfied by an empty field.
          ASSERT_TRUE(Expected.contains(Names[I]));
          const json& Want = Expected[Names[I]];
          std::string Field = Row[I];
          if (Comma) {
            // No field may keep a decimal point in this form. The comma is then turned into a
            // point, which strtod expects in the C locale.
            EXPECT_EQ(Field.find('.'), std::string::npos);
            std::replace(Field.begin(), Field.end(), ',', '.');
          }
          // Checked apart from the numbers, since strtod gives 0 for an empty field and could not
          // tell it from a real 0.
          if (Want.is_null()) {
            EXPECT_EQ(Field, "");
          } else {
            ASSERT_FALSE(Field.empty());
            // Exact equality: both commands must write enough digits to give back the same double.
            EXPECT_EQ(std::strtod(Field.c_str(), nullptr), Want.get<double>());
          }
        }
      }
    }
  }
}

// The scenarios as the shells list them: a row each, its title, then its link's query.
TEST(ExportScenarios, ARowEachWithItsTitleAndLink) {
  const TRun Run = RunExport({"scenarios"});
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  std::vector<std::string> Rows;
  for (std::size_t Start = 0; Start < Run.Out.size();) {
    const std::size_t End = Run.Out.find('\n', Start);
    Rows.push_back(Run.Out.substr(Start, End - Start));
    Start = End + 1;
  }
  // As many rows as scenarios; the loop then pairs them by index, so the order must be the same
  // too.
  ASSERT_EQ(Rows.size(), kScenarios.size());
  for (std::size_t I = 0; I < Rows.size(); ++I) {
    // Two spaces separate the title from what follows, and two more stand before the "?" of the
    // query, so the start and the end of a row can be checked without splitting it.
    EXPECT_TRUE(Rows[I].starts_with(std::string(kScenarios[I].Title) + "  ")) << Rows[I];
    EXPECT_TRUE(Rows[I].ends_with("  ?" + std::string(kScenarios[I].Query))) << Rows[I];
  }
}

// The same five pictures, sharp at a scale that is not whole, and as SVG: each SVG is valid XML
// with a title and, rendered at that scale by another program, looks like the sharp PNG, its
// words (paths of their glyphs) included.
TEST(ExportSharp, SvgRendersLikeTheSharpPictures) {
  // Repeated as the text "2.5" in the arguments of the exporter and of rsvg-convert below; all
  // three must be changed together.
  const double Scale = 2.5;
  for (const TSetUp& SetUp : {TSetUp{-20}, TSetUp{-100, 500, 58, TLoad{50, TLoadKind::Fan}}}) {
    SCOPED_TRACE(Name(SetUp));
    TTempFolder Png, Svg;
    const TRun Sharp = RunExport(TArgs{"png", "--sharp", "--scale", "2.5", "--out", Png.Path()} +
                                 SetUpArgs(SetUp));
    ASSERT_EQ(Sharp.Status, 0) << Sharp.Err;
    const TRun Vector = RunExport(TArgs{"svg", "--out", Svg.Path()} + SetUpArgs(SetUp));
    ASSERT_EQ(Vector.Status, 0) << Vector.Err;
    // Has to come before the loop, which writes its rendered PNG files into this same folder.
    EXPECT_EQ(Entries(Svg.Path()),
              (TNames{"chart.svg", "phasor.svg", "power.svg", "section.svg", "window.svg"}));
    const std::unique_ptr<TForm1> Form = WindowAt(SetUp);
    // The window has no image of its own, so it is listed with a null pointer and its size is
    // taken from the form's client area.
    const std::pair<const char*, const TImage*> Pictures[] = {{"section", Form->Image1.get()},
                                                              {"phasor", Form->Image2.get()},
                                                              {"chart", Form->Image3.get()},
                                                              {"power", Form->PowerFlowImage.get()},
                                                              {"window", nullptr}};
    for (const auto& [Picture, Image] : Pictures) {
      SCOPED_TRACE(Picture);
      const std::string SvgFile = Svg.FilePath(std::string(Picture) + ".svg");
      const TPixelGrid Drawn = Loaded(Png.FilePath(std::string(Picture) + ".png"));
      const int Width = Image ? Image->Width() : TForm1::kClientWidth;
      const int Height = Image ? Image->Height() : TForm1::kClientHeight;
      // Sizes are rounded to the nearest whole pixel: 300 becomes 750, 250 becomes 625, and the
      // window's 620 x 406 becomes 1550 x 1015.
      EXPECT_EQ(Drawn.Width, static_cast<int>(std::lrint(Width * Scale)));
      EXPECT_EQ(Drawn.Height, static_cast<int>(std::lrint(Height * Scale)));
      EXPECT_EQ(ReadFile(SvgFile).find("<image"), std::string::npos) << "paths, not a bitmap";
      EXPECT_NE(ReadFile(SvgFile).find("<title>"), std::string::npos);
      // xmllint parses the file and, with --noout, prints nothing; its status says whether the XML
      // is well formed.
      EXPECT_EQ(RunTool("xmllint", {"--noout", SvgFile}).Status, 0);
      const std::string Rendered = Svg.FilePath(std::string(Picture) + ".png");
      // Renders the SVG at the zoom of the sharp PNG, so that both have the same size in pixels.
      ASSERT_EQ(RunTool("rsvg-convert", {"-z", "2.5", "-o", Rendered, SvgFile}).Status, 0);
      // Two programs smooth edges differently, so a mean of up to 1 step in 255 is allowed. A
      // picture of the wrong size gives 255 and fails here too.
      EXPECT_LT(MeanDifference(Loaded(Rendered), Drawn), 1.0);
    }
  }
}

// The handout: five pages of A4, or of Letter with --paper letter. Its first page says the
// state in words, with its readouts (the slip and the torque as the state gives them) and the
// link that reopens it; in German with --lang de.
TEST(ExportSharp, PdfIsAHandoutOfTheState) {
  // One file name serves all the cases, so each run after the first also replaces an existing
  // handout.
  TTempFolder Dir;
  const std::string File = Dir.FilePath("handout.pdf");
  const TArgs State = {"--position", "-20", "--load", "50"};
  // The torque to look for comes from a state run with the same arguments, so the handout is
  // checked against the exporter's own numbers.
  const json Numbers = json::parse(RunExport(TArgs{"state"} + State).Out);
  char Torque[32];
  // Three decimals, as the handout prints it.
  std::snprintf(Torque, sizeof Torque, "%.3f", Member(Numbers, "readouts")["torque"].get<double>());
  struct TCase {
    TArgs Options;
    std::string Size, Slip, Words;
  };
  // Sizes as pdfinfo prints them, in points: A4 is 595.28 x 841.89 and Letter 612 x 792. Position
  // -20 is slip 0.2, printed with three decimals and, in German, with a comma.
  const TCase Cases[] = {{{}, "595.28 x 841.89", "0.200", "Torque"},
                         {{"--paper", "letter"}, "612 x 792", "0.200", "Torque"},
                         {{"--lang", "de"}, "595.28 x 841.89", "0,200", "Drehmoment"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::PrintToString(Case.Options));
    const TRun Run = RunExport(TArgs{"pdf", "--out", File} + State + Case.Options);
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const TRun Info = RunTool("pdfinfo", {File});
    ASSERT_EQ(Info.Status, 0) << Info.Err;
    // Matches pdfinfo's own column spacing. The line end after the 5 keeps a count such as 50 from
    // matching.
    EXPECT_NE(Info.Out.find("Pages:           5\n"), std::string::npos) << Info.Out;
    EXPECT_NE(Info.Out.find("Page size:       " + Case.Size), std::string::npos) << Info.Out;
    // First and last page are both 1, and "-" sends the text to standard output, so words on later
    // pages cannot satisfy the search.
    const TRun First = RunTool("pdftotext", {"-f", "1", "-l", "1", File, "-"});
    ASSERT_EQ(First.Status, 0) << First.Err;
    std::string Want = Torque;
    // The case's slip tells which decimal mark its language uses, and the torque is changed to
    // match.
    if (Case.Slip.find(',') != std::string::npos) std::replace(Want.begin(), Want.end(), '.', ',');
    // The link is looked for without its server part, and in one piece: a break inside it in the
    // extracted text would fail.
    for (const std::string& Text :
         {"s = " + Case.Slip, Want, Case.Words, std::string("ferrodyn.html?position=-20&load=50")})
      EXPECT_NE(First.Out.find(Text), std::string::npos) << Text << " in\n" << First.Out;
  }
}

// The sharp pictures' words: taken away by --no-labels, in German with --lang de (the phasors'
// names are the same in both); the exact pixels never have them.
TEST(ExportSharp, LabelsInTheLanguageAskedFor) {
  const TArgs State = {"--position", "-20"};
  using TFiles = std::map<std::string, std::string>;
  // Pictures by file name, grouped under the printed form of the options. A lookup has to give the
  // same options in the same order, or [] makes a new, empty group.
  std::map<std::string, TFiles> Runs;
  for (const TArgs& Options : {TArgs{"--sharp"}, TArgs{"--sharp", "--no-labels"},
                               TArgs{"--sharp", "--lang", "de"}, TArgs{}, TArgs{"--no-labels"}}) {
    TTempFolder Out;
    ASSERT_EQ(RunExport(TArgs{"png", "--out", Out.Path()} + State + Options).Status, 0);
    // The reference stays valid while later runs are added, since a map does not move its
    // elements.
    TFiles& Files = Runs[testing::PrintToString(Options)];
    for (const std::string_view Name : PictureFiles(".png"))
      Files[std::string(Name)] = ReadFile(Out.FilePath(std::string(Name)));
  }
  const TFiles& Sharp = Runs[testing::PrintToString(TArgs{"--sharp"})];
  const TFiles& Bare = Runs[testing::PrintToString(TArgs{"--sharp", "--no-labels"})];
  const TFiles& German = Runs[testing::PrintToString(TArgs{"--sharp", "--lang", "de"})];
  for (const std::string& Name : PictureFiles(".png")) {
    // at() throws for a picture that was not stored, so an empty group cannot pass unnoticed.
    EXPECT_NE(Sharp.at(Name), Bare.at(Name)) << Name;
    // An equality of two truths: phasor.png must be the same in both languages, and each of the
    // others must differ.
    EXPECT_EQ(Sharp.at(Name) == German.at(Name), Name == "phasor.png") << Name;
  }
  // Compares all the pictures' bytes at once: without --sharp the option is accepted and changes
  // nothing.
  EXPECT_EQ(Runs[testing::PrintToString(TArgs{})],
            Runs[testing::PrintToString(TArgs{"--no-labels"})]);
}

// --- icon ---

TEST(ExportIcon, TheWindowsDiscOnAClearGround) {
  // Start-up and a moved slider, each at 16 and 201, the smallest and the largest size accepted.
  for (const std::optional<int> Position : {std::optional<int>{}, std::optional<int>{-10}})
    for (const int Size : {16, 201}) {
      SCOPED_TRACE(Name(Position) + ", " + std::to_string(Size));
      TTempFolder Dir;
      const std::string File = Dir.FilePath("ferrodyn.png");
      const TRun Run = RunExport(TArgs{"icon", "--size", std::to_string(Size), "--out", File} +
                                 PositionArgs(Position));
      ASSERT_EQ(Run.Status, 0) << Run.Err;
      EXPECT_TRUE(Run.Out.empty());
      EXPECT_EQ(Entries(Dir.Path()), TNames{"ferrodyn.png"});
      // Decoded with its alpha channel, which the other picture checks do not read; the clear
      // ground around the disc is part of what is compared.
      const std::optional<TRgbaPicture> Icon = DecodeRgbaPngFile(File);
      ASSERT_TRUE(Icon.has_value());
      // The expected icon comes from the exporter's own SectionIcon applied to a window built
      // here, so the test covers the command and the PNG file, not the shape of the disc itself.
      const TRgbaPicture Expected = SectionIcon(*WindowAt(Position), Size);
      EXPECT_EQ(Icon->Width, Size);
      EXPECT_EQ(Icon->Height, Size);
      EXPECT_EQ(Icon->Pixels, Expected.Pixels);
    }
}

// --- animation ---

TEST(ExportAnimation, EverySecondTickAtTwoCentisecondsLooping) {
  // Frames is half of Ticks, rounded up, because ticks 0, 2, 4 and so on are kept: 7 ticks give
  // ticks 0, 2, 4 and 6, and 8 ticks give the same four.
  struct Case {
    std::optional<int> Position;
    int Ticks;
    int Frames;
  };
  for (const Case C : {Case{std::nullopt, 1, 1}, Case{-20, 7, 4}, Case{-20, 8, 4}}) {
    SCOPED_TRACE(Name(C.Position) + " " + std::to_string(C.Ticks));
    TTempFolder Dir;
    const std::string Path = Dir.FilePath("rotation.gif");
    const TRun Run =
        RunExport(TArgs{"animation", "--ticks", std::to_string(C.Ticks), "--out", Path} +
                  PositionArgs(C.Position));
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Entries(Dir.Path()), TNames{"rotation.gif"});
    const TDecodedGif Gif = DecodeGifFile(Path);
    ASSERT_TRUE(Gif.Ok);
    EXPECT_TRUE(Gif.LoopsForever);
    EXPECT_EQ(Gif.Width, 300);
    EXPECT_EQ(Gif.Height, 300);
    ASSERT_EQ(static_cast<int>(Gif.Frames.size()), C.Frames);
    // One delay for each frame, in hundredths of a second, the unit GIF uses.
    EXPECT_EQ(Gif.Delays, std::vector<int>(static_cast<std::size_t>(C.Frames), 2));

    // Frame k is what the view shows after tick 2k of the window's own animation.
    const std::unique_ptr<TForm1> Form = WindowAt(C.Position);
    // Starts the rotation and then stops the timer, so the window advances only when the loop
    // calls the handler.
    Form->StartRotationClick();
    Form->Timer1->SetEnabled(false);
    for (int Tick = 0; Tick < C.Ticks; ++Tick) {
      Form->Timer1Timer();
      // Odd ticks are run as well, since the next even one follows from them, but they have no
      // frame: tick 6 is compared with frame 3.
      if (Tick % 2 == 0) {
        EXPECT_TRUE(SamePixels(
            TPixelGrid{Gif.Width, Gif.Height, Gif.Frames[static_cast<std::size_t>(Tick / 2)]},
            GridOf(Form->Image1->Picture())))
            << "tick " << Tick;
      }
    }
  }
}

// --view rotor and --from-tick: frame k is what the window shows, seen from that view, at tick
// F + 2k, however it got there.
TEST(ExportAnimation, ViewAndFirstTickAreTheWindowsTicks) {
  struct Case {
    int Position;
    const char* View;
    int FromTick;
    int Ticks;
  };
  // The first ticks differ in kind: 0, odd numbers, and ones well into the rotation. A single tick
  // must still give one frame.
  for (const Case C : {Case{-20, "rotor", 0, 5}, Case{-20, "rotor", 133, 3},
                       Case{-20, "stator", 95, 1}, Case{-100, "rotor", 7, 3}}) {
    SCOPED_TRACE(std::string(C.View) + " " + std::to_string(C.FromTick));
    TTempFolder Dir;
    const std::string Path = Dir.FilePath("rotation.gif");
    const TRun Run = RunExport(TArgs{"animation", "--ticks", std::to_string(C.Ticks), "--out", Path,
                                     "--view", C.View, "--from-tick", std::to_string(C.FromTick)} +
                               PositionArgs(C.Position));
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const TDecodedGif Gif = DecodeGifFile(Path);
    ASSERT_TRUE(Gif.Ok);
    // Half the ticks rounded up: 5 give 3 frames, 3 give 2, and 1 gives 1.
    ASSERT_EQ(static_cast<int>(Gif.Frames.size()), (C.Ticks + 1) / 2);
    EXPECT_EQ(Gif.Delays, std::vector<int>(Gif.Frames.size(), 2));
    // The window runs past tick F, is paused and stepped back to it, then steps forward.
    const std::unique_ptr<TForm1> Form = WindowAt(C.Position);
    // Set before the rotation starts, so all the ticks are drawn in that view. The stator's view
    // needs no call.
    if (std::string(C.View) == "rotor") Form->ViewChange(TAnimationView::Rotor);
    Form->StartRotationClick();
    // Runs FromTick + 2 ticks, one more than needed, so that stepping back lands on tick F. For F
    // = 7 that is 9 ticks, and one step back leaves the counter at 8.
    for (int Tick = 0; Tick <= C.FromTick + 1; ++Tick) Form->Timer1->Tick();
    Form->PauseClick();
    Form->StepBackClick();
    for (int K = 0; K < C.Ticks; ++K) {
      // The first frame is what the step back left on show; each later one needs a step forward.
      if (K > 0) Form->StepForwardClick();
      // The counter holds the number of ticks done, one more than the tick shown. Checked first,
      // so a failed comparison of pixels cannot come from standing at the wrong tick.
      ASSERT_EQ(Form->State().FFrameCounter, C.FromTick + K + 1);
      if (K % 2 == 0) {
        EXPECT_TRUE(SamePixels(
            TPixelGrid{Gif.Width, Gif.Height, Gif.Frames[static_cast<std::size_t>(K / 2)]},
            GridOf(Form->Image1->Picture())))
            << "tick " << C.FromTick + K;
      }
    }
  }
}

// Folder holds a hidden file of more than 10000 bytes.
bool HasGrownTemporary(const std::string& Folder) {
  for (const std::filesystem::directory_entry& Entry :
       std::filesystem::directory_iterator(Folder)) {
    std::error_code Gone;  // a file may vanish between listing and sizing
    // The form with an error code does not throw. On failure it returns the largest possible
    // number, so the code has to be tested before the size means anything.
    const std::uintmax_t Size = std::filesystem::file_size(Entry.path(), Gone);
    if (!Gone && Entry.path().filename().string().starts_with('.') && Size > 10000) return true;
  }
  return false;
}

// Killed while it writes, the exporter leaves the old file as it was and no temporary.
TEST(ExportAnimation, InterruptedExportLeavesTheOldFile) {
  TTempFolder Dir;
  const std::string Path = Dir.FilePath("rotation.gif");
  ASSERT_TRUE(WriteFile(Path, "a good file"));
  // The highest tick count accepted, to keep the exporter busy long enough to be stopped in the
  // middle.
  TChildProcess Process(FERRODYN_EXPORT_PROGRAM,
                        {"animation", "--position", "-20", "--ticks", "100000", "--out", Path});
  ASSERT_TRUE(Process.Started());
  // Wait for the temporary to appear and grow: the ticks are running.
  bool Writing = false;
  // Looks up to 6000 times with pauses of 10 ms, so it gives up after about a minute if no
  // temporary grows.
  for (int I = 0; I < 6000 && !Writing; ++I) {
    Writing = HasGrownTemporary(Dir.Path());
    if (!Writing) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(Writing);
  // Sent only once the temporary is known to hold data, so the signal meets a write in progress
  // and not the start or the end of the program.
  Process.SendSignal(SIGTERM);
  const TRun Run = Process.Finish(std::chrono::seconds(60));
  ASSERT_TRUE(Run.Finished);
  // The exporter must be seen to die of the signal; a normal exit, even with an error status,
  // would not do.
  EXPECT_TRUE(Run.Crashed);
  // The whole folder is compared, hidden files included, so a leftover temporary fails just as a
  // changed picture would.
  EXPECT_EQ(Contents(Dir.Path()), (std::map<std::string, std::string>{{Path, "a good file"}}));
}

// --- bad input ---

struct TBadInput {
  // Also the last part of the test's name, so it must be unique in the table and made of letters,
  // digits and underscores, as GoogleTest demands.
  const char* Name;
  TArgs Args;  // {dir} stands for a folder holding a few files
  // A part of the error line, not the whole, with the folder written as {dir} here too.
  const char* Message;
  // For rows that rely on a folder without write permission, which does not stop root.
  bool NeedsUnprivilegedUser = false;
};

// The search goes on behind the inserted text, so a To that contains From does not make it loop.
// From must not be empty, since an empty text is found at each place again and again.
std::string ReplaceAll(std::string Text, const std::string& From, const std::string& To) {
  for (std::size_t At = Text.find(From); At != std::string::npos;
       At = Text.find(From, At + To.size()))
    Text.replace(At, From.size(), To);
  return Text;
}

// GoogleTest finds this by the namespace of its argument, so it has to stay in the same namespace
// as TBadInput.
void PrintTo(const TBadInput& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// Each row of the table becomes a test of its own with a fresh folder, so a refusal that did write
// something cannot affect another row.
class ExportBadInput : public testing::TestWithParam<TBadInput> {};

// Prepares a folder with one example of each obstacle the rows need, records it, runs the exporter
// with {dir} replaced by the folder, and then checks the status, the single error line and that
// the folder is as it was.
TEST_P(ExportBadInput, RefusedWithStatusTwoAndNothingWritten) {
  const TBadInput& Case = GetParam();
  if (Case.NeedsUnprivilegedUser && ::geteuid() == 0)
    GTEST_SKIP() << "root may write to any folder";
  TTempFolder Dir;
  const std::string Folder = Dir.Path();
  namespace fs = std::filesystem;
  // An earlier picture under a name the png command writes: a refused run must not have touched
  // it.
  ASSERT_TRUE(WriteFile(Folder + "/section.png", "a good picture"));
  ASSERT_TRUE(WriteFile(Folder + "/plain", ""));
  ASSERT_TRUE(fs::create_directory(Folder + "/sub"));
  // A folder where a picture should go. It sits under the last name in alphabetical order, so
  // pictures written before the obstacle was noticed would show in the comparison.
  ASSERT_TRUE(fs::create_directories(Folder + "/taken/window.png"));
  ASSERT_TRUE(fs::create_directory(Folder + "/locked"));
  // Read and search permission stay, so Contents can still list the folder; only writing into it
  // is refused.
  fs::permissions(Folder + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
  // Taken once everything is in place, permissions included, and compared with the state after the
  // run.
  const std::map<std::string, std::string> Before = Contents(Folder);

  TArgs Args = Case.Args;
  for (std::string& Arg : Args) Arg = ReplaceAll(Arg, "{dir}", Folder);
  const TRun Run = RunExport(Args);
  EXPECT_FALSE(Run.Crashed);
  EXPECT_EQ(Run.Status, 2);
  EXPECT_TRUE(Run.Out.empty());
  // Turns the real path back into {dir}, so the messages in the table do not depend on where the
  // folder lies.
  const std::string Err = ReplaceAll(Run.Err, Folder, "{dir}");
  EXPECT_TRUE(Err.starts_with("error: ")) << Err;
  // The first line end must also be the last character, which makes it exactly one line. The rows
  // with control characters rely on this: a raw line feed from an argument would split the
  // message.
  EXPECT_TRUE(Err.ends_with("\n") && Err.find('\n') == Err.size() - 1) << Err;
  EXPECT_NE(Err.find(Case.Message), std::string::npos) << Err;
  EXPECT_EQ(Contents(Folder), Before);
  // Write permission comes back, so that the folder and anything in it can be deleted at the end.
  fs::permissions(Folder + "/locked", fs::perms::owner_all);
}

// Shared by the rows that try different bad positions. Others name the refused value instead, so
// both halves of the message are covered.
const char* const kPositionAccepted = "give an integer from -200 to 100, or startup";
// The upper limit is the count the interrupted export uses.
const char* const kTicksAccepted = "give an integer from 1 to 100000";
// Starts in the middle of the sentence, since the refused value stands before it and differs from
// row to row.
const char* const kFromTickAccepted = "is not a tick; give an integer from 0 to 1000000";

// To add a case, give a name, the arguments and a telling part of the message. Rows about one
// value need the rest of the command to be valid, or another refusal may come first. The function
// at the end turns a row's Name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, ExportBadInput,
    testing::Values(
        TBadInput{"NoCommand",
                  {},
                  "error: no command given; give state, png, animation, icon, svg, pdf, curves or "
                  "scenarios"},
        TBadInput{"UnknownCommand", {"jpeg"}, "unknown command 'jpeg'; give a command first"},
        TBadInput{"CurvesAtAPosition",
                  {"curves", "--position", "-20"},
                  "unknown option '--position' for curves; it takes optionally --rotor-resistance"},
        TBadInput{"ScenariosWithAnOption",
                  {"scenarios", "--voltage", "58"},
                  "unknown option '--voltage' for scenarios; it takes no options"},
        TBadInput{"AFourthPin",
                  {"state", "--position", "0", "--pin", "100,100,0,1", "--pin", "100,100,0,2",
                   "--pin", "100,100,0,3", "--pin=100,100,0,4"},
                  "--pin is given more than 3 times; give it at most 3 times"},
        TBadInput{"APinOutOfRange",
                  {"png", "--position", "0", "--out", "{dir}", "--pin", "100,101,0,1"},
                  "--pin '100,101,0,1' is not a pin; give R,V,S[,F,C,B,N],P: the rotor resistance"},
        TBadInput{"AMalformedPin",
                  {"state", "--position", "0", "--pin", "100;100;0;1"},
                  "--pin '100;100;0;1' is not a pin"},
        TBadInput{"APinOnCurves",
                  {"curves", "--pin", "100,100,0,1"},
                  "unknown option '--pin' for curves"},
        TBadInput{"DecimalCommaOnState",
                  {"state", "--position", "-20", "--decimal-comma"},
                  "unknown option '--decimal-comma' for state"},
        TBadInput{"OptionBeforeCommand", {"--position", "3"}, "unknown option '--position'"},
        TBadInput{"UnknownOption",
                  {"png", "--position", "0", "--out", "{dir}", "--colour", "red"},
                  "unknown option '--colour' for png; it takes --position and --out"},
        TBadInput{"StrayArgument",
                  {"state", "--position", "-20", "again"},
                  "unexpected argument 'again' for state; it takes --position"},
        TBadInput{"RotorResistanceBelowRange",
                  {"state", "--position", "0", "--rotor-resistance", "24"},
                  "--rotor-resistance '24' is not a rotor resistance; give an integer from 25 "
                  "to 1000 (percent of rated)"},
        TBadInput{"RotorResistanceAboveRange",
                  {"png", "--position", "0", "--out", "{dir}", "--rotor-resistance=1001"},
                  "give an integer from 25 to 1000"},
        TBadInput{"VoltageFraction",
                  {"animation", "--position", "0", "--ticks", "2", "--out", "{dir}/r.gif",
                   "--voltage", "57.7"},
                  "--voltage '57.7' is not a voltage; give an integer from 10 to 100"},
        TBadInput{"VoltageTwice",
                  {"state", "--position", "0", "--voltage", "50", "--voltage", "60"},
                  "--voltage is given twice"},
        TBadInput{"StatorResistanceAboveRange",
                  {"state", "--position", "0", "--stator-resistance", "201"},
                  "--stator-resistance '201' is not a stator resistance; give a multiple of 5 "
                  "from 0 to 200 (percent of the rated rotor resistance)"},
        TBadInput{"StatorResistanceNegative",
                  {"png", "--position", "0", "--out", "{dir}", "--stator-resistance", "-5"},
                  "--stator-resistance '-5' is not a stator resistance"},
        TBadInput{"StatorResistanceBetweenSteps",
                  {"animation", "--position", "0", "--ticks", "2", "--out", "{dir}/r.gif",
                   "--stator-resistance=7"},
                  "--stator-resistance '7' is not a stator resistance; give a multiple of 5"},
        TBadInput{"StatorResistanceWord",
                  {"svg", "--position", "0", "--out", "{dir}", "--stator-resistance", "abc"},
                  "--stator-resistance 'abc' is not a stator resistance"},
        TBadInput{"CircleDiagramWithAValue",
                  {"state", "--position", "0", "--circle-diagram=1"},
                  "--circle-diagram takes no value; give it alone"},
        TBadInput{
            "CircleDiagramOnAnIcon",
            {"icon", "--position", "0", "--size", "64", "--out", "{dir}/i.png", "--circle-diagram"},
            "unknown option '--circle-diagram' for icon"},
        TBadInput{"LoadAboveRange",
                  {"state", "--position", "0", "--load", "121"},
                  "--load '121' is not a load; give an integer from -120 to 120 (percent of the "
                  "rated breakdown torque)"},
        TBadInput{"LoadFraction",
                  {"png", "--position", "0", "--out", "{dir}", "--load=12.5"},
                  "--load '12.5' is not a load"},
        TBadInput{"LoadKindUnknown",
                  {"state", "--position", "0", "--load", "50", "--load-kind", "pump"},
                  "--load-kind 'pump' is not a kind of load; give constant or fan"},
        TBadInput{"LoadKindWithoutLoad",
                  {"state", "--position", "0", "--load-kind", "fan"},
                  "--load-kind needs --load; give the load's torque with --load L"},
        TBadInput{"RunUpWithAValue",
                  {"animation", "--run-up=yes", "--out", "{dir}/r.gif"},
                  "--run-up takes no value"},
        TBadInput{"RunUpFromATick",
                  {"animation", "--run-up", "--from-tick", "5", "--out", "{dir}/r.gif"},
                  "--from-tick is for the rotation, not --run-up"},
        TBadInput{"RunUpForState",
                  {"state", "--position", "0", "--run-up"},
                  "unknown option '--run-up' for state"},
        TBadInput{
            "SettingsNotForTheIcon",
            {"icon", "--position", "0", "--size", "16", "--out", "{dir}/i.png", "--voltage", "50"},
            "unknown option '--voltage' for icon; it takes --position, --size and --out"},
        TBadInput{"ScaleZero",
                  {"png", "--position", "0", "--out", "{dir}", "--scale", "0"},
                  "--scale '0' is not a scale; give an integer from 1 to 8"},
        TBadInput{"ScaleAboveRange",
                  {"png", "--position", "0", "--out", "{dir}", "--scale=9"},
                  "give an integer from 1 to 8"},
        TBadInput{"ScaleWord",
                  {"png", "--position", "0", "--out", "{dir}", "--scale", "abc"},
                  "--scale 'abc' is not a scale; give an integer from 1 to 8"},
        TBadInput{"ScaleFractionWithoutSharp",
                  {"png", "--position", "0", "--out", "{dir}", "--scale", "1.5"},
                  "--scale '1.5' is not a scale; give an integer from 1 to 8"},
        // With --sharp, given before or after it, a decimal.
        TBadInput{"SharpScaleZero",
                  {"png", "--position", "0", "--out", "{dir}", "--scale", "0", "--sharp"},
                  "--scale '0' is not a scale; give a decimal from 0.5 to 8 with --sharp"},
        TBadInput{"SharpScaleAboveRange",
                  {"png", "--sharp", "--position", "0", "--out", "{dir}", "--scale=9"},
                  "give a decimal from 0.5 to 8"},
        TBadInput{"SharpScaleWord",
                  {"png", "--sharp", "--position", "0", "--out", "{dir}", "--scale", "abc"},
                  "--scale 'abc' is not a scale; give a decimal from 0.5 to 8"},
        TBadInput{"SharpScaleExponent",
                  {"png", "--sharp", "--position", "0", "--out", "{dir}", "--scale", "2e0"},
                  "--scale '2e0' is not a scale"},
        TBadInput{"SharpForSvg",
                  {"svg", "--position", "0", "--out", "{dir}", "--sharp"},
                  "unknown option '--sharp' for svg; it takes --position and --out"},
        TBadInput{"SvgIntoAFile",
                  {"svg", "--position", "0", "--out", "{dir}/plain"},
                  "--out: '{dir}/plain' is not a folder"},
        TBadInput{"SvgIntoNoFolder",
                  {"svg", "--position", "0", "--out", "{dir}/none"},
                  "--out: folder '{dir}/none' does not exist"},
        TBadInput{"PdfIntoAFolder",
                  {"pdf", "--position", "0", "--out", "{dir}/sub"},
                  "--out: '{dir}/sub' is a folder; give the name of the PDF file to write"},
        TBadInput{"PdfIntoNoFolder",
                  {"pdf", "--position", "0", "--out", "{dir}/none/w.pdf"},
                  "--out: folder '{dir}/none' does not exist"},
        TBadInput{"ScaleNotForState",
                  {"state", "--position", "0", "--scale", "2"},
                  "unknown option '--scale' for state"},
        TBadInput{"ControlCharactersEscaped",
                  {"state", "--position", "1\n\x1b[2J"},
                  "--position '1\\n\\x1b[2J' is not a slider position"},
        TBadInput{"ControlCharactersInAPathEscaped",
                  {"png", "--position", "0", "--out", "{dir}/no\rsuch"},
                  "--out: folder '{dir}/no\\rsuch' does not exist"},
        TBadInput{"PositionAboveRange", {"state", "--position", "101"}, kPositionAccepted},
        TBadInput{"PositionBelowRange",
                  {"png", "--position", "-201", "--out", "{dir}"},
                  "--position '-201' is not a slider position"},
        TBadInput{"PositionFraction", {"state", "--position", "1.5"}, kPositionAccepted},
        TBadInput{"PositionWord", {"state", "--position", "start"}, kPositionAccepted},
        TBadInput{"PositionEmpty", {"state", "--position="}, kPositionAccepted},
        TBadInput{
            "PositionOverflow", {"state", "--position", "99999999999999999999"}, kPositionAccepted},
        TBadInput{"PositionMissing", {"state"}, "state needs --position"},
        TBadInput{"ValueMissing", {"state", "--position"}, "--position needs a value"},
        TBadInput{"OptionTwice",
                  {"state", "--position", "1", "--position", "2"},
                  "--position is given twice"},
        TBadInput{"TicksZero",
                  {"animation", "--position", "0", "--ticks", "0", "--out", "{dir}/r.gif"},
                  kTicksAccepted},
        TBadInput{"TicksAboveRange",
                  {"animation", "--position", "0", "--ticks", "100001", "--out", "{dir}/r.gif"},
                  "--ticks '100001' is not a tick count"},
        TBadInput{"TicksWord",
                  {"animation", "--position", "0", "--ticks", "ten", "--out", "{dir}/r.gif"},
                  kTicksAccepted},
        TBadInput{"TicksMissing",
                  {"animation", "--position", "0", "--out", "{dir}/r.gif"},
                  "animation needs --ticks"},
        TBadInput{"ViewUnknown",
                  {"animation", "--position", "0", "--ticks", "1", "--out", "{dir}/r.gif", "--view",
                   "field"},
                  "error: --view 'field' is not a view; give stator or rotor"},
        TBadInput{
            "ViewEmpty",
            {"animation", "--position", "0", "--ticks", "1", "--out", "{dir}/r.gif", "--view="},
            "--view '' is not a view"},
        TBadInput{"ViewForPng",
                  {"png", "--position", "0", "--out", "{dir}", "--view", "rotor"},
                  "unknown option '--view' for png"},
        TBadInput{"FromTickNegative",
                  {"animation", "--position", "0", "--ticks", "1", "--out", "{dir}/r.gif",
                   "--from-tick", "-1"},
                  kFromTickAccepted},
        TBadInput{"FromTickAboveRange",
                  {"animation", "--position", "0", "--ticks", "1", "--out", "{dir}/r.gif",
                   "--from-tick=1000001"},
                  "--from-tick '1000001' is not a tick"},
        TBadInput{"FromTickWord",
                  {"animation", "--position", "0", "--ticks", "1", "--out", "{dir}/r.gif",
                   "--from-tick", "start"},
                  kFromTickAccepted},
        TBadInput{"FromTickTwice",
                  {"animation", "--position", "0", "--ticks", "1", "--out", "{dir}/r.gif",
                   "--from-tick", "1", "--from-tick", "2"},
                  "--from-tick is given twice"},
        TBadInput{"OutMissing", {"png", "--position", "0"}, "png needs --out"},
        TBadInput{"OutEmpty", {"png", "--position", "0", "--out="}, "--out is empty"},
        TBadInput{"FolderMissing",
                  {"png", "--position", "0", "--out", "{dir}/nowhere"},
                  "folder '{dir}/nowhere' does not exist; give an existing folder"},
        TBadInput{"FolderIsAFile",
                  {"png", "--position", "0", "--out", "{dir}/plain"},
                  "'{dir}/plain' is not a folder"},
        TBadInput{"PictureNameIsAFolder",
                  {"png", "--position", "0", "--out", "{dir}/taken"},
                  "'{dir}/taken/window.png' is a folder and cannot be replaced by a picture"},
        TBadInput{"GifFolderMissing",
                  {"animation", "--position", "0", "--ticks", "2", "--out", "{dir}/nowhere/r.gif"},
                  "folder '{dir}/nowhere' does not exist"},
        TBadInput{"GifIsAFolder",
                  {"animation", "--position", "0", "--ticks", "2", "--out", "{dir}/sub"},
                  "'{dir}/sub' is a folder; give the name of the GIF file to write"},
        TBadInput{"IconSizeBelowRange",
                  {"icon", "--position", "0", "--size", "15", "--out", "{dir}/i.png"},
                  "--size '15' is not an icon size; give an integer from 16 to 201"},
        TBadInput{"IconSizeAboveRange",
                  {"icon", "--position", "0", "--size", "202", "--out", "{dir}/i.png"},
                  "--size '202' is not an icon size"},
        TBadInput{"IconSizeMissing",
                  {"icon", "--position", "0", "--out", "{dir}/i.png"},
                  "icon needs --size"},
        TBadInput{"IconIsAFolder",
                  {"icon", "--position", "0", "--size", "16", "--out", "{dir}/sub"},
                  "'{dir}/sub' is a folder; give the name of the PNG file to write"},
        TBadInput{"FolderNotWritable",
                  {"png", "--position", "0", "--out", "{dir}/locked"},
                  "folder '{dir}/locked' is not writable",
                  /*NeedsUnprivilegedUser=*/true},
        TBadInput{"PdfIntoLockedFolder",
                  {"pdf", "--position", "0", "--out", "{dir}/locked/w.pdf"},
                  "folder '{dir}/locked' is not writable",
                  /*NeedsUnprivilegedUser=*/true}),
    [](const testing::TestParamInfo<TBadInput>& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace ferrodyn
