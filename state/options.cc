/*
 * Keeps one table of the options that the export commands, the desktop window and a page's link
 * take, and derives from it how values are read, how accepted values are worded, and the usage and
 * help texts. The table is built once, on the first call of Options(), and the lookups hand out
 * pointers into it. ReadValue and ReadDecimal check a text against a row; ReadPin cuts a pin at
 * its commas and gives each part to ReadValue, and PinText writes the form that ReadPin reads.
 * Because parsing and help use the same rows, a bound changed in a row changes both. The order of
 * the rows is the order of the usage and the help.
 */
#include "state/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "state/decimal.h"
#include "words/translate.h"

namespace ferrodyn {

namespace {

// The places are bits joined with |, so one row can serve several. kInCurves is not among these:
// --position is not required there, though the settings and the load are accepted.
constexpr unsigned kInCommands = kInState | kInPng | kInAnimation | kInIcon | kInSvg | kInPdf;
// The machine's settings and its load: the commands whose pictures and numbers depend on them.
constexpr unsigned kWithSettings = kInState | kInPng | kInAnimation | kInSvg | kInPdf;

// A word accepted beside an integer range: AcceptedValues prints it after the range, but ReadValue
// parses an Integer as digits alone and gives no value for it.
constexpr std::string_view kStartup[] = {"startup"};
// The order in these lists carries meaning: ReadValue returns a word's index, so "stator" reads as
// 0 and "rotor" as 1. Reordering a list, or inserting a word before others, changes the numbers
// its readers get.
constexpr std::string_view kViews[] = {"stator", "rotor"};
constexpr std::string_view kLoadKinds[] = {"constant", "fan"};
constexpr std::string_view kPixels[] = {"sharp", "exact"};
// A link's "labels=0": the words taken away.
constexpr std::string_view kLabelsOff[] = {"0"};
constexpr std::string_view kPapers[] = {"a4", "letter"};
// A link's switch: given alone, =1 or =true.
constexpr std::string_view kLinkSwitch[] = {"", "1", "true"};
constexpr std::string_view kShownViews[] = {"section", "phasor", "chart", "power"};
// The options that are required otherwise but become optional once --run-up is given; UsageText
// puts them in brackets in that form.
constexpr std::string_view kRunUpFrees[] = {"--position", "--ticks"};
// Left out of the --run-up usage form altogether.
constexpr std::string_view kRunUpExcludes[] = {"--from-tick"};

// Shared by the rows that write one file; HelpLine replaces {file} by the picture format of the
// row's command.
constexpr std::string_view kOutFileHelp =
    "the {file} to write, or - for standard output. A file is replaced when complete (through a "
    "symbolic link, the file it points to); its folder must exist and be writable. A FIFO or a "
    "device is written in place";

// The note for a link's setting that is not understood.
constexpr std::string_view kSettingNote =
    N_("The link's %4 \"%1\" is not a setting (an integer from %2 to %3 percent), so it stays "
       "at %5 %.");
// The placeholders keep their numbers from note to note: %2 and %3 are the bounds, %5 the value
// that stays and %6 the step. A note may leave some out, but must not give a number another
// meaning.
constexpr std::string_view kSteppedSettingNote =
    N_("The link's %4 \"%1\" is not a setting (a multiple of %6 from %2 to %3 percent), so it "
       "stays at %5 %.");
constexpr std::string_view kFewValuesSettingNote =
    N_("The link's %4 \"%1\" is not one of its values (from %2 to %3 in steps of %6), so it "
       "stays at %5.");
constexpr std::string_view kChoiceSettingNote =
    N_("The link's %4 \"%1\" is not one of its choices, so it stays as it is.");

// Whether a stepped range has three values or fewer, which are named rather than described.
constexpr bool FewValues(int Min, int Max, int Step) {
  // From 2 to 6 in steps of 2 gives 4 <= 4, so the values 2, 4 and 6 are named; from 2 to 8 gives
  // 6 > 4 and is described as a range. A step of 1 or 0 is never named value by value.
  return Step > 1 && Max - Min <= 2 * Step;
}

// The help's width, and where an option's help line starts.
constexpr std::size_t kWidth = 86;
constexpr std::size_t kHelpColumn = 17;

// "--" and the id: a setting's option, named by its id.
std::string_view SettingOptionName(const TSetting& Setting) {
  // Static, because the table's rows keep views of these strings: they must stay where they are
  // until the program ends.
  static const std::array<std::string, kSettingCount> Names = [] {
    std::array<std::string, kSettingCount> N;
    for (std::size_t I = 0; I < kSettingCount; ++I) N[I] = "--" + std::string(kSettings[I].Id);
    return N;
  }();
  // The index is the setting's distance from the start of kSettings, so Setting must be a
  // reference to an element of that array. A copy of a setting would give a meaningless index.
  return Names[static_cast<std::size_t>(&Setting - kSettings.data())];
}

// The pin's value as its usage names it: the value names of the settings every pin gives, those
// of the others in brackets, then P, the slider's position ("A,B[,C],P").
std::string_view PinValueName() {
  // Reads kSettings only, not Options(): it runs while the table is being built, when asking for
  // the table would enter its initialization again.
  static const std::string Name = [] {
    std::string Every, Others;
    // The bracketed part goes in before the last comma of Every, so kSettings needs at least one
    // setting that is in every pin whenever it has others; with Every empty the position would be
    // out of range.
    for (const TSetting& Setting : kSettings)
      (Setting.InEveryPin ? Every : Others) += std::string(Setting.ValueName) + ",";
    // "A,B," and "C," make "A,B[,C],P".
    if (!Others.empty())
      Every.insert(Every.size() - 1, "[," + Others.substr(0, Others.size() - 1) + "]");
    // Every still ends with its comma here, so the slider's P follows directly.
    return Every + "P";
  }();
  return Name;
}

// The parts of a pin, in order: each setting's option, then the slider's position.
std::vector<const TOption*> PinParts() {
  std::vector<const TOption*> Parts;
  // FindOption returns null when no row matches, and the callers dereference the parts unchecked.
  // Each setting's row and --position must therefore keep kInState among their places.
  for (const TSetting& Setting : kSettings)
    Parts.push_back(FindOption(SettingOptionName(Setting), kInState));
  Parts.push_back(FindOption("--position", kInState));
  return Parts;
}

// Runs inside the initialization of the static in Options(), so nothing called from here may call
// Options(), FindOption or PinParts. The rows hold views of names, words and help, and whatever
// they refer to must last as long as the program.
std::vector<TOption> MakeTable() {
  std::vector<TOption> T;
  const auto Add = [&T](TOption O) { T.push_back(O); };
  Add({.Name = "--position",
       .ValueName = "P",
       .Kind = TValueKind::Integer,
       .Min = kMinPosition,
       .Max = kMaxPosition,
       .Words = kStartup,
       .What = "a slider position",
       .Required = kInCommands,
       .Optional = kInDesktop,
       .Link = "position",
       .LinkNote = N_("The link's position \"%1\" is not a slider position (an integer from %2 "
                      "to %3), so the window opens as usual."),
       .Help = "{range}"});
  Add({.Name = "--ticks",
       .ValueName = "N",
       .Kind = TValueKind::Integer,
       .Min = kMinTicks,
       .Max = kMaxTicks,
       .What = "a tick count",
       .Required = kInAnimation,
       .Help = "{range}"});
  Add({.Name = "--size",
       .ValueName = "N",
       .Kind = TValueKind::Integer,
       .Min = kMinIconSize,
       .Max = kMaxIconSize,
       .What = "an icon size",
       .Required = kInIcon,
       .Help = "{range}"});
  // Several rows are named --out, each for other commands. Their places must not overlap, since
  // FindOption returns the first row that matches both name and place. The rows for a single file
  // are separate because HelpLine reads the file's format from Required.
  Add({.Name = "--out",
       .ValueName = "DIR",
       .Kind = TValueKind::Path,
       .Required = kInPng | kInSvg,
       .Help = "an existing folder this user can write to"});
  Add({.Name = "--out",
       .ValueName = "FILE",
       .Kind = TValueKind::Path,
       .Required = kInPdf,
       .Help = kOutFileHelp});
  Add({.Name = "--out",
       .ValueName = "FILE",
       .Kind = TValueKind::Path,
       .Required = kInAnimation,
       .Help = kOutFileHelp});
  Add({.Name = "--out",
       .ValueName = "FILE",
       .Kind = TValueKind::Path,
       .Required = kInIcon,
       .Help = kOutFileHelp});
  // Two ranges share Max: ReadValue takes integers from Min, ReadDecimal takes decimals from
  // DecimalMin. The help words them through {range} and {decimals}.
  Add({.Name = "--scale",
       .ValueName = "K",
       .Kind = TValueKind::Integer,
       .Min = kMinScale,
       .Max = kMaxScale,
       .What = "a scale",
       .Optional = kInPng,
       .DecimalWith = "--sharp",
       .DecimalMin = kMinSharpScale,
       .Help = "{range} (default 1): every picture enlarged K times, each pixel a K x K square, "
               "for slides and projectors; with --sharp {decimals}, the pictures drawn at that "
               "scale"});
  Add({.Name = "--sharp",
       .Kind = TValueKind::Switch,
       .Optional = kInPng,
       .Help = "draw the pictures sharp instead of as the window's exact pixels: antialiased "
               "from their unrounded geometry, pens and field lines as fine as the scale allows"});
  Add({.Name = "--view",
       .ValueName = "V",
       .Kind = TValueKind::Choice,
       .Words = kViews,
       .What = "a view",
       .Optional = kInAnimation | kInDesktop,
       .Link = "view",
       .LinkNote = N_("The link's view \"%1\" is not understood (give view=rotor or "
                      "view=stator), so the view is the stator's."),
       .Help = "stator (the default): the field turns and the rotor mark follows at (1 - slip) "
               "times its speed; rotor: seen from the rotor, whose mark stands still while the "
               "field lines and the current arrows turn at the slip speed"});
  Add({.Name = "--from-tick",
       .ValueName = "T",
       .Kind = TValueKind::Integer,
       .Min = 0,
       .Max = kMaxFromTick,
       .What = "a tick",
       .Optional = kInAnimation,
       .Help = "{range} (default 0): the recording starts at tick T, with the picture the window "
               "shows at that tick, so one moment can be exported with --ticks 1"});
  // A non-empty Frees is what makes UsageText give this switch a usage form of its own instead of
  // a bracket in the main one.
  Add({.Name = "--run-up",
       .Kind = TValueKind::Switch,
       .Optional = kInAnimation,
       .Frees = kRunUpFrees,
       .Excludes = kRunUpExcludes,
       .Instead = "the rotation",
       .Help = "instead of the rotation, click \"Run up\": the machine starts from standstill "
               "under the load (none: unloaded) and accelerates, tick by tick, until it settles, "
               "stalls or runs away. The GIF holds the whole window's three views, every second "
               "tick and the last; --ticks, if given, is the most ticks recorded, and --position "
               "is not needed"});
  // The machine's settings, a row each (machine/settings.h): the option's name is "--" and the
  // setting's id.
  for (const TSetting& Setting : kSettings) {
    // A setting with named choices is read as a word, any other as an integer. For the link's
    // note, FewValues has to be asked before Step > 1, because a range with few values is a
    // stepped one too and would otherwise get the "multiple of" wording.
    const bool Choice = !Setting.Choices.empty();
    Add({.Name = SettingOptionName(Setting),
         .ValueName = Setting.ValueName,
         .Kind = Choice ? TValueKind::Choice : TValueKind::Integer,
         .Min = Setting.Min,
         .Max = Setting.Max,
         .Words = Setting.Choices,
         .What = Setting.What,
         .Unit = Setting.Unit,
         .Optional = kWithSettings | kInCurves | kInDesktop,
         .Link = Setting.Link,
         .LinkNote = Choice                                              ? kChoiceSettingNote
                     : FewValues(Setting.Min, Setting.Max, Setting.Step) ? kFewValuesSettingNote
                     : Setting.Step > 1                                  ? kSteppedSettingNote
                                                                         : kSettingNote,
         .Help = Setting.Help,
         .Step = Setting.Step > 1 ? Setting.Step : 0});
  }
  // The words serve the link: ReadValue gives 0 for a bare "circle", 1 for circle=1 and 2 for
  // circle=true. That there is a value at all means the switch was understood; which of the three
  // was written makes no difference to its meaning.
  Add({.Name = "--circle-diagram",
       .Kind = TValueKind::Switch,
       .Words = kLinkSwitch,
       .Optional = kWithSettings | kInDesktop,
       .Link = "circle",
       .LinkNote = N_("The link's circle \"%1\" is not understood (give circle=1), so the circle "
                      "diagram is not shown."),
       .Help = "show the circle diagram's construction in the phasor diagram: the power line "
               "(through the current's points for s = 0 and 1), the torque line (s = 0 and "
               "infinite slip) and the segment from the operating point across them, whose parts "
               "read the input, air-gap and mechanical power"});
  // The {range} of this help is the longest in the table: AcceptedValues spells out each part of
  // the pin with its own range.
  Add({.Name = "--pin",
       .ValueName = PinValueName(),
       .Kind = TValueKind::Pin,
       .What = "a pin",
       .Optional = kWithSettings | kInDesktop,
       .Link = "pin",
       .LinkNote = N_("The link's pin \"%1\" is not a machine to pin (give pin=%7: the "
                      "machine's settings in the order of its sliders, then the slider's "
                      "position), so it is left out."),
       .Help = "keep a machine for comparison, up to 3 times: its torque curve, current locus "
               "and operating point drawn faintly under the present machine's; {range}",
       .Most = kMaxPins});
  Add({.Name = "--load",
       .ValueName = "L",
       .Kind = TValueKind::Integer,
       .Min = kMinLoad,
       .Max = kMaxLoad,
       .What = "a load",
       .Unit = " (percent of the rated breakdown torque)",
       .Optional = kWithSettings | kInCurves | kInDesktop,
       .Link = "load",
       .LinkNote = N_("The link's load \"%1\" is not a load (an integer from %2 to %3 percent of "
                      "the breakdown torque), so there is no load."),
       .Help = "a load on the shaft, in percent of the rated breakdown torque, {range} (negative: "
               "the load drives the shaft); none by default"});
  Add({.Name = "--load-kind",
       .ValueName = "K",
       .Kind = TValueKind::Choice,
       .Words = kLoadKinds,
       .What = "a kind of load",
       .Optional = kWithSettings | kInCurves | kInDesktop,
       .Link = "load-kind",
       .LinkNote = N_("The link's load-kind \"%1\" is not understood (give load-kind=constant or "
                      "load-kind=fan), so there is no load."),
       .Help = "constant (the default: the same torque at every speed) or fan (the torque grows "
               "with the square of the speed); needs --load"});
  Add({.Name = "--pixels",
       .ValueName = "M",
       .Kind = TValueKind::Choice,
       .Words = kPixels,
       .What = "a way to draw the pictures",
       .Optional = kInDesktop,
       .Link = "pixels",
       .LinkNote = N_("The link's pixels \"%1\" is not understood (give pixels=exact or "
                      "pixels=sharp), so the pictures are drawn sharp."),
       .Help = "sharp (the default): the pictures drawn antialiased at the screen's own "
               "resolution, filling the room they are given; exact: the window's exact pixels, "
               "each enlarged to a square of whole device pixels"});
  // "0" is the one word listed, so labels=0 reads as 0 and labels=1 has no value. The option takes
  // the words away, and the link has no spelling for keeping them.
  Add({.Name = "--no-labels",
       .Kind = TValueKind::Switch,
       .Words = kLabelsOff,
       .Optional = kInPng | kInSvg | kInPdf | kInDesktop,
       .Link = "labels",
       .LinkNote = N_("The link's labels \"%1\" is not understood (give labels=0), so the "
                      "pictures carry their words."),
       .Help = "draw the sharp pictures, the SVG and the PDF without their words (the axes' "
               "names and values, the phasors' names, the power flow's numbers); the window's "
               "exact pixels never carry them"});
  Add({.Name = "--paper",
       .ValueName = "P",
       .Kind = TValueKind::Choice,
       .Words = kPapers,
       .What = "a paper size",
       .Optional = kInPdf,
       .Help = "a4 (the default) or letter: the handout's paper"});
  Add({.Name = "--decimal-comma",
       .Kind = TValueKind::Switch,
       .Optional = kInCurves,
       .Help = "the form German spreadsheets read: fields separated by ';', each number with a "
               "decimal comma"});
  // The shells' own: the rotation started, and the language.
  Add({.Name = "--rotate",
       .Kind = TValueKind::Switch,
       .Words = kLinkSwitch,
       .Optional = kInDesktop,
       .Link = "rotate",
       .LinkNote = N_("The link's rotate \"%1\" is not understood (give rotate alone), so the "
                      "rotation does not start."),
       .Help = "click \"Start Rotation\" once the window stands at the position and settings "
               "given"});
  // The choices come from the translations, so a language added there is accepted and named in
  // this help without a change here; the link's note names its languages by hand.
  Add({.Name = "--lang",
       .ValueName = "L",
       .Kind = TValueKind::Choice,
       .Words = Languages(),
       .What = "a language of the window",
       .Optional = kInDesktop | kInPng | kInSvg | kInPdf,
       .Link = "lang",
       .LinkNote = N_("The link's lang \"%1\" is not a language of the page (give lang=en or "
                      "lang=de), so the page speaks the browser's language."),
       .Help = "the language of the window's texts, {range} (default: the system's; the "
               "exporter's pictures: en)"});
  // The desktop's window.
  Add({.Name = "--reset-window",
       .Kind = TValueKind::Switch,
       .Optional = kInDesktop,
       .Help = "open the window as it first opened, at its first size and place, unzoomed, "
               "its pictures sharp unless --pixels says otherwise; and forget the size, place, "
               "pixels and zoom it remembered from earlier runs"});
  // The page's alone: one view alone, filling the page's frame (a course page's), with the controls
  // it needs. The presentation, the window's pictures alone as large as they fit, is the
  // desktop's too.
  Add({.Kind = TValueKind::Choice,
       .Words = kShownViews,
       .Link = "show",
       .LinkNote = N_("The link's show \"%1\" is not a view (give show=section, show=phasor, "
                      "show=chart or show=power), so the page shows them all.")});
  Add({.Name = "--present",
       .Kind = TValueKind::Switch,
       .Words = kLinkSwitch,
       .Optional = kInDesktop,
       .Link = "present",
       .LinkNote = N_("The link's present \"%1\" is not understood (give present=1), so the "
                      "page opens as usual."),
       .Help = "open presenting: the pictures, the slider and the button alone, full screen, as "
               "F5 does (Escape leaves it)"});
  // The programs' own.
  Add({.Name = "--help",
       .Short = "-h",
       .Kind = TValueKind::Switch,
       .Optional = kInExporter | kInDesktop,
       .Help = "print this help and exit"});
  Add({.Name = "--version",
       .Short = "-v",
       .Kind = TValueKind::Switch,
       .Optional = kInExporter | kInDesktop,
       .Help = "print the version and exit"});
  return T;
}

// Words joined by spaces into lines of at most kWidth: the first after First, the others after
// Indent spaces. A word longer than a line stands alone on its own.
std::string Wrap(std::string_view First, const std::vector<std::string>& Words,
                 std::size_t Indent) {
  // First may hold a line break of its own, as OptionsHelp's long labels do, so the width is
  // counted from after the last one.
  std::string Out(First);
  const std::size_t Break = Out.rfind('\n');
  std::size_t LineStart = Break == std::string::npos ? 0 : Break + 1;
  // A start that is empty or already ends in a blank takes the first word without another blank,
  // which keeps padded help labels in their column.
  bool LineEmpty = Out.empty() || Out.back() == ' ';
  for (const std::string& Word : Words) {
    // The 1 is the blank before the word: on a line of 80 characters a word of 5 makes 86 and
    // stays, a word of 6 makes 87 and moves down. An empty line takes its word whatever the
    // length, so an overlong word cannot cause endless breaks.
    if (!LineEmpty && Out.size() - LineStart + 1 + Word.size() > kWidth) {
      // LineStart is set before the indent is added, so the indent counts toward the width.
      Out += '\n';
      LineStart = Out.size();
      Out.append(Indent, ' ');
      LineEmpty = true;
    }
    if (!LineEmpty) Out += ' ';
    Out += Word;
    LineEmpty = false;
  }
  return Out + '\n';
}

// Splits at blanks only; runs of blanks give no empty words.
std::vector<std::string> WordsOf(std::string_view Text) {
  std::vector<std::string> Words;
  for (std::size_t From = 0; From < Text.size();) {
    // With no blank left, find returns npos and the minimum makes the end of the text the end of
    // the last word; From then passes the size and the loop stops.
    const std::size_t End = std::min(Text.find(' ', From), Text.size());
    if (End > From) Words.emplace_back(Text.substr(From, End - From));
    From = End + 1;
  }
  return Words;
}

// Replaces each occurrence of Key, which must not be empty: an empty key is found at every
// position and the text would grow without end.
std::string Replaced(std::string Text, std::string_view Key, std::string_view By) {
  // The search goes on behind the inserted text, so a By that contains Key is not replaced again.
  for (std::size_t At = Text.find(Key); At != std::string::npos; At = Text.find(Key, At))
    Text.replace(At, Key.size(), By), At += By.size();
  return Text;
}

// "--position P", or "--run-up".
std::string Named(const TOption& O) {
  return O.ValueName.empty() ? std::string(O.Name)
                             : std::string(O.Name) + " " + std::string(O.ValueName);
}

bool Listed(std::span<const std::string_view> List, std::string_view Name) {
  for (const std::string_view Item : List)
    if (Item == Name) return true;
  return false;
}

}  // namespace

// The table is never changed after it is built, so pointers to its rows and the views in them stay
// valid until the program ends.
std::span<const TOption> Options() {
  static const std::vector<TOption> Table = MakeTable();
  return Table;
}

// Place is a mask: a row matches if it is required or optional in at least one of the given
// places. "--out" with kInPdf skips the folder row and finds the PDF one.
const TOption* FindOption(std::string_view Name, unsigned Place) noexcept {
  // Most rows have an empty Short, and one has an empty Name, so without this an empty name would
  // match the first row of the place.
  if (Name.empty()) return nullptr;
  for (const TOption& O : Options())
    if ((O.Name == Name || O.Short == Name) && ((O.Required | O.Optional) & Place) != 0) return &O;
  return nullptr;
}

// Rows that a link cannot set have an empty Link and are passed over, so an empty Link finds
// nothing instead of the first of them.
const TOption* FindLinkOption(std::string_view Link) noexcept {
  for (const TOption& O : Options())
    if (!O.Link.empty() && O.Link == Link) return &O;
  return nullptr;
}

// Gives an integer's value or, for a choice or a switch, the index of the matching word. No value
// means the text was refused; 0 is a good result, so test the optional and not the number.
std::optional<long long> ReadValue(const TOption& Option, std::string_view Text) {
  switch (Option.Kind) {
    case TValueKind::Integer: {
      long long Value = 0;
      const char* End = Text.data() + Text.size();
      // from_chars knows no locale, skips no blanks and takes no plus sign. The whole text must be
      // consumed: "12x" stops before the x and is refused, and a number too large for long long
      // comes back as an error.
      const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
      if (Text.empty() || Ec != std::errc() || Ptr != End) return std::nullopt;
      if (Value < Option.Min || Value > Option.Max) return std::nullopt;
      // Steps are counted from Min, not from 0: with Min 2 and Step 2, the values 2 and 4 pass and
      // 3 does not.
      if (Option.Step > 1 && (Value - Option.Min) % Option.Step != 0) return std::nullopt;
      return Value;
    }
    case TValueKind::Choice:
    case TValueKind::Switch:
      // Words must match exactly, in the same case. A switch without words has no value to read
      // and ends in nullopt.
      for (std::size_t I = 0; I < Option.Words.size(); ++I)
        if (Option.Words[I] == Text) return static_cast<long long>(I);
      return std::nullopt;
    // A path is free text and a pin is several numbers, so neither fits the single number returned
    // here.
    case TValueKind::Path:
    case TValueKind::Pin:
      break;
  }
  return std::nullopt;
}

// A pin gives every setting, or only those in every pin (the others rated); a setting that does
// not apply (without the choice it needs) stays rated.
std::optional<TPin> ReadPin(std::string_view Text) {
  std::vector<const TOption*> Parts = PinParts();
  // The commas alone decide how many settings were written, since the position after the last
  // comma is always there.
  const auto Commas = static_cast<std::size_t>(std::count(Text.begin(), Text.end(), ','));
  // The settings in every pin, and as many of the others, from the first, as the commas leave
  // room for: a pin written before a setting was added still reads, that setting rated.
  const auto Every = static_cast<std::size_t>(std::count_if(
      kSettings.begin(), kSettings.end(), [](const TSetting& S) { return S.InEveryPin; }));
  // With two settings in every pin, "1,2,3" has 2 commas and leaves room for no others, while
  // "1,2,3,4" has 3 and so gives the first of the others as well.
  std::size_t Others = Commas > Every ? Commas - Every : 0;
  // Pointers into kSettings, in its order; the distance from the array's start later finds the
  // matching entry of Parts, which a position in Given would not once a setting is skipped.
  std::vector<const TSetting*> Given;
  for (const TSetting& Setting : kSettings)
    if (Setting.InEveryPin || (Others > 0 && Others--)) Given.push_back(&Setting);
  // Refuses both too few commas for the settings in every pin and more commas than there are
  // settings.
  if (Commas != Given.size()) return std::nullopt;
  TPin Pin;
  // Runs once more than there are settings given: the last round reads the slider's position.
  for (std::size_t I = 0; I <= Given.size(); ++I) {
    const std::size_t Comma = Text.find(',');
    const TOption& Part = I < Given.size()
                              ? *Parts[static_cast<std::size_t>(Given[I] - kSettings.data())]
                              : *Parts.back();
    // In the last round Comma is npos, and substr then takes all that is left. An empty part, as
    // in "1,,3", is refused by ReadValue.
    const std::optional<long long> Value = ReadValue(Part, Text.substr(0, Comma));
    if (!Value) return std::nullopt;
    if (I < Given.size())
      SetValue(Pin.Settings, *Given[I], static_cast<int>(*Value));
    else
      Pin.Position = static_cast<int>(*Value);
    if (Comma != std::string_view::npos) Text.remove_prefix(Comma + 1);
  }
  // Checked only once all values are stored, because whether one setting applies is asked of the
  // whole set, which may include a choice that is read later.
  for (const TSetting& Setting : kSettings)
    if (!Applies(Pin.Settings, Setting) && ValueOf(Pin.Settings, Setting) != Setting.Rated)
      return std::nullopt;
  return Pin;
}

// The settings in every pin, then the others as far as the last that is not rated, and then at
// least those of the long form: ReadPin reads any such first part of the others.
std::string PinText(const TPin& Pin) {
  // A count, not a position: the long form is the first Long of the others in the order of
  // kSettings.
  const auto Long = static_cast<std::size_t>(
      std::count_if(kSettings.begin(), kSettings.end(),
                    [](const TSetting& S) { return !S.InEveryPin && S.InLongPin; }));
  // Others numbers the settings outside every pin from 1; Written is how many of them must be
  // written. Say the others are C, D and E, and the long form holds C and D. If only C differs
  // from its rating, Written is 2; if E does, 3; if none does, 0 and the short form results.
  std::size_t Others = 0, Written = 0;
  for (const TSetting& Setting : kSettings) {
    if (Setting.InEveryPin) continue;
    ++Others;
    if (ValueOf(Pin.Settings, Setting) != Setting.Rated)
      Written = std::max({Written, Others, Long});
  }
  std::string Text;
  // Written counts down only at settings that are not in every pin, since the || stops before it
  // for the rest. The chosen others are thus a first part without gaps, which ReadPin needs
  // because it assigns values by order alone.
  for (const TSetting& Setting : kSettings)
    if (Setting.InEveryPin || (Written > 0 && Written--))
      Text += ValueWord(Setting, ValueOf(Pin.Settings, Setting)) + ",";
  return Text + std::to_string(Pin.Position);
}

// Read by hand, digits and one point: every build's library reads it alike, in any locale.
std::optional<double> ReadDecimal(const TOption& Option, std::string_view Text) {
  // The limit counts leading zeros and the digits after the point too, and keeps Digits far from
  // overflowing a long long.
  constexpr int kMaxDigits = 15;  // exact in a double
  long long Digits = 0;
  int Count = 0;
  int Fraction = -1;  // digits after the point, once there is one
  for (const char C : Text) {
    // Fraction is -1 until a point is seen, so a second point fails this test and ends in the
    // refusal below.
    if (C == '.' && Fraction < 0) {
      Fraction = 0;
    } else if (C >= '0' && C <= '9' && Count < kMaxDigits) {
      Digits = Digits * 10 + (C - '0');
      ++Count;
      if (Fraction >= 0) ++Fraction;
    } else {
      return std::nullopt;
    }
  }
  // Refuses an empty text and a lone point.
  if (Count == 0) return std::nullopt;
  // Without a point Fraction is still -1, and dividing by 10 to the power -1 would turn "7" into
  // 70; hence the maximum with 0.
  const double Value = static_cast<double>(Digits) / std::pow(10.0, std::max(Fraction, 0));
  // The lower bound is DecimalMin and not Min, the upper one is the integers' own Max.
  if (!(Value >= Option.DecimalMin && Value <= static_cast<double>(Option.Max)))
    return std::nullopt;
  return Value;
}

// Words the same two bounds that ReadDecimal checks, so the two have to change together.
std::string AcceptedDecimals(const TOption& Option) {
  std::string Text = "a decimal from ";
  AppendShortestDecimal(Text, Option.DecimalMin);
  return Text + " to " + std::to_string(Option.Max);
}

// Words what ReadValue accepts, for the help. A pin calls this again for each part; no part is
// itself a pin, so it goes one level deep.
std::string AcceptedValues(const TOption& Option) {
  if (Option.Kind == TValueKind::Pin) {
    // Each part's range, without the words a command line takes besides ("startup"), named as
    // its errors name a value ("a …": "the …").
    const std::vector<const TOption*> Parts = PinParts();
    std::string Text = std::string(Option.ValueName) + ": ";
    for (std::size_t I = 0; I < Parts.size(); ++I) {
      // A copy, so that dropping its words leaves the table's row untouched.
      TOption Part = *Parts[I];
      if (Part.Kind == TValueKind::Integer) Part.Words = {};
      // The position's own row says "a slider position"; in a pin it is to read "the slider's
      // position", so its wording is given here.
      const std::string_view What = I < kSettingCount ? Part.What : "a slider's position";
      // What loses its article at the first blank: "a load" becomes "the load". Without a blank,
      // npos + 1 wraps to 0 and the whole text stays.
      Text += (I == 0                  ? ""
               : I + 1 == Parts.size() ? " and "
                                       : ", ") +
              std::string("the ") + std::string(What.substr(What.find(' ') + 1)) + " (" +
              AcceptedValues(Part) + ")";
    }
    return Text;
  }
  // Stays empty for a kind that has neither a range nor words, such as a path.
  std::string Text;
  // A few values are named: "2, 4 or 6".
  if (Option.Kind == TValueKind::Integer && FewValues(Option.Min, Option.Max, Option.Step))
    for (int Value = Option.Min; Value <= Option.Max; Value += Option.Step)
      Text += (Value == Option.Min   ? ""
               : Value == Option.Max ? " or "
                                     : ", ") +
              std::to_string(Value);
  else if (Option.Kind == TValueKind::Integer)
    Text = (Option.Step > 1 ? "a multiple of " + std::to_string(Option.Step) : "an integer") +
           " from " + std::to_string(Option.Min) + " to " + std::to_string(Option.Max);
  // An integer's extra words follow its range, as in "..., or startup"; a choice is nothing but
  // its words, as in "stator or rotor".
  for (std::size_t I = 0; I < Option.Words.size(); ++I) {
    if (Option.Kind == TValueKind::Integer)
      Text += ", or ";
    else if (I > 0)
      Text += I + 1 == Option.Words.size() ? " or " : ", ";
    Text += Option.Words[I];
  }
  return Text;
}

// Fills the placeholders of a row's help from the row itself. A text without a given placeholder
// passes through unchanged, so each replacement can be tried on every option.
std::string HelpLine(const TOption& Option) {
  std::string Text = Replaced(std::string(Option.Help), "{range}", AcceptedValues(Option));
  // The test for "--" also protects the substr(2), which throws on a name shorter than two
  // characters; the row for the link's "show" has none. Only a setting has a rated value to fill
  // in.
  if (Option.Name.starts_with("--"))
    if (const TSetting* Setting = FindSetting(Option.Name.substr(2)))
      Text = Replaced(std::move(Text), "{rated}", std::to_string(Setting->Rated));
  Text = Replaced(std::move(Text), "{decimals}", AcceptedDecimals(Option));
  // Works because each row whose help uses {file} is required by one command only; a row for a
  // further format needs its own case here, or it would read "GIF".
  return Replaced(std::move(Text), "{file}",
                  Option.Required & kInIcon  ? "PNG"
                  : Option.Required & kInPdf ? "PDF"
                                             : "GIF");
}

// The main form lists the required options first, then the optional ones in brackets. For the
// animation a second form follows: --run-up, then --out FILE, then [--position P] and [--ticks N],
// then the optional ones without --from-tick.
std::string UsageText(std::string_view Command, unsigned Place) {
  const std::string Program = "ferrodyn-export " + std::string(Command);
  std::vector<std::string> Items;
  std::vector<const TOption*> Switches;  // those that stand in for others: a form of their own
  for (const TOption& O : Options())
    if (O.Required & Place) Items.push_back(Named(O));
  for (const TOption& O : Options()) {
    if (!(O.Optional & Place)) continue;
    if (O.Frees.empty())
      Items.push_back("[" + Named(O) + "]");
    else
      Switches.push_back(&O);
  }
  // "Usage: " is 7 characters long, so the indent of 7 sets continued lines and further forms
  // under the program's name. Each item is one word to Wrap even with a blank inside, so an option
  // is never parted from its value.
  std::string Text = Wrap("Usage: " + Program, Items, 7);
  for (const TOption* S : Switches) {
    // The switch itself stands without brackets, because giving it is what selects this form.
    std::vector<std::string> Form = {std::string(S->Name)};
    for (const TOption& O : Options())
      if ((O.Required & Place) && !Listed(S->Frees, O.Name)) Form.push_back(Named(O));
    for (const TOption& O : Options())
      if ((O.Required & Place) && Listed(S->Frees, O.Name)) Form.push_back("[" + Named(O) + "]");
    for (const TOption& O : Options())
      if ((O.Optional & Place) && &O != S && !Listed(S->Excludes, O.Name))
        Form.push_back("[" + Named(O) + "]");
    Text += Wrap("       " + Program, Form, 7);
  }
  return Text;
}

// An empty start and no indent: plain lines from the left edge, ending in a line break.
std::string WrapParagraph(std::string_view Text) {
  return Wrap("", WordsOf(Text), 0);
}

// One entry for each option of the place, with the help text in its own column. Rows with no place
// at all, such as the link's "show", do not appear.
std::string OptionsHelp(unsigned Place) {
  std::string Text;
  for (const TOption& O : Options()) {
    if (!((O.Required | O.Optional) & Place)) continue;
    std::string Label = "  ";
    if (!O.Short.empty()) Label += std::string(O.Short) + ", ";
    Label += Named(O);
    // At least two blanks must separate label and help. "  --from-tick T" has 15 characters and
    // just fits before column 17; "  --circle-diagram" has 18, so its help starts on the next
    // line.
    if (Label.size() + 2 > kHelpColumn)
      Label += "\n" + std::string(kHelpColumn, ' ');
    else
      Label.resize(kHelpColumn, ' ');
    // Either way the label ends in blanks up to the help column, so Wrap puts the first word there
    // and indents the later lines to match.
    Text += Wrap(Label, WordsOf(HelpLine(O)), kHelpColumn);
  }
  return Text;
}

}  // namespace ferrodyn
