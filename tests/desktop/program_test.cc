// The built desktop program as a user runs it in a terminal with no display: --help and
// --version answer and open no window, Qt's own options still work, bad input is refused with
// status 2, and running it plainly says there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/subprocess.h"

namespace ferrodyn {
namespace {

using TArgs = std::vector<std::string>;

// Runs the program with no display at all: none of the variables that name one is passed on.
TRun RunWithoutDisplay(const TArgs& Args) {
  for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(Name);
  return RunProgram(FERRODYN_PROGRAM, Args, std::chrono::seconds(60));
}

// Stderr less Qt's own warnings (one about XDG_RUNTIME_DIR where no login session set it).
std::string OwnLines(const std::string& Err) {
  std::string Own;
  std::size_t From = 0;
  while (From < Err.size()) {
    std::size_t To = Err.find('\n', From);
    To = To == std::string::npos ? Err.size() : To + 1;
    const std::string Line = Err.substr(From, To - From);
    if (!Line.starts_with("QStandardPaths: ")) Own += Line;
    From = To;
  }
  return Own;
}

TEST(DesktopProgram, HelpAndVersionAnswerWithoutADisplay) {
  struct Case {
    TArgs Args;
    const char* Opening;
  };
  const Case Cases[] = {
      {{"--help"}, "Usage: "},
      {{"-h"}, "Usage: "},
      {{"--version"}, "ferrodyn " FERRODYN_PROJECT_VERSION "\n"
       "Copyright (c) 2026 The Ferrodyn developers. Free software under the MIT licence.\n"},
      {{"-v"}, "ferrodyn " FERRODYN_PROJECT_VERSION "\n"
       "Copyright (c) 2026 The Ferrodyn developers. Free software under the MIT licence.\n"},
      // Qt's own options are taken out before the program's are read.
      {{"-platform", "offscreen", "--version"}, "ferrodyn " FERRODYN_PROJECT_VERSION "\n"
       "Copyright (c) 2026 The Ferrodyn developers. Free software under the MIT licence.\n"},
      {{"-reverse", "--help"}, "Usage: "},
      {{"--pixels", "exact", "--help"}, "Usage: "},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Args.front() + (C.Args.size() > 1 ? " " + C.Args[1] : ""));
    const TRun Run = RunWithoutDisplay(C.Args);
    ASSERT_TRUE(Run.Finished);
    EXPECT_FALSE(Run.Crashed);
    EXPECT_EQ(Run.Status, 0);
    EXPECT_TRUE(Run.Out.starts_with(C.Opening)) << Run.Out;
    EXPECT_EQ(OwnLines(Run.Err), "");
  }
}

// Refused before any display is looked for: an unknown option or link name, a value the
// exporter would refuse, by option or in a link's query.
TEST(DesktopProgram, UnknownInputIsRefusedWithStatusTwo) {
  struct Case {
    TArgs Args;
    const char* Named;  // what the error names
  };
  const Case Cases[] = {{{"--bogus"}, "'--bogus'"},
                        {{"-x"}, "'-x'"},
                        {{"machine.json"}, "'machine.json'"},
                        {{"--pixels", "crisp"}, "--pixels 'crisp'"},
                        {{"--voltage", "5"}, "--voltage '5'"},
                        {{"?position=-20&load=500"}, "load '500'"}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Args.front());
    const TRun Run = RunWithoutDisplay(C.Args);
    ASSERT_TRUE(Run.Finished);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_EQ(Run.Out, "");
    const std::string Err = OwnLines(Run.Err);
    EXPECT_TRUE(Err.starts_with("error: ") && Err.find(C.Named) != std::string::npos) << Err;
    EXPECT_EQ(Err.find('\n'), Err.size() - 1) << Err;
  }
}

TEST(DesktopProgram, WithoutADisplayTheWindowDoesNotOpen) {
  const TRun Run = RunWithoutDisplay({});
  ASSERT_TRUE(Run.Finished);
  EXPECT_EQ(Run.Status, 1);
  EXPECT_EQ(Run.Out, "");
  EXPECT_TRUE(OwnLines(Run.Err).starts_with("error: no display")) << Run.Err;
  EXPECT_NE(Run.Err.find("xvfb-run -a "), std::string::npos) << Run.Err;
}

}  // namespace
}  // namespace ferrodyn
