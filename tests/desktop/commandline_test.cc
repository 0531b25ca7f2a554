// The desktop program's command line: what each asks for, and the one-line problem when it is
// refused. Qt's own options never reach it; the built program's test checks they still work.
#include "desktop/commandline.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "state/options.h"

namespace ferrodyn {
namespace {

// Puts the program's name first, where the parser expects it as in a real argument list, so each
// case writes only what a user types after it. Line({}) is thus the one-entry list of a start
// without arguments.
QStringList Line(std::initializer_list<const char*> Args) {
  QStringList List{QStringLiteral("ferrodyn")};
  for (const char* A : Args) List << QString::fromUtf8(A);
  return List;
}

// Compared whole, closing newline included. The 1.2.3 has to match the version that
// WhatEachCommandLineAsksFor sets before it parses.
constexpr const char* kVersion =
    "ferrodyn 1.2.3\n"
    "Copyright (c) 2026 The Ferrodyn developers. Free software under the MIT licence.\n";
// The tail of the refusal of an unknown option, opening with "; " because it is appended to the
// part that quotes the option. The refusal is compared exactly, so an option added, renamed or
// reordered in that list has to change here too.
constexpr const char* kTakes =
    "; ferrodyn takes --position, --view, --rotor-resistance, --voltage, --stator-resistance, "
    "--frequency, --control, --boost, --poles, --circle-diagram, --pin, --load, --load-kind, --pixels, "
    "--no-labels, --rotate, --lang, --reset-window, --present, --help and --version, and a link's "
    "query";
// The same tail for an unknown name in a link. The names are the link's own: rotor for
// --rotor-resistance, freq for --frequency, labels for --no-labels. There is no entry for
// --reset-window, which a link cannot ask for.
constexpr const char* kLinkTakes =
    "; a link takes position, view, rotor, voltage, stator, freq, control, boost, poles, circle, pin, "
    "load, load-kind, pixels, labels, rotate, lang and present";

TEST(ParseStartArguments, WhatEachCommandLineAsksFor) {
  struct Case {
    const char* Name;
    QStringList Arguments;
    TStartAction Action;
    std::string Text;  // the whole text, or for help its opening
  };
  // These are process-wide and need no application object. They are set before the first parse
  // because the version text is expected to carry them, and they stay set for tests that run later
  // in the same process.
  QCoreApplication::setApplicationName(QStringLiteral("ferrodyn"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
  // The rows fix which request wins: help beats version and any error, while an unknown option is
  // refused even after --version. An argument without dashes is read as a link's query, so
  // machine.json is an unknown parameter and not a file. A problem names the option as it was
  // written, "--rotate" or "rotate"; when an option comes once each way, as in --voltage 50
  // voltage=60, the plain name is used. Position 101 is the first value past the upper end of 100.
  const Case Cases[] = {
      {"nothing", Line({}), TStartAction::OpenWindow, ""},
      {"help", Line({"--help"}), TStartAction::PrintHelp, "Usage: "},
      {"short help", Line({"-h"}), TStartAction::PrintHelp, "Usage: "},
      {"help wins", Line({"--version", "--help"}), TStartAction::PrintHelp, "Usage: "},
      // As for the exporter, the help is given whatever else the line holds.
      {"help anywhere", Line({"--bogus", "position=x", "-h"}), TStartAction::PrintHelp,
       "Usage: "},
      {"version", Line({"--version"}), TStartAction::PrintVersion, kVersion},
      {"short version", Line({"-v"}), TStartAction::PrintVersion, kVersion},
      {"unknown long", Line({"--slip", "0.2"}), TStartAction::Refuse,
       std::string("unknown option '--slip'") + kTakes},
      {"unknown short", Line({"-x"}), TStartAction::Refuse,
       std::string("unknown option '-x'") + kTakes},
      {"an exporter's option", Line({"--ticks", "3"}), TStartAction::Refuse,
       std::string("unknown option '--ticks'") + kTakes},
      {"unknown after version", Line({"--version", "--bogus"}), TStartAction::Refuse,
       std::string("unknown option '--bogus'") + kTakes},
      {"a file is no query", Line({"machine.json"}), TStartAction::Refuse,
       std::string("unknown link parameter 'machine.json'") + kLinkTakes},
      {"unknown link name", Line({"?position=-20&slip=0.2"}), TStartAction::Refuse,
       std::string("unknown link parameter 'slip'") + kLinkTakes},
      {"version with a value", Line({"--version=2"}), TStartAction::Refuse,
       "--version takes no value; give it alone"},
      {"rotate with a value", Line({"--rotate=1"}), TStartAction::Refuse,
       "--rotate takes no value; give it alone"},
      {"rotate in a link with a value", Line({"rotate=yes"}), TStartAction::Refuse,
       "rotate takes no value; give it alone"},
      {"pixels not a way", Line({"--pixels", "crisp"}), TStartAction::Refuse,
       "--pixels 'crisp' is not a way to draw the pictures; give sharp or exact"},
      {"pixels empty", Line({"--pixels="}), TStartAction::Refuse,
       "--pixels '' is not a way to draw the pictures; give sharp or exact"},
      {"pixels without a value", Line({"--pixels"}), TStartAction::Refuse,
       "--pixels needs a value"},
      {"position out of range", Line({"--position", "101"}), TStartAction::Refuse,
       "--position '101' is not a slider position; give an integer from -200 to 100, or "
       "startup"},
      {"voltage in a link", Line({"position=-20&voltage=5"}), TStartAction::Refuse,
       "voltage '5' is not a voltage; give an integer from 10 to 100 (percent of rated)"},
      {"load in a link", Line({"load=lots"}), TStartAction::Refuse,
       "load 'lots' is not a load; give an integer from -120 to 120 (percent of the rated "
       "breakdown torque)"},
      {"a language it does not speak", Line({"--lang", "fr"}), TStartAction::Refuse,
       "--lang 'fr' is not a language of the window; give en or de"},
      {"a kind without a load", Line({"--load-kind", "fan"}), TStartAction::Refuse,
       "--load-kind needs --load; give the load's torque with --load L"},
      // The exporter's rule: each option once, whether by its name or in a link.
      {"twice", Line({"--pixels", "sharp", "--pixels", "exact"}), TStartAction::Refuse,
       "--pixels is given twice; give it once"},
      {"twice in a link", Line({"position=-20&position=-30"}), TStartAction::Refuse,
       "position is given twice; give it once"},
      {"by name and in a link", Line({"--voltage", "50", "voltage=60"}), TStartAction::Refuse,
       "voltage is given twice; give it once"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TStartRequest Request = ParseStartArguments(C.Arguments);
    EXPECT_EQ(Request.Action, C.Action);
    // Only the opening of the help is compared, since the rest is long and has its own test below.
    // Every other text has to match in full, and for OpenWindow that means it is empty.
    if (C.Action == TStartAction::PrintHelp)
      EXPECT_TRUE(Request.Text.startsWith(QString::fromStdString(C.Text)))
          << Request.Text.toStdString();
    else
      EXPECT_EQ(Request.Text.toStdString(), C.Text);
  }
}

// The help lists every option the program takes, from the table, and each line fits a terminal.
TEST(ParseStartArguments, HelpSaysWhatTheWindowShowsAndListsTheOptions) {
  const QString Help = ParseStartArguments(Line({"--help"})).Text;
  // simplified() turns each run of spaces and line breaks into one space, so a phrase is found
  // even where the help wraps it. The parts must therefore be written with single spaces.
  for (const char* Part : {"cross-section", "phasor diagram", "torque-slip curve", "-h, --help",
                           "-v, --version", "--pixels M", "--position P", "--load-kind K",
                           "--reset-window", "-platform NAME", "ferrodyn-export",
                           "position, view, rotor, voltage, stator, freq, control, boost, poles, circle, "
                           "pin, load, load-kind, pixels, labels, rotate, lang and present"})
    EXPECT_TRUE(Help.simplified().contains(QString::fromUtf8(Part))) << Part;
  for (const TOption& O : Options()) {
    // The table also holds options of other programs; the kInDesktop bit picks out the ones this
    // help has to list.
    if (!(O.Optional & kInDesktop)) continue;
    // The line break and two spaces tie the entry to the start of a help line, so a mention inside
    // a description does not count. With a short form it reads "-h, --help" after the indent,
    // without one just the long name. This is why the raw help is searched here and not the
    // simplified one.
    const std::string Entry =
        "\n  " + (O.Short.empty() ? "" : std::string(O.Short) + ", ") + std::string(O.Name);
    EXPECT_TRUE(Help.contains(QString::fromStdString(Entry))) << O.Name;
  }
  for (const QString& HelpLine : Help.split(QLatin1Char('\n')))
    EXPECT_LE(HelpLine.size(), 90) << HelpLine.toStdString();
}

// What the window opens at: options and a link's query fill the same request, each part empty
// where it is not given.
TEST(ParseStartArguments, OptionsAndQueriesGiveTheState) {
  struct Case {
    const char* Name;
    QStringList Arguments;
    // An empty optional means the command line did not give the value, which is not the same as
    // giving the default.
    std::optional<int> Position, RotorResistance, Voltage;
    std::optional<TLoad> Load;
    bool Rotate;
    std::optional<bool> RotorView, ExactPixels;
    std::string Language;
    bool ResetWindow;
  };
  const TLoad Fan{50, TLoadKind::Fan};
  // The constant kind is also what a load gets when no kind is named: the row with load=-60
  // expects it without load-kind.
  const TLoad Drives{-60, TLoadKind::Constant};
  // "options" and "a query" ask for the same state and differ only in the window reset. In the
  // whole link, %2D is an escaped minus, giving -150, and the address before '?' and the #top
  // after the query are dropped. The position "startup" leaves Position empty, just as if it were
  // not given. show and present are accepted without changing anything checked here.
  const Case Cases[] = {
      {"nothing", Line({}), {}, {}, {}, {}, false, {}, {}, "", false},
      {"options",
       Line({"--position", "-20", "--voltage=58", "--load", "50", "--load-kind", "fan",
             "--rotor-resistance", "500", "--rotate", "--view", "rotor", "--pixels", "exact",
             "--lang", "de", "--reset-window"}),
       -20, 500, 58, Fan, true, true, true, "de", true},
      {"a query", Line({"position=-20&rotor=500&voltage=58&load=50&load-kind=fan&rotate&"
                        "view=rotor&pixels=exact&lang=de"}),
       -20, 500, 58, Fan, true, true, true, "de", false},
      {"its '?'", Line({"?load=-60&position=40&view=stator&pixels=sharp"}), 40, {}, {}, Drives,
       false, false, false, "", false},
      {"a whole link, %-escapes",
       Line({"https://example.org/ferrodyn.html?position=%2D150&rotate=true#top"}), -150, {}, {},
       {}, true, {}, {}, "", false},
      {"options and a query", Line({"--pixels", "exact", "position=-5", "--voltage", "100"}), -5,
       {}, 100, {}, false, {}, true, "", false},
      {"start-up", Line({"--position", "startup", "--rotor-resistance", "25"}), {}, 25, {}, {},
       false, {}, {}, "", false},
      {"the page's ways of showing it", Line({"position=-30&show=chart&present=1"}), -30, {}, {},
       {}, false, {}, {}, "", false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TStartRequest Request = ParseStartArguments(C.Arguments);
    // A refused line leaves no state worth comparing, so the test stops here and prints the
    // refusal.
    ASSERT_EQ(Request.Action, TStartAction::OpenWindow) << Request.Text.toStdString();
    const TLinkRequest& L = Request.Link;
    EXPECT_EQ(L.State.Position, C.Position);
    // The settings hold plain numbers, so one that was not given is expected at its rated 100
    // percent.
    EXPECT_EQ(L.State.Settings.RotorResistance, C.RotorResistance.value_or(100));
    EXPECT_EQ(L.State.Settings.Voltage, C.Voltage.value_or(100));
    EXPECT_EQ(L.State.Load, C.Load);
    EXPECT_EQ(L.State.Rotating, C.Rotate);
    // No view given and view=stator both come out as false. ExactPixels below stays optional
    // instead, so that pixels=sharp (false) can be told from no choice at all (empty).
    EXPECT_EQ(L.State.RotorView, C.RotorView.value_or(false));
    EXPECT_EQ(L.State.ExactPixels, C.ExactPixels);
    EXPECT_EQ(L.Language, C.Language);
    EXPECT_TRUE(L.Notes.empty());
    EXPECT_EQ(Request.ResetWindow, C.ResetWindow);
  }
}

}  // namespace
}  // namespace ferrodyn
