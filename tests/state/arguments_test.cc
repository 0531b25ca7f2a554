// The command lines ferrodyn-export accepts and what each asks for. Rejected ones are checked
// on the built program (export_test), where their exit status and message are seen as a user
// sees them.
#include "state/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/runup.h"

namespace ferrodyn {
namespace {

TParsedArguments Parse(std::vector<std::string_view> Args) {
  return ParseArguments(Args);
}

TEST(ExportArguments, AcceptedCommandLines) {
  struct Case {
    const char* Name;
    std::vector<std::string_view> Args;
    TExportCommand Command;
    std::optional<int> Position;
    int Ticks;
    std::string Out;
  };
  const Case Cases[] = {
      {"state", {"state", "--position", "-20"}, TExportCommand::State, -20, 0, ""},
      {"icon",
       {"icon", "--size=48", "--out", "i.png", "--position", "-10"},
       TExportCommand::Icon,
       -10,
       0,
       "i.png"},
      {"startup", {"state", "--position", "startup"}, TExportCommand::State, std::nullopt, 0, ""},
      {"equals form", {"state", "--position=-200"}, TExportCommand::State, -200, 0, ""},
      {"top end", {"state", "--position", "100"}, TExportCommand::State, 100, 0, ""},
      {"png", {"png", "--out", "d", "--position", "0"}, TExportCommand::Png, 0, 0, "d"},
      {"animation",
       {"animation", "--ticks=100000", "--position", "-7", "--out", "a/b.gif"},
       TExportCommand::Animation,
       -7,
       100000,
       "a/b.gif"},
      {"fewest ticks",
       {"animation", "--position", "startup", "--ticks", "1", "--out", "-x.gif"},
       TExportCommand::Animation,
       std::nullopt,
       1,
       "-x.gif"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TParsedArguments P = Parse(C.Args);
    EXPECT_EQ(P.Error, "");
    ASSERT_TRUE(P.Request.has_value());
    EXPECT_EQ(P.Request->Command, C.Command);
    EXPECT_EQ(P.Request->State.Position, C.Position);
    EXPECT_EQ(P.Request->Ticks, C.Ticks);
    EXPECT_EQ(P.Request->Out, C.Out);
    EXPECT_EQ(P.Request->State.Settings, TMachineSettings{}) << "the rated machine unless asked";
  }
}

// The pictures' words: on unless --no-labels, in English unless --lang says, for png, svg and
// pdf; the handout on A4 unless --paper letter; the desktop takes --no-labels too. The state
// takes neither.
TEST(ExportArguments, LabelsLanguageAndPaper) {
  struct Case {
    std::vector<std::string_view> Args;
    bool Labels;
    std::string Language;
    bool Letter;
  };
  const Case Cases[] = {
      {{"png", "--sharp", "--position", "0", "--out", "d"}, true, "en", false},
      {{"png", "--sharp", "--no-labels", "--lang", "de", "--position", "0", "--out", "d"},
       false,
       "de",
       false},
      {{"svg", "--lang=de", "--position", "0", "--out", "d"}, true, "de", false},
      {{"pdf", "--paper", "letter", "--no-labels", "--position", "0", "--out", "f"},
       false,
       "en",
       true},
      {{"pdf", "--paper=a4", "--position", "0", "--out", "f"}, true, "en", false},
  };
  for (const Case& C : Cases) {
    const TParsedArguments P = Parse(C.Args);
    ASSERT_TRUE(P.Request.has_value()) << P.Error;
    EXPECT_EQ(P.Request->Labels, C.Labels);
    EXPECT_EQ(P.Request->Language, C.Language);
    EXPECT_EQ(P.Request->Letter, C.Letter);
  }
  EXPECT_NE(Parse({"state", "--position", "0", "--no-labels"}).Error, "");
  EXPECT_NE(Parse({"pdf", "--position", "0", "--out", "f", "--paper", "a5"}).Error, "");
  const std::vector<std::string_view> Desktop = {"--no-labels"};
  EXPECT_EQ(ParseDesktopArguments(Desktop).Link.State.Labels, false);
}

// png's scale: a whole number, or with --sharp (before or after it) a decimal; svg and pdf take
// the settings as png does.
TEST(ExportArguments, ScaleIsWholeUnlessSharp) {
  struct Case {
    std::vector<std::string_view> Args;
    TExportCommand Command;
    double Scale;
    bool Sharp;
  };
  const Case Cases[] = {
      {{"png", "--position", "0", "--out", "d"}, TExportCommand::Png, 1, false},
      {{"png", "--position", "0", "--out", "d", "--scale", "8"}, TExportCommand::Png, 8, false},
      {{"png", "--sharp", "--position", "0", "--out", "d"}, TExportCommand::Png, 1, true},
      {{"png", "--scale", "2.25", "--position", "0", "--out", "d", "--sharp"},
       TExportCommand::Png,
       2.25,
       true},
      {{"png", "--sharp", "--scale=0.5", "--position", "0", "--out", "d"},
       TExportCommand::Png,
       0.5,
       true},
      {{"png", "--sharp", "--scale", "8.0", "--position", "0", "--out", "d"},
       TExportCommand::Png,
       8,
       true},
      {{"svg", "--position", "-20", "--out", "d", "--voltage", "58"},
       TExportCommand::Svg,
       1,
       false},
      {{"pdf", "--position", "startup", "--out", "-", "--load", "50"},
       TExportCommand::Pdf,
       1,
       false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Args[0]) + " " + std::string(C.Args[1]));
    const TParsedArguments P = Parse(C.Args);
    EXPECT_EQ(P.Error, "");
    ASSERT_TRUE(P.Request.has_value());
    EXPECT_EQ(P.Request->Command, C.Command);
    EXPECT_EQ(P.Request->Scale, C.Scale);
    EXPECT_EQ(P.Request->Sharp, C.Sharp);
  }
  EXPECT_EQ(Parse({"png", "--sharp", "--position", "0", "--out", "d", "--scale", "8.01"}).Error,
            "--scale '8.01' is not a scale; give a decimal from 0.5 to 8 with --sharp");
  EXPECT_EQ(Parse({"png", "--position", "0", "--out", "d", "--scale", "2.0"}).Error,
            "--scale '2.0' is not a scale; give an integer from 1 to 8");
}

TEST(ExportArguments, MachineSettings) {
  struct Case {
    std::vector<std::string_view> Args;
    TMachineSettings Settings;
    std::optional<TLoad> Load = {};
  };
  const Case Cases[] = {
      {{"state", "--position", "0", "--rotor-resistance", "200"}, {200, 100}},
      {{"state", "--voltage=58", "--position", "0"}, {100, 58}},
      {{"png", "--position", "0", "--out", "d", "--voltage", "10", "--rotor-resistance", "25"},
       {25, 10}},
      {{"animation", "--position", "0", "--ticks", "1", "--out", "a.gif", "--rotor-resistance",
        "1000", "--voltage", "100"},
       {1000, 100}},
      // A load is constant unless said; its kind may come first.
      {{"state", "--position", "0", "--load", "80"}, {100, 100}, TLoad{80, TLoadKind::Constant}},
      {{"state", "--load-kind=fan", "--load", "-120", "--position", "0"},
       {100, 100},
       TLoad{-120, TLoadKind::Fan}},
      {{"png", "--position", "0", "--out", "d", "--load=0", "--load-kind", "constant"},
       {100, 100},
       TLoad{0, TLoadKind::Constant}},
      {{"animation", "--run-up", "--out", "a.gif", "--load", "120", "--voltage", "58"},
       {100, 58},
       TLoad{120, TLoadKind::Constant}},
      {{"state", "--position", "0", "--stator-resistance", "80"}, {100, 100, 80}},
      {{"svg", "--stator-resistance=200", "--position", "0", "--out", "d", "--voltage", "58"},
       {100, 58, 200}},
  };
  for (const Case& C : Cases) {
    const TParsedArguments P = Parse(C.Args);
    ASSERT_TRUE(P.Request.has_value()) << P.Error;
    EXPECT_EQ(P.Request->State.Settings, C.Settings);
    EXPECT_EQ(P.Request->State.Load, C.Load);
  }
  for (const int Size : {16, 48, 201})
    EXPECT_EQ(Parse({"icon", "--position", "0", "--out", "i.png", "--size", std::to_string(Size)})
                  .Request->Size,
              Size);
}

TEST(ExportArguments, TheAnimationsViewAndFirstTick) {
  struct Case {
    const char* Name;
    std::vector<std::string_view> Extra;
    bool RotorView;
    long long FromTick;
  };
  const Case Cases[] = {
      {"defaults", {}, false, 0},
      {"rotor", {"--view", "rotor"}, true, 0},
      {"stator", {"--view=stator"}, false, 0},
      {"first tick", {"--from-tick", "90"}, false, 90},
      {"both, top end", {"--from-tick=1000000", "--view", "rotor"}, true, 1000000},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::vector<std::string_view> Args = {"animation", "--position", "-20",  "--ticks",
                                          "3",         "--out",      "r.gif"};
    Args.insert(Args.end(), C.Extra.begin(), C.Extra.end());
    const TParsedArguments P = Parse(Args);
    EXPECT_EQ(P.Error, "");
    ASSERT_TRUE(P.Request.has_value());
    EXPECT_EQ(P.Request->State.RotorView, C.RotorView);
    EXPECT_EQ(P.Request->FromTick, C.FromTick);
  }
  // Optional, and said so where an animation's options are listed.
  EXPECT_EQ(Parse({"animation", "--position", "0"}).Error,
            "animation needs --ticks and --out; it takes --position, --ticks and --out, and "
            "optionally --view, --from-tick, --run-up, --rotor-resistance, --voltage, "
            "--stator-resistance, --frequency, --control, --boost, --poles, --circle-diagram, "
            "--pin, --load and --load-kind");
  // A run-up needs neither a position nor a tick count, and runs until it ends.
  const TParsedArguments RunUp = Parse({"animation", "--out", "r.gif", "--run-up"});
  ASSERT_TRUE(RunUp.Request.has_value()) << RunUp.Error;
  EXPECT_TRUE(RunUp.Request->RunUp);
  EXPECT_FALSE(RunUp.Request->State.Position.has_value());
  EXPECT_EQ(RunUp.Request->Ticks, kMaxRunUpTicks);
  EXPECT_EQ(Parse({"animation", "--run-up", "--ticks", "7", "--out", "r.gif"}).Request->Ticks, 7);
  const std::string Help = Parse({"animation", "--help"}).Text;
  EXPECT_NE(Help.find("--view V"), std::string::npos);
  EXPECT_NE(Help.find("--from-tick T"), std::string::npos);
}

// A command line that needs nothing but Option, for the command at Place, with Option's Value.
std::vector<std::string> LineWith(unsigned Place, const TOption& Option, const std::string& Value) {
  struct Command {
    unsigned Place;
    std::vector<std::string> Args;
  };
  const Command Commands[] = {
      {kInState, {"state", "--position", "0"}},
      {kInPng, {"png", "--position", "0", "--out", "d"}},
      {kInAnimation, {"animation", "--position", "0", "--ticks", "1", "--out", "a.gif"}},
      {kInIcon, {"icon", "--position", "0", "--size", "16", "--out", "i.png"}},
      {kInSvg, {"svg", "--position", "0", "--out", "d"}},
      {kInPdf, {"pdf", "--position", "0", "--out", "p.pdf"}},
  };
  for (const Command& C : Commands) {
    if (C.Place != Place) continue;
    std::vector<std::string> Args = {C.Args.front()};
    for (std::size_t I = 1; I < C.Args.size(); I += 2)
      if (C.Args[I] != Option.Name) Args.insert(Args.end(), {C.Args[I], C.Args[I + 1]});
    Args.insert(Args.end(), {std::string(Option.Name), Value});
    if (Option.Name == "--load-kind") Args.insert(Args.end(), {"--load", "0"});
    if (Option.Name == "--boost") Args.insert(Args.end(), {"--control", "vf"});
    return Args;
  }
  return {};
}

TParsedArguments ParseStrings(const std::vector<std::string>& Args) {
  const std::vector<std::string_view> Views(Args.begin(), Args.end());
  return ParseArguments(Views);
}

// Every option of every command, from the table: both ends of an integer's range and each word
// of a choice are taken; one past either end, and a word it does not know, are refused with the
// message that names the option, the value and what it takes.
TEST(ExportArguments, EveryOptionTakesItsRangeAndRefusesOnePast) {
  int Checked = 0;
  for (const unsigned Place : {kInState, kInPng, kInAnimation, kInIcon, kInSvg, kInPdf}) {
    for (const TOption& O : Options()) {
      if (!((O.Required | O.Optional) & Place)) continue;
      SCOPED_TRACE(std::string(O.Name) + " at place " + std::to_string(Place));
      std::vector<std::pair<std::string, bool>> Values;  // the value, and whether it is taken
      if (O.Kind == TValueKind::Integer) {
        Values = {{std::to_string(O.Min), true},
                  {std::to_string(O.Max), true},
                  {std::to_string(O.Min - 1), false},
                  {std::to_string(O.Max + 1), false}};
      } else if (O.Kind == TValueKind::Choice) {
        for (const std::string_view W : O.Words) Values.emplace_back(std::string(W), true);
        Values.emplace_back("sideways", false);
      } else {
        continue;
      }
      for (const auto& [Value, Taken] : Values) {
        const TParsedArguments P = ParseStrings(LineWith(Place, O, Value));
        ++Checked;
        if (Taken) {
          EXPECT_EQ(P.Error, "") << Value;
          continue;
        }
        EXPECT_EQ(P.Error, std::string(O.Name) + " '" + Value + "' is not " + std::string(O.What) +
                               "; give " + AcceptedValues(O) + std::string(O.Unit));
      }
    }
  }
  EXPECT_GT(Checked, 60);
}

// The stator resistance is a multiple of 5 from 0 to 200: anything else is refused by name.
TEST(ExportArguments, StatorResistanceTakesItsStepsOnly) {
  for (const char* Bad : {"201", "-5", "7", "abc", "2.5"}) {
    EXPECT_EQ(Parse({"state", "--position", "0", "--stator-resistance", Bad}).Error,
              std::string("--stator-resistance '") + Bad +
                  "' is not a stator resistance; give a multiple of 5 from 0 to 200 (percent of "
                  "the rated rotor resistance)");
  }
  for (const int Good : {0, 5, 195, 200})
    EXPECT_EQ(Parse({"state", "--position", "0", "--stator-resistance", std::to_string(Good)})
                  .Request->State.Settings.StatorResistance,
              Good);
}

// The inverter's options: the frequency on its steps, the control by name, and the boost only
// with V/f; each bad value one line.
TEST(ExportArguments, TheSupplysOptions) {
  struct Case {
    std::vector<std::string_view> Options;
    std::string Error;
  };
  const Case Bad[] = {
      {{"--frequency", "7"},
       "--frequency '7' is not a frequency; give a multiple of 5 from 10 to 200 (percent of the "
       "rated 50 Hz)"},
      {{"--frequency", "201"},
       "--frequency '201' is not a frequency; give a multiple of 5 from 10 to 200 (percent of the "
       "rated 50 Hz)"},
      {{"--control", "vf", "--boost", "21"},
       "--boost '21' is not a boost; give an integer from 0 to 20 (percent of the voltage "
       "setting)"},
      {{"--control", "foo"}, "--control 'foo' is not a voltage control; give fixed or vf"},
      {{"--boost", "5"}, "--boost needs --control vf; give --control vf too"},
      {{"--boost", "5", "--control", "fixed"}, "--boost needs --control vf; give --control vf too"},
  };
  for (const Case& C : Bad) {
    std::vector<std::string_view> Args = {"state", "--position", "0"};
    Args.insert(Args.end(), C.Options.begin(), C.Options.end());
    EXPECT_EQ(Parse(Args).Error, C.Error);
  }
  const TParsedArguments Good =
      Parse({"state", "--position", "0", "--boost", "20", "--frequency", "15", "--control", "vf"});
  ASSERT_TRUE(Good.Request.has_value()) << Good.Error;
  EXPECT_EQ(Good.Request->State.Settings, (TMachineSettings{100, 100, 0, 15, kVoltsPerHertz, 20}));
}

// The help gives the ranges the program takes: those of the machine's settings, the load, the
// slider and the exporter's own options, as the constants say.
TEST(ExportArguments, HelpGivesTheRangesOfTheConstants) {
  struct Case {
    const char* Option;
    long long Min;
    long long Max;
    std::vector<std::string_view> Commands;
  };
  const Case Cases[] = {
      {"--position P", kMinPosition, kMaxPosition, {"state", "png", "animation", "icon"}},
      {"--rotor-resistance R", kSettings[0].Min, kSettings[0].Max, {"state", "png", "animation"}},
      {"--voltage V", kSettings[1].Min, kSettings[1].Max, {"state", "png", "animation"}},
      {"--load L", kMinLoad, kMaxLoad, {"state", "png", "animation"}},
      {"--ticks N", kMinTicks, kMaxTicks, {"animation"}},
      {"--from-tick T", 0, kMaxFromTick, {"animation"}},
      {"--scale K", kMinScale, kMaxScale, {"png"}},
      {"--size N", kMinIconSize, kMaxIconSize, {"icon"}},
  };
  for (const Case& C : Cases) {
    for (const std::string_view Command : C.Commands) {
      SCOPED_TRACE(std::string(Command) + " " + C.Option);
      const std::string Help = Parse({Command, "--help"}).Text;
      // The option's entry: from its name to the next option's.
      const std::size_t At = Help.find("\n  " + std::string(C.Option));
      ASSERT_NE(At, std::string::npos) << Help;
      std::string Entry = Help.substr(At, Help.find("\n  --", At + 1) - At);
      for (std::size_t Break; (Break = Entry.find("\n ")) != std::string::npos;)
        Entry.replace(Break, Entry.find_first_not_of(' ', Break + 1) - Break, " ");
      EXPECT_NE(
          Entry.find("an integer from " + std::to_string(C.Min) + " to " + std::to_string(C.Max)),
          std::string::npos)
          << Entry;
      // The usage names it too.
      EXPECT_NE(Help.substr(0, Help.find("\n\n")).find(C.Option), std::string::npos);
    }
  }
  // The program's help gives the slider's range and names every setting.
  const std::string Help = Parse({"--help"}).Text;
  EXPECT_NE(Help.find("A position is an integer from " + std::to_string(kMinPosition) + " to " +
                      std::to_string(kMaxPosition)),
            std::string::npos);
  EXPECT_NE(Help.find("--rotor-resistance, --voltage, --stator-resistance, --frequency, --control, "
                      "--boost\nand --poles;"),
            std::string::npos);
}

// Each line of every help fits a terminal, and each command's usage lists every option it takes.
TEST(ExportArguments, HelpLinesFitAndUsageListsEveryOption) {
  struct Case {
    std::vector<std::string_view> Args;
    unsigned Place;  // whose options the usage lists; 0 for the program's, which lists none
  };
  const Case Cases[] = {{{"state", "--help"}, kInState},
                        {{"png", "--help"}, kInPng},
                        {{"animation", "--help"}, kInAnimation},
                        {{"icon", "--help"}, kInIcon},
                        {{"svg", "--help"}, kInSvg},
                        {{"pdf", "--help"}, kInPdf},
                        {{"--help"}, 0}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Args.front());
    const unsigned Place = C.Place;
    const std::string Help = Parse(C.Args).Text;
    for (std::size_t From = 0; From < Help.size();) {
      const std::size_t End = Help.find('\n', From);
      EXPECT_LE(End - From, 90U) << Help.substr(From, End - From);
      From = End + 1;
    }
    const std::string Usage = Help.substr(0, Help.find("\n\n"));
    for (const TOption& O : Options()) {
      if ((O.Required | O.Optional) & Place) {
        EXPECT_NE(Usage.find(std::string(O.Name) + (O.ValueName.empty() ? "" : " ") +
                             std::string(O.ValueName)),
                  std::string::npos)
            << O.Name;
      }
    }
  }
  // The run-up's own form: no position or tick count needed, no first tick.
  const std::string Animation = Parse({"animation", "--help"}).Text;
  EXPECT_NE(Animation.find("ferrodyn-export animation --run-up --out FILE [--position P]"),
            std::string::npos)
      << Animation;
}

TEST(ExportArguments, HelpWinsAndVersionNamesTheProjectVersion) {
  struct Case {
    std::vector<std::string_view> Args;
    const char* Opening;
  };
  const Case Cases[] = {
      {{"--help"}, "Usage: ferrodyn-export <command>"},
      {{"-h"}, "Usage: ferrodyn-export <command>"},
      {{"state", "--help"}, "Usage: ferrodyn-export state "},
      {{"png", "--position", "999", "--help"}, "Usage: ferrodyn-export png "},
      {{"animation", "-h"}, "Usage: ferrodyn-export animation "},
      {{"icon", "--help"}, "Usage: ferrodyn-export icon "},
  };
  for (const Case& C : Cases) {
    const TParsedArguments P = Parse(C.Args);
    EXPECT_FALSE(P.Request.has_value());
    EXPECT_EQ(P.Error, "");
    EXPECT_TRUE(P.Text.starts_with(C.Opening)) << P.Text;
  }
  // The animation's help says how its frames keep the window's speed.
  EXPECT_NE(Parse({"animation", "--help"}).Text.find("every second tick"), std::string::npos);
  EXPECT_EQ(ExportVersion(), FERRODYN_PROJECT_VERSION);
  for (const std::string_view Version : {"--version", "-v"})
    EXPECT_EQ(Parse({Version}).Text, "ferrodyn-export " FERRODYN_PROJECT_VERSION
                                     "\nCopyright (c) 2026 The Ferrodyn developers. Free "
                                     "software under the MIT licence.\n");
}

// The png and svg commands' files, in the order they are written and the PDF's pages follow:
// the client area's pictures, the window, then the power flow.
TEST(ExportArguments, PictureFilesInTheirOrder) {
  EXPECT_EQ(PictureFiles(".png"),
            (std::vector<std::string>{"section.png", "phasor.png", "chart.png", "window.png",
                                      "power.png"}));
  EXPECT_EQ(PictureFiles(".svg"),
            (std::vector<std::string>{"section.svg", "phasor.svg", "chart.svg", "window.svg",
                                      "power.svg"}));
}

}  // namespace
}  // namespace ferrodyn
