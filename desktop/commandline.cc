/*
 * Turns the program's arguments into one TStartRequest for main to act on; nothing is printed and
 * no window opens here. ParseDesktopArguments does the reading, and this code decides which of its
 * results counts and words the help. The help joins fixed passages with two generated parts, the
 * link names and the option list. The version text needs the application's name and version set
 * beforehand.
 */
#include "desktop/commandline.h"

#include <QCoreApplication>
#include <string>
#include <string_view>
#include <vector>

#include "state/about.h"
#include "state/arguments.h"
#include "state/options.h"

namespace ferrodyn {

namespace {

constexpr std::string_view kUsage = "Usage: ferrodyn [options] [QUERY]\n\n";

// Ends in a colon and a newline because Help puts the lines of LinkNames straight after it.
constexpr std::string_view kDescription =
    R"(Shows how an induction machine works. Drag the slip slider: the window shows the
machine's cross-section with its currents and magnetic field lines, the phasor diagram
of the stator and rotor currents, and the torque-slip curve with the operating point.
"Start Rotation" animates the rotating field; beneath the readouts it can be paused
(Space), stepped a tick back or forward (, and .), slowed, and seen from the rotor.
F1 lists every key. The pictures are drawn sharp at the screen's resolution; the menu's
"Exact pixels" (or --pixels exact) shows the window's exact pixels instead.

The options open the window at a state as its controls would set it: the settings and
the load first, then the slider's position, the rotation and the view. QUERY is a page
link's query, such as 'position=-20&circle=1' (with or without its '?', or the whole
link); its parameters stand for the options of their names with their values, "circle"
for --circle-diagram and "rotate" alone for --rotate:
)";

constexpr std::string_view kGivenOnce =
    R"(Each option is given once (--pin up to three times), by its name or in the query,
and takes the values the exporter takes.

The window remembers its size and place, exact or sharp pixels and its zoom from one
run to the next (in ~/.config/ferrodyn/ferrodyn.conf); --pixels chooses for one run,
and --reset-window forgets them.

)";

// The newline that opens the raw string is part of the text and sets this passage off from the
// option list before it.
constexpr std::string_view kAfterOptions =
    R"(
Qt's own options, such as -platform NAME or -style NAME, are accepted as well.
ferrodyn-export writes the same pictures, animation and state without a display.

Exit status: 0 the window was closed, or the help or version printed; 1 no display,
or the window could not start; 2 bad input (no window opens).
)";

// "  position, view, ... and lang": the link's names of the options, indented, in lines of at
// most 86 characters.
std::string LinkNames() {
  constexpr std::size_t kWidth = 86;
  std::vector<std::string_view> Names;
  for (const TOption& O : Options())
    if (!O.Link.empty() && (O.Optional & kInDesktop)) Names.push_back(O.Link);
  std::string Text;
  std::string Line = " ";
  // The names are gathered first because the comma and the "and" depend on how many there are. Of
  // A, B and C, the first gets a comma (0 + 2 < 3), the second none, and the last "and ", which
  // gives "A, B and C". A single name stands bare.
  for (std::size_t I = 0; I < Names.size(); ++I) {
    const std::string Word = std::string(I == 0                  ? ""
                                         : I + 1 == Names.size() ? "and "
                                                                 : "") +
                             std::string(Names[I]) + (I + 2 < Names.size() ? "," : "");
    // The 1 counts the space before the word: a line of 80 takes a word of 5 (86) but not one of 6
    // (87). Line starts as one space, so the first word is indented by two.
    if (Line.size() + 1 + Word.size() > kWidth) {
      Text += Line + "\n";
      Line = " ";
    }
    Line += " " + Word;
  }
  return Text + Line + "\n";
}

std::string Help() {
  return std::string(kUsage) + std::string(kDescription) + LinkNames() + std::string(kGivenOnce) +
         "Options:\n" + OptionsHelp(kInDesktop) + std::string(kAfterOptions);
}

}  // namespace

TStartRequest ParseStartArguments(const QStringList& Arguments) {
  std::vector<std::string> Texts;
  for (const QString& Argument : Arguments.mid(1)) Texts.push_back(Argument.toStdString());
  // The views point into Texts, so they are made once it is full: growing the vector could move
  // the strings' characters away from under them.
  const std::vector<std::string_view> Views(Texts.begin(), Texts.end());
  TDesktopArguments Parsed = ParseDesktopArguments(Views);
  TStartRequest Request;
  // An error comes before help, and help before version. In these three cases Link and ResetWindow
  // keep their defaults.
  if (!Parsed.Error.empty()) {
    Request.Action = TStartAction::Refuse;
    Request.Text = QString::fromStdString(Parsed.Error);
  } else if (Parsed.Help) {
    Request.Action = TStartAction::PrintHelp;
    Request.Text = QString::fromStdString(Help());
  } else if (Parsed.Version) {
    Request.Action = TStartAction::PrintVersion;
    Request.Text = QCoreApplication::applicationName() + QLatin1Char(' ') +
                   QCoreApplication::applicationVersion() + QLatin1Char('\n') +
                   QLatin1String(kCopyrightLine) + QLatin1Char('\n');
  } else {
    // Action keeps its default, OpenWindow.
    Request.Link = std::move(Parsed.Link);
    Request.ResetWindow = Parsed.ResetWindow;
  }
  return Request;
}

}  // namespace ferrodyn
