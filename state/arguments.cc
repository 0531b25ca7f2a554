/*
 * Turns the command lines of the exporter and of the desktop program into requests, help texts or
 * one error message. Both parsers hand their arguments to ReadOptions, which finds each option in
 * the shared option table, limits repeats and passes the value to the caller's Take function; most
 * values then reach a TExportRequest through TakeOption. Checks that involve several options run
 * after that loop, so they hold whatever order the options come in. The help texts are filled from
 * the same option and setting tables the parsers consult, so names, ranges and keys follow a
 * change there. The scenario table and the picture file names are laid out here too.
 */
#include "state/arguments.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "state/about.h"
#include "state/message.h"
#include "state/statejson.h"
#include "window/ferrodyna.h"
#include "words/scenarios.h"

namespace ferrodyn {

namespace {

// The program's help around its options; then what each command does, after its usage and
// before its options.
constexpr std::string_view kProgramHelp =
    R"(Runs the Ferrodyn window off screen, moves its slip slider to a position as a user
would, and exports what the window then holds and shows.

Commands:
  state      print the window's state as one JSON object on stdout
  png        write the three views, the whole window and the power flow as PNG pictures
  animation  write the rotating field, as the window animates it, as a looping GIF
  icon       write the machine's disc from the cross-section as a square PNG icon
  svg        write the same pictures as png, as SVG: paths, sharp at any size
  pdf        write the window and each view, one a page, as one PDF
  curves     print every slider position's numbers as a CSV table for a spreadsheet
  scenarios  print the prepared scenarios for a lesson: each title and its link

A position is an integer from {min} to {max} (slip = -position/100; 0 gives slip 0.00001),
or "startup": the window right after start-up, slip exactly 0, no handler run. All but
icon also take the machine's settings, each the rated machine's by default:
{settings};
and a load on its shaft, --load and --load-kind (none by default).
"ferrodyn-export <command> --help" gives a command's options.

)";

// ProgramHelp appends this text as it stands, so a placeholder in braces would be printed
// literally here.
constexpr std::string_view kExitStatusHelp =
    R"(Exit status: 0 done; 1 the export failed (no file is left half-written, none replaced;
what went to standard output, a FIFO or a device stays there); 2 bad input (nothing is
done).
)";

// Described fills {parameters}, {pin-keys} and {supply}; the other braces are JSON notation and
// stay. The text has no blank line, so it counts as one paragraph and is wrapped anew as a whole:
// the line breaks here do not survive.
constexpr std::string_view kStateHelp =
    R"(Prints one JSON object on stdout: the state the window holds after the slider was moved
to P. Keys: position, slip, stator_current and rotor_current ([re, im]), stator_vector
and rotor_vector ([x, y]), sheets ({"rotor", "stator"}: D2, D3, D4, C1, C2, C3 per unit
of current, C of r^p and D of r^-p, r in pixels, p the pole pairs, 1 unless "pole_pairs"
gives it), field ({"sin", "cos"}: the same six; "radii": R1, R2, R3), lines (each traced field line's
radius, angle1 and angle2), phasor (the tips handed to the arrow drawing; rotor_tip is
null at start-up, where no rotor phasor is drawn), chart_dot (the operating point's
pixel in the torque chart), readouts (the numbers the window shows below its pictures,
unrounded: mode, speed, rpm, torque, stator_current, rotor_current, power_factor; off
the rated supply or with more than two poles also {supply}),
parameters (the machine's settings: {parameters}), power (where the power goes, per unit, unrounded:
input, airgap, rotor_loss, mechanical, and efficiency, null where no power is converted
usefully; where the machine has a stator loss also stator_loss), breakdown (with a
stator loss or off the rated supply only: the motor's and the generator's, each {"slip",
"torque"}), circle_diagram (with a stator loss or --circle-diagram: power_line and torque_line, each two points
[re, im] of the stator current's locus, and the readings of the construction at the
operating point: input, airgap, mechanical, slip and efficiency), pins (with --pin only:
each pinned machine's {pin-keys}, position, and its slip and torque there) and load (null without
one; else torque in percent, kind, and the slips where the torque curve crosses the
load's, ascending: stable_slips and unstable_slips). Each number is the shortest decimal
that reads back as the same double; every value the window holds is exact in a double,
so the dump is exact.
)";

// The list of files keeps its columns because the text holds no opening brace. With one, Described
// would turn its line breaks into spaces and run the list together.
constexpr std::string_view kPngHelp =
    R"(Writes into the folder DIR, pixel for pixel as the window shows them after the slider
was moved to P:
  section.png   the cross-section, 300 x 300
  phasor.png    the phasor diagram, 250 x 300
  chart.png     the torque-slip chart, 250 x 100
  window.png    the three views placed as in the window, on white, 620 x 406,
                without the slider and the button
  power.png     the power flow, 250 x 100, as the window's panel shows it
Each file is written under a temporary name and renamed into place once all five are
complete, so an export that fails or is interrupted replaces nothing. With --sharp each
is drawn antialiased at --scale, its lines and curves from their unrounded positions.
)";

constexpr std::string_view kSvgHelp =
    R"(Writes into the folder DIR the pictures png writes, as SVG documents: section.svg,
phasor.svg, chart.svg, window.svg and power.svg. Each holds the picture's lines, curves
and areas as paths at their unrounded positions, drawn as png --sharp draws them, so it
stays sharp at any size in a browser, a slide or a printed page; its size is the
picture's in pixels. The five appear together, as png's do.
)";

constexpr std::string_view kPdfHelp =
    R"(Writes one PDF of five pages: the window's three views as placed in the window, then
the cross-section, the phasor diagram, the torque-slip chart and the power flow, each
on a page of its own, a point per pixel. Lines, curves and areas are paths, drawn as
png --sharp draws them. The file is written under a temporary name and renamed into
place when complete.
)";

// Each placeholder stands here once, which is what Described expects: it replaces the first
// occurrence of a key in a paragraph.
constexpr std::string_view kCurvesHelp =
    R"(Prints on stdout a CSV table (RFC 4180, rows ending in CR LF) of every slider position
from -200 to 100, as the window shows it with the settings and load given: the first row
names the columns, position, then slip, speed, rpm, torque, stator_current_re,
stator_current_im, stator_current (its magnitude), the rotor current's likewise,
power_factor, input, airgap, rotor_loss, mechanical, efficiency (an empty field where the
state gives null), stator_loss where the machine has one, load_torque (the load's torque
at the row's slip) with a load, the settings: {parameters}, and off the rated supply
{supply}. Each number is the state's at that position, bit for
bit, in the shortest form that reads back exactly.
)";

constexpr std::string_view kScenariosHelp =
    R"(Prints the scenarios prepared for a lesson, as the desktop's menu and the page list
them: a row each, its title, then the query of the page link that opens it (give it to
the page after its address, or to ferrodyn as one argument).
)";

constexpr std::string_view kAnimationHelp =
    R"(At position P, clicks "Start Rotation" and writes what the cross-section shows during
the first N timer ticks as a looping animated GIF. The window ticks every 10 ms;
browsers slow down frame delays below 2 centiseconds, so the GIF holds the pictures of
every second tick (the 1st, 3rd, 5th, ...) for 2 cs each and plays at the window's
speed, 2 degrees of field turn per 10 ms. For an odd N the last picture stands for one
tick more. 90 ticks turn the field lines half a turn, back onto themselves; 180 bring
the current arrows back to their start.
)";

constexpr std::string_view kIconHelp =
    R"(Writes the program's icon as the window draws it after the slider was moved to P: the
machine's disc from the cross-section (201 x 201 pixels about its centre), on a clear
ground, scaled down to N x N pixels. Each icon pixel is the mean of the pixels it
covers, weighted by the part it covers, so its edge and its lines are smooth; what
the window draws outside the disc is left out. The file is an 8-bit RGBA PNG, written
under a temporary name and renamed into place when complete.
)";

// Ties a command's word to its request value, its options and its help. The views are stored
// without a copy, so they must refer to text that lasts as long as the table, such as literals.
struct TCommandInfo {
  std::string_view Name;
  TExportCommand Command;
  // Tested against the Required and Optional masks of each TOption, so this one bit decides what
  // the command accepts, what it demands and what its help lists.
  unsigned Place;  // its bit in the option table
  std::string_view Description;
};

// ParseArguments looks up the first argument here. The command names are also written out by hand
// in kProgramHelp and in two error messages of ParseArguments, so a new command has to be added
// there as well.
constexpr TCommandInfo kCommands[] = {
    {"state", TExportCommand::State, kInState, kStateHelp},
    {"png", TExportCommand::Png, kInPng, kPngHelp},
    {"animation", TExportCommand::Animation, kInAnimation, kAnimationHelp},
    {"icon", TExportCommand::Icon, kInIcon, kIconHelp},
    {"svg", TExportCommand::Svg, kInSvg, kSvgHelp},
    {"pdf", TExportCommand::Pdf, kInPdf, kPdfHelp},
    {"curves", TExportCommand::Curves, kInCurves, kCurvesHelp},
    {"scenarios", TExportCommand::Scenarios, kInScenarios, kScenariosHelp},
};

// An empty list gives an empty text and a single item stands alone; two give "a and b", three give
// "a, b and c".
std::string Join(const std::vector<std::string_view>& Items) {
  std::string Text;
  for (std::size_t I = 0; I < Items.size(); ++I) {
    // The separator goes before an item, so the last item gets " and ". With three items, I = 1
    // gives ", " (2 is not 3) and I = 2 gives " and ".
    if (I > 0) Text += I + 1 == Items.size() ? " and " : ", ";
    Text += Items[I];
  }
  return Text;
}

// The names of the options taken at Place that it needs (Required) or takes if given.
std::vector<std::string_view> Names(unsigned Place, bool Required) {
  // Follows the order of the option table, so help and error messages name options in the same
  // order. The views refer to the names in that table.
  std::vector<std::string_view> List;
  for (const TOption& O : Options())
    if ((Required ? O.Required : O.Optional) & Place) List.push_back(O.Name);
  return List;
}

// "--position and --out", and ", and optionally --scale and --sharp".
std::string Takes(const TCommandInfo& Info) {
  const auto Required = Names(Info.Place, true);
  const auto Optional = Names(Info.Place, false);
  // Without a required option the text must not begin with ", and", so the optional ones are
  // worded on their own, or as "no options" where there are none either.
  if (Required.empty()) return Optional.empty() ? "no options" : "optionally " + Join(Optional);
  std::string Text = Join(Required);
  if (!Optional.empty()) Text += ", and optionally " + Join(Optional);
  return Text;
}

// The machine's settings as the state and the table name them: every key, or (Parameters)
// those always listed, and the others with where they are ("…, and k where it is not 0"), each
// that applies only under a choice with that choice.
std::string SettingKeys(bool Parameters) {
  // The flag picks both the wording and the column of the setting table that decides which keys
  // are unconditional: AlwaysListed for the state's parameters, InEveryPin for a pin's keys.
  std::string Text;
  for (std::size_t I = 0; I < kSettingCount; ++I) {
    const TSetting& Setting = kSettings[I];
    // The pin keys get plain commas throughout because kStateHelp continues the list after them
    // with "position, and its slip"; an "and" here would end it too early.
    if (I > 0) Text += I + 1 == kSettingCount && Parameters ? ", and " : ", ";
    Text += Setting.Json;
    if (!(Parameters ? Setting.AlwaysListed : Setting.InEveryPin))
      Text += " where it is not " + ValueWord(Setting, Setting.Rated);
    // FindSetting's result is used unchecked, so a setting's OnlyWith must be empty or name a
    // setting that exists.
    if (!Setting.OnlyWith.empty())
      Text += " (with " + std::string(FindSetting(Setting.OnlyWith)->Json) + " " +
              ValueWord(*FindSetting(Setting.OnlyWith), Setting.OnlyWithValue) + ")";
  }
  return Text;
}

// The keys of the supply's numbers, which the state and the table give off the rated supply:
// "a, b and c".
std::string SupplyKeys() {
  // Default settings are enough, since just the names of the pairs are used and their values are
  // ignored.
  const auto Numbers = SupplyNumbers(TMachineSettings{});
  std::string Text;
  for (std::size_t I = 0; I < Numbers.size(); ++I)
    Text += std::string(I == 0 ? "" : I + 1 == Numbers.size() ? " and " : ", ") + Numbers[I].first;
  return Text;
}

// A command's description with the settings' keys filled in, each paragraph that names them
// wrapped anew.
std::string Described(std::string_view Description) {
  // Splits the text at blank lines and puts it together again with the same blank lines, so that a
  // paragraph without placeholders keeps its layout exactly.
  std::string Text;
  for (std::size_t From = 0; From < Description.size();) {
    // In the last paragraph find returns npos and min turns that into the text's length, so the
    // substring ends properly; From then passes the length and the loop stops.
    const std::size_t End = std::min(Description.find("\n\n", From), Description.size());
    std::string Paragraph(Description.substr(From, End - From));
    // Any opening brace leads to rewrapping, even one that belongs to no placeholder, because a
    // filled-in list can make lines of any length.
    if (Paragraph.find('{') != std::string::npos) {
      for (const auto& [Key, Keys] :
           {std::pair{std::string_view("{parameters}"), SettingKeys(true)},
            std::pair{std::string_view("{pin-keys}"), SettingKeys(false)},
            std::pair{std::string_view("{supply}"), SupplyKeys()}})
        if (const std::size_t At = Paragraph.find(Key); At != std::string::npos)
          Paragraph.replace(At, Key.size(), Keys);
      // Noted before the line breaks become spaces. A paragraph followed by a blank line was cut
      // before its "\n\n" and so does not end in a line break; the one WrapParagraph leaves at the
      // end is then dropped, or the gap would grow by a line.
      const bool EndsLine = Paragraph.ends_with('\n');
      std::replace(Paragraph.begin(), Paragraph.end(), '\n', ' ');
      Paragraph = WrapParagraph(Paragraph);
      if (!EndsLine) Paragraph.pop_back();
    }
    Text += Paragraph;
    if (End < Description.size()) Text += "\n\n";
    // Skips the two line breaks just copied.
    From = End + 2;
  }
  return Text;
}

// The usage line and the option list are made from the same Place bit that ReadOptions checks, so
// the help shows what the parser accepts for this command.
std::string CommandHelp(const TCommandInfo& Info) {
  return UsageText(Info.Name, Info.Place) + "\n" + Described(Info.Description) + "\nOptions:\n" +
         OptionsHelp(Info.Place);
}

std::string ProgramHelp() {
  // Dereferenced unchecked: the state command must keep taking --position, whose range supplies
  // the limits shown in the program's help.
  const TOption& Position = *FindOption("--position", kInState);
  std::string Prose(kProgramHelp);
  // Replaces the first occurrence of Key, which must be present: find would otherwise return npos,
  // and replace throws out_of_range for that position.
  const auto Fill = [&Prose](std::string_view Key, long long Value) {
    Prose.replace(Prose.find(Key), Key.size(), std::to_string(Value));
  };
  Fill("{min}", Position.Min);
  Fill("{max}", Position.Max);
  // An option is a machine setting when its long name without the dashes is known to FindSetting,
  // so a new setting option appears in the help without a change here.
  std::vector<std::string_view> Settings;
  for (const TOption& O : Options())
    if (O.Name.starts_with("--") && FindSetting(O.Name.substr(2))) Settings.push_back(O.Name);
  // The key takes in the semicolon and the line break, so that the semicolon is wrapped along with
  // the names and the wrapped text brings its own line end.
  const std::string_view Key = "{settings};\n";
  Prose.replace(Prose.find(Key), Key.size(), WrapParagraph(Join(Settings) + ";"));
  return "Usage: ferrodyn-export <command> [options]\n\n" + Prose + "Options:\n" +
         OptionsHelp(kInExporter) + "\n" + std::string(kExitStatusHelp);
}

// An absent request together with an empty help text leaves the message as the sign of bad input.
TParsedArguments Failure(std::string Message) {
  return {std::nullopt, {}, std::move(Message)};
}

// "--position 'x' is not a slider position; give an integer from -200 to 100, or startup": the
// problem with Value given to Option, named as it was given.
std::string ValueProblem(std::string_view Name, const TOption& Option, std::string_view Value) {
  return std::string(Name) + " " + Quoted(Value) + " is not " + std::string(Option.What) +
         "; give " + AcceptedValues(Option) + std::string(Option.Unit);
}

// Fills Request from one option's value, the option named AsGiven; returns an error
// message or "".
std::string TakeOption(TExportRequest& Request, const TOption& Option, std::string_view AsGiven,
                       std::string_view Value) {
  // The choice of field goes by the table's name, so a short name or a link's name lands in the
  // same place as the long one; AsGiven serves the error messages.
  const std::string_view Name = Option.Name;
  if (Option.Kind == TValueKind::Path) {
    // "--out=" passes ReadOptions as an option with an empty value, so the empty path is refused
    // here.
    if (Value.empty()) return std::string(Name) + " is empty; give a path";
    Request.Out = std::string(Value);
    return {};
  }
  TWindowState& State = Request.State;
  // Handled before ReadValue, whose result is an integer: an empty Position stands for the window
  // right after start-up, which differs from position 0.
  if (Name == "--position" && Value == "startup") {
    State.Position.reset();
    return {};
  }
  if (Option.Kind == TValueKind::Pin) {
    const std::optional<TPin> Pin = ReadPin(Value);
    if (!Pin) return ValueProblem(AsGiven, Option, Value);
    // Pins add up where other options overwrite. ReadOptions has already checked their number
    // against the option's Most before this is called.
    State.Pins.push_back(*Pin);
    return {};
  }
  // For an option with a choice of words N is the word's index from 0, as the lookup in
  // Option.Words shows; comparisons with 1 below therefore mean the second word.
  const std::optional<long long> N = ReadValue(Option, Value);
  if (!N) return ValueProblem(AsGiven, Option, Value);
  // Narrowed without a check, so the range in the option table must fit an int. --from-tick is
  // stored from N itself and is not bound by this.
  const int I = static_cast<int>(*N);
  if (Name == "--position") State.Position = I;
  if (Name == "--ticks") Request.Ticks = I;
  if (Name == "--size") Request.Size = I;
  if (Name == "--from-tick") Request.FromTick = *N;
  if (Name == "--view") State.RotorView = I == 1;
  // Takes the word from the option table and not from the argument.
  if (Name == "--lang") Request.Language = Option.Words[static_cast<std::size_t>(I)];
  if (Name == "--paper") Request.Letter = I == 1;
  // A setting's option is its Id with two dashes in front, so all settings pass through SetValue
  // and need no line of their own.
  if (Name.starts_with("--"))
    if (const TSetting* Setting = FindSetting(Name.substr(2)))
      SetValue(State.Settings, *Setting, I);
  // Whichever of the two comes first creates the load and the other fills in its part, so their
  // order is free. A kind without a torque also creates one, which TogetherProblem rejects
  // afterwards.
  if (Name == "--load" || Name == "--load-kind") {
    if (!State.Load) State.Load = TLoad{};
    if (Name == "--load")
      State.Load->Torque = I;
    else
      State.Load->Kind = I == 1 ? TLoadKind::Fan : TLoadKind::Constant;
  }
  return {};
}

// An option that is a decimal where its switch is given (Decimal), else an integer: --scale.
std::string TakeNumber(TExportRequest& Request, const TOption& Option, std::string_view Value,
                       bool Decimal) {
  // Stays empty when the chosen reader refuses the value. An integer is widened to double, so both
  // cases store the same type, and the message below names the form that was expected and the
  // switch that would allow a decimal.
  std::optional<double> Number;
  if (Decimal)
    Number = ReadDecimal(Option, Value);
  else if (const std::optional<long long> N = ReadValue(Option, Value))
    Number = static_cast<double>(*N);
  if (!Number)
    return std::string(Option.Name) + " " + Quoted(Value) + " is not " + std::string(Option.What) +
           "; give " + (Decimal ? AcceptedDecimals(Option) : AcceptedValues(Option)) +
           (Decimal ? " with " + std::string(Option.DecimalWith) : std::string());
  // A further option with a DecimalWith needs its own line here, or its value would be read and
  // then dropped.
  if (Option.Name == "--scale") Request.Scale = *Number;
  return {};
}

// Compares the whole argument, so "--help=x" does not count as a request for help. FindOption's
// result is used unchecked: --help must stay an option taken at kInExporter, also for the desktop
// program, which calls this too.
bool IsHelp(std::string_view Arg) {
  const TOption* Help = FindOption("--help", kInExporter);
  return Arg == Help->Name || Arg == Help->Short;
}

// The exporter asks this of its first argument alone; after a command, --version is looked up like
// any other option of that command.
bool IsVersion(std::string_view Arg) {
  const TOption* Version = FindOption("--version", kInExporter);
  return Arg == Version->Name || Arg == Version->Short;
}

// The link names of the options taken at Place: "position, view, ... and lang".
std::string LinkNames(unsigned Place) {
  // An option without a link name is left out, since a link has no way to give it.
  std::vector<std::string_view> Links;
  for (const TOption& O : Options())
    if (!O.Link.empty() && ((O.Required | O.Optional) & Place)) Links.push_back(O.Link);
  return Join(Links);
}

// A link's query in Arg: all of it, or what follows the link's '?', up to its '#'.
std::string_view QueryOf(std::string_view Arg) {
  // "page?position=5#top" gives "position=5", and "position=5" gives itself. Without a '#', find
  // returns npos and substr keeps everything.
  if (const std::size_t Mark = Arg.find('?'); Mark != std::string_view::npos)
    Arg.remove_prefix(Mark + 1);
  return Arg.substr(0, Arg.find('#'));
}

// Takes one option with its value ("" for a switch), the option named as it was given: a long or
// short name, or a link's name. Returns a problem, or "".
using TTake = std::function<std::string(const TOption& Option, std::string_view Name,
                                        std::string_view Value)>;

// Reads Args in order as the options taken at Place, each "--name value" or "--name=value" (a
// value may start with '-'), giving each to Take. Returns the first problem, or "": an option
// not taken at Place (Unknown words it, from the argument), one given twice, a switch given a
// value, a value missing, or Take's. Where Queries, an argument that does not start with '-' is a
// link's query (QueryOf): each of its parameters is the option of that link name given its value,
// a switch alone or with one of its link's words; such a value lives only during Take. Seen gets
// the options in the order given.
std::string ReadOptions(std::span<const std::string_view> Args, unsigned Place, bool Queries,
                        const std::function<std::string(std::string_view)>& Unknown,
                        std::vector<const TOption*>& Seen, const TTake& Take) {
  // Counts by address, so the long, short and link names of one table entry share one limit: a
  // position given both by --position and in a link's query is refused as given twice.
  const auto Once = [&Seen](const TOption* Option, std::string_view Name) -> std::string {
    const auto Times = std::count(Seen.begin(), Seen.end(), Option);
    if (Times >= Option->Most)
      return Option->Most == 1
                 ? std::string(Name) + " is given twice; give it once"
                 : std::string(Name) + " is given more than " + std::to_string(Option->Most) +
                       " times; give it at most " + std::to_string(Option->Most) + " times";
    // Recorded before the value is read. The checks after the loop rely on Seen holding each
    // accepted option, once for every time it was given.
    Seen.push_back(Option);
    return {};
  };
  const auto Alone = [](std::string_view Name) {
    return std::string(Name) + " takes no value; give it alone";
  };
  for (std::size_t I = 0; I < Args.size(); ++I) {
    std::string_view Name = Args[I];
    // Several queries may be given, and options may stand between them; they all share Seen, so a
    // repeat across them is noticed.
    if (Queries && !Name.starts_with('-')) {
      for (const auto& [Link, Value] : ReadQuery(QueryOf(Name))) {
        const TOption* Option = FindLinkOption(Link);
        // The page's own ways of showing a state (one view alone, the presentation) do not
        // change the state a link opens at: a copied link that has them still opens.
        if (Option != nullptr && Option->Name.empty() && (Option->Required | Option->Optional) == 0)
          continue;
        // Has to follow the skip above, because an option with neither mask set would fail this
        // test as well and make the link unusable.
        if (Option == nullptr || ((Option->Required | Option->Optional) & Place) == 0)
          return "unknown link parameter " + Quoted(Link) + "; a link takes " + LinkNames(Place);
        if (std::string Error = Once(Option, Link); !Error.empty()) return Error;
        // ReadValue serves as a check of the word here; the desktop's Take does not look at a
        // switch's value.
        if (Option->Kind == TValueKind::Switch && !ReadValue(*Option, Value)) return Alone(Link);
        if (std::string Error = Take(*Option, Link, Value); !Error.empty()) return Error;
      }
      continue;
    }
    // Optional, to tell a missing value from an empty one: "--out" goes on to use the next
    // argument, while "--out=" has the value "".
    std::optional<std::string_view> Value;
    // Splits at the first '=', so a value may contain more of them: "--name=a=b" gives "a=b". A
    // short name is not split and is looked up together with its '='.
    if (const std::size_t Eq = Name.find('='); Name.starts_with("--") && Eq != Name.npos) {
      Value = Name.substr(Eq + 1);
      Name = Name.substr(0, Eq);
    }
    // An argument without a dash finds no option and goes to Unknown, which the exporter words as
    // an unexpected argument.
    const TOption* Option = Name.starts_with('-') ? FindOption(Name, Place) : nullptr;
    if (Option == nullptr) return Unknown(Name);
    if (std::string Error = Once(Option, Name); !Error.empty()) return Error;
    if (Option->Kind == TValueKind::Switch) {
      if (Value) return Alone(Name);
    } else if (!Value) {
      if (I + 1 == Args.size()) return std::string(Name) + " needs a value";
      Value = Args[++I];
    }
    if (std::string Error = Take(*Option, Name, Value.value_or("")); !Error.empty()) return Error;
  }
  return {};
}

// Whether Seen holds the option Name.
bool IsGiven(const std::vector<const TOption*>& Seen, std::string_view Name) {
  // Compares the table's name, so an option given by its short or link name is found under its
  // long one.
  return std::any_of(Seen.begin(), Seen.end(),
                     [Name](const TOption* S) { return S->Name == Name; });
}

// The problem with options given without the one they need: --load-kind without --load.
std::string TogetherProblem(const std::vector<const TOption*>& Seen,
                            const TMachineSettings& Settings) {
  // Needs the complete list of options and the final settings, so it may run only after
  // ReadOptions has succeeded.
  if (IsGiven(Seen, "--load-kind") && !IsGiven(Seen, "--load"))
    return "--load-kind needs --load; give the load's torque with --load L";
  // A setting that applies only under another's choice needs that choice.
  for (const TSetting& Setting : kSettings) {
    const std::string Name = "--" + std::string(Setting.Id);
    // Judged by the final settings and not by whether the other option was given, so a choice that
    // already holds by default is enough.
    if (!IsGiven(Seen, Name) || Applies(Settings, Setting)) continue;
    // Dereferenced unchecked: a setting that Applies turns down must name an existing one in
    // OnlyWith, and OnlyWithValue must be an index into that one's Choices.
    const TSetting& Choice = *FindSetting(Setting.OnlyWith);
    const std::string Needed =
        "--" + std::string(Choice.Id) + " " +
        std::string(Choice.Choices[static_cast<std::size_t>(Setting.OnlyWithValue)]);
    return Name + " needs " + Needed + "; give " + Needed + " too";
  }
  return {};
}

}  // namespace

std::string ScenariosTable() {
  // Padded by characters, not bytes: a title may hold a minus sign or a subscript.
  const auto Length = [](std::string_view Text) {
    // In UTF-8 each byte after a character's first has the form 10xxxxxx, so leaving those out
    // counts characters. A minus sign, E2 88 92, is three bytes and counts as one.
    return static_cast<std::size_t>(std::count_if(Text.begin(), Text.end(), [](char C) {
      return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    }));
  };
  // A pass of its own, since the first row's padding already depends on the longest title.
  std::size_t Widest = 0;
  for (const TScenario& S : kScenarios) Widest = std::max(Widest, Length(S.Title));
  std::string Table;
  for (const TScenario& S : kScenarios) {
    Table += S.Title;
    // The longest title gets two spaces. With Widest 20, a title of 14 characters gets 20 + 2 - 14
    // = 8. The unsigned difference cannot wrap, because Widest is at least every length.
    Table.append(Widest + 2 - Length(S.Title), ' ');
    Table += "?" + std::string(S.Query) + "\n";
  }
  return Table;
}

std::string_view ExportVersion() {
  return FERRODYN_VERSION;
}

// Returns a request, a text to print or an error, with the other two left empty. The first problem
// met ends the parse, so the order of the checks decides which message a user with several
// mistakes sees.
TParsedArguments ParseArguments(std::span<const std::string_view> Args) {
  if (Args.empty())
    return Failure(
        "no command given; give state, png, animation, icon, svg, pdf, curves or scenarios (or "
        "--help)");
  const std::string_view First = Args[0];
  if (IsHelp(First)) return {std::nullopt, ProgramHelp(), {}};
  if (IsVersion(First))
    return {std::nullopt,
            "ferrodyn-export " + std::string(ExportVersion()) + "\n" + kCopyrightLine + "\n",
            {}};

  const TCommandInfo* Info = nullptr;
  for (const TCommandInfo& C : kCommands)
    if (C.Name == First) Info = &C;
  if (Info == nullptr) {
    const std::string What = First.starts_with("-") ? "option " : "command ";
    return Failure("unknown " + What + Quoted(First) +
                   "; give a command first: state, png, animation, icon, svg, pdf, curves or "
                   "scenarios (or --help, "
                   "--version)");
  }
  // Help is looked for before any option is read, so it is shown even beside mistakes, and also
  // where --help stands in the place of a value.
  for (const std::string_view Arg : Args.subspan(1))
    if (IsHelp(Arg)) return {std::nullopt, CommandHelp(*Info), {}};

  TExportRequest Request;
  Request.Command = Info->Command;
  std::vector<const TOption*> Seen;
  // The views stay valid because they point into Args: queries are not read here, and those would
  // give values that last only during Take.
  std::vector<std::pair<const TOption*, std::string_view>> Deferred;
  const auto Unknown = [Info](std::string_view Name) {
    return std::string(Name.starts_with("-") ? "unknown option " : "unexpected argument ") +
           Quoted(Name) + " for " + std::string(Info->Name) + "; it takes " + Takes(*Info);
  };
  const auto Take = [&Request, &Deferred](const TOption& Option, std::string_view Name,
                                          std::string_view Value) -> std::string {
    // Switches are finished here, as TakeOption would try to read a value for them. One without a
    // line here is accepted and recorded in Seen, and takes effect through the checks on Seen
    // alone.
    if (Option.Kind == TValueKind::Switch) {
      if (Option.Name == "--run-up") Request.RunUp = true;
      if (Option.Name == "--sharp") Request.Sharp = true;
      if (Option.Name == "--circle-diagram") Request.State.CircleDiagram = true;
      if (Option.Name == "--decimal-comma") Request.DecimalComma = true;
      if (Option.Name == "--no-labels") Request.Labels = false;
      return {};
    }
    // Read once all are seen: whether it is a decimal depends on another option.
    if (!Option.DecimalWith.empty()) {
      Deferred.push_back({&Option, Value});
      return {};
    }
    return TakeOption(Request, Option, Name, Value);
  };
  if (std::string Error =
          ReadOptions(Args.subspan(1), Info->Place, /*Queries=*/false, Unknown, Seen, Take);
      !Error.empty())
    return Failure(std::move(Error));
  // Usable from here on, when Seen is complete. Reading the deferred numbers now lets the switch
  // that allows a decimal stand before or after the number.
  const auto Given = [&Seen](std::string_view Name) { return IsGiven(Seen, Name); };
  for (const auto& [Option, Value] : Deferred)
    if (std::string Error = TakeNumber(Request, *Option, Value, Given(Option->DecimalWith));
        !Error.empty())
      return Failure(std::move(Error));
  if (std::string Error = TogetherProblem(Seen, Request.State.Settings); !Error.empty())
    return Failure(std::move(Error));
  // A switch that stands in for other options: a run-up starts from standstill and ends by
  // itself.
  std::vector<std::string_view> Freed;
  for (const TOption* S : Seen) {
    // Conflicts are reported before missing options, so the user is not told to add something to a
    // combination that would be refused anyway.
    for (const std::string_view X : S->Excludes)
      if (Given(X))
        return Failure(std::string(X) + " is for " + std::string(S->Instead) + ", not " +
                       std::string(S->Name));
    // Collects the required options that the given ones make unnecessary, for the test of what is
    // missing.
    Freed.insert(Freed.end(), S->Frees.begin(), S->Frees.end());
  }
  // Without --ticks the limit is the longest run-up allowed; an explicit --ticks keeps its value.
  if (Request.RunUp && !Given("--ticks")) Request.Ticks = static_cast<int>(kMaxRunUpTicks);
  // Gathers every required option that is neither given nor freed, so that one message names them
  // all.
  std::vector<std::string_view> Missing;
  for (const std::string_view O : Names(Info->Place, true))
    if (!Given(O) && std::find(Freed.begin(), Freed.end(), O) == Freed.end()) Missing.push_back(O);
  if (!Missing.empty())
    return Failure(std::string(Info->Name) + " needs " + Join(Missing) + "; it takes " +
                   Takes(*Info));
  return {std::move(Request), {}, {}};
}

// Fills a TDesktopArguments. Help anywhere returns at once with nothing else read. No option is
// demanded, so an empty argument list gives the defaults.
TDesktopArguments ParseDesktopArguments(std::span<const std::string_view> Args) {
  TDesktopArguments Parsed;
  if (std::any_of(Args.begin(), Args.end(), IsHelp)) {
    Parsed.Help = true;
    return Parsed;
  }
  TLinkRequest& Link = Parsed.Link;
  // Works as a scratch request so that TakeOption can be shared. Just its State is handed on at
  // the end, so a desktop option that TakeOption stores in another field would be lost unless Take
  // handles it itself.
  TExportRequest Request;  // the options the exporter takes too, read as it reads them
  TWindowState& State = Request.State;
  std::vector<const TOption*> Seen;
  const auto Unknown = [](std::string_view Name) {
    return "unknown option " + Quoted(Name) + "; ferrodyn takes " + Join(Names(kInDesktop, false)) +
           ", and a link's query";
  };
  const auto Take = [&Parsed, &Link, &Request](const TOption& Option, std::string_view Name,
                                               std::string_view Value) -> std::string {
    // Unlike in the exporter, --version does not end the parse: a mistake after it still sets
    // Error.
    if (Option.Name == "--version") {
      Parsed.Version = true;
    } else if (Option.Name == "--reset-window") {
      Parsed.ResetWindow = true;
    } else if (Option.Name == "--rotate") {
      Request.State.Rotating = true;
    } else if (Option.Name == "--present") {
      Link.Present = true;
    } else if (Option.Name == "--circle-diagram") {
      Request.State.CircleDiagram = true;
    } else if (Option.Name == "--no-labels") {
      Request.State.Labels = false;
    } else if (Option.Name == "--pixels" || Option.Name == "--lang") {
      // --lang is caught here because TakeOption would put it into the request's Language, which
      // is not handed on; the desktop needs it in the link.
      const std::optional<long long> N = ReadValue(Option, Value);
      if (!N) return ValueProblem(Name, Option, Value);
      // A word of the option table and not the given value, which may come from a query and last
      // only during this call. Comparing it with "exact" keeps the result independent of the order
      // of the words.
      const std::string_view Word = Option.Words[static_cast<std::size_t>(*N)];
      if (Option.Name == "--pixels")
        Request.State.ExactPixels = Word == "exact";
      else
        Link.Language = Word;
    } else {
      return TakeOption(Request, Option, Name, Value);
    }
    return {};
  };
  if (std::string Error = ReadOptions(Args, kInDesktop, /*Queries=*/true, Unknown, Seen, Take);
      !Error.empty()) {
    Parsed.Error = std::move(Error);
    return Parsed;
  }
  if (std::string Error = TogetherProblem(Seen, State.Settings); !Error.empty()) {
    Parsed.Error = std::move(Error);
    return Parsed;
  }
  // Moved after all checks have passed. On an error Link.State keeps its defaults, though switches
  // and the language read before the mistake may already be set in Parsed.
  Link.State = std::move(State);
  return Parsed;
}

// Keeps the order of kExportedPictures. Extension is appended as given and must bring its dot:
// "section" with ".svg" gives "section.svg".
std::vector<std::string> PictureFiles(std::string_view Extension) {
  std::vector<std::string> Files;
  for (const TExportedPicture& Picture : kExportedPictures)
    Files.push_back(std::string(Picture.Stem) + std::string(Extension));
  return Files;
}

}  // namespace ferrodyn
