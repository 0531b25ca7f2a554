// The command lines ferrodyn-export accepts and what each asks for. Rejected ones are checked
// on the built program (export_test), where their exit status and message are seen as a user
// sees them.
#include "state/arguments.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(P.Request->Position, C.Position);
    EXPECT_EQ(P.Request->Ticks, C.Ticks);
    EXPECT_EQ(P.Request->Out, C.Out);
    EXPECT_EQ(P.Request->Settings, TMachineSettings{}) << "the rated machine unless asked";
  }
}

TEST(ExportArguments, MachineSettings) {
  struct Case {
    std::vector<std::string_view> Args;
    TMachineSettings Settings;
  };
  const Case Cases[] = {
      {{"state", "--position", "0", "--rotor-resistance", "200"}, {200, 100, {}}},
      {{"state", "--voltage=58", "--position", "0"}, {100, 58, {}}},
      {{"png", "--position", "0", "--out", "d", "--voltage", "10", "--rotor-resistance", "25"},
       {25, 10, {}}},
      {{"animation", "--position", "0", "--ticks", "1", "--out", "a.gif", "--rotor-resistance",
        "1000", "--voltage", "100"},
       {1000, 100, {}}},
      // A load is constant unless said; its kind may come first.
      {{"state", "--position", "0", "--load", "80"}, {100, 100, TLoad{80, TLoadKind::Constant}}},
      {{"state", "--load-kind=fan", "--load", "-120", "--position", "0"},
       {100, 100, TLoad{-120, TLoadKind::Fan}}},
      {{"png", "--position", "0", "--out", "d", "--load=0", "--load-kind", "constant"},
       {100, 100, TLoad{0, TLoadKind::Constant}}},
      {{"animation", "--run-up", "--out", "a.gif", "--load", "120", "--voltage", "58"},
       {100, 58, TLoad{120, TLoadKind::Constant}}},
  };
  for (const Case& C : Cases) {
    const TParsedArguments P = Parse(C.Args);
    ASSERT_TRUE(P.Request.has_value()) << P.Error;
    EXPECT_EQ(P.Request->Settings, C.Settings);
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
    std::vector<std::string_view> Args = {"animation", "--position", "-20", "--ticks", "3",
                                          "--out", "r.gif"};
    Args.insert(Args.end(), C.Extra.begin(), C.Extra.end());
    const TParsedArguments P = Parse(Args);
    EXPECT_EQ(P.Error, "");
    ASSERT_TRUE(P.Request.has_value());
    EXPECT_EQ(P.Request->RotorView, C.RotorView);
    EXPECT_EQ(P.Request->FromTick, C.FromTick);
  }
  // Optional, and said so where an animation's options are listed.
  EXPECT_EQ(Parse({"animation", "--position", "0"}).Error,
            "animation needs --ticks and --out; it takes --position, --ticks and --out, and "
            "optionally --view, --from-tick, --run-up, --rotor-resistance, --voltage, --load and "
            "--load-kind");
  // A run-up needs neither a position nor a tick count, and runs until it ends.
  const TParsedArguments RunUp = Parse({"animation", "--out", "r.gif", "--run-up"});
  ASSERT_TRUE(RunUp.Request.has_value()) << RunUp.Error;
  EXPECT_TRUE(RunUp.Request->RunUp);
  EXPECT_FALSE(RunUp.Request->Position.has_value());
  EXPECT_EQ(RunUp.Request->Ticks, kMaxRunUpTicks);
  EXPECT_EQ(Parse({"animation", "--run-up", "--ticks", "7", "--out", "r.gif"}).Request->Ticks, 7);
  const std::string Help = Parse({"animation", "--help"}).Text;
  EXPECT_NE(Help.find("--view V"), std::string::npos);
  EXPECT_NE(Help.find("--from-tick T"), std::string::npos);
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
  EXPECT_EQ(Parse({"--version"}).Text, "ferrodyn-export " FERRODYN_PROJECT_VERSION
                                       "\nCopyright (c) 2026 The Ferrodyn developers. Free "
                                       "software under the MIT licence.\n");
}

}  // namespace
}  // namespace ferrodyn
