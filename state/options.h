// Every option in one table: the exporter's (and its Node twin's), the desktop program's, and
// the page's link parameters. Each row says its name, the value it takes and its range, where it
// is taken, its name in a link and its help line; the command lines' parsers, their usage and
// help texts, and the page's links are all made from it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "machine/load.h"
#include "machine/settings.h"
#include "scene/sharp.h"  // kMinSharpScale, kMaxSharpScale: --scale with --sharp

namespace ferrodyn {

inline constexpr int kMinTicks = 1;
inline constexpr int kMaxTicks = 100000;
// The animation may start at any tick up to about 2 3/4 hours of the window's clock.
inline constexpr long long kMaxFromTick = 1000000;
inline constexpr int kMinScale = 1;  // png's enlargement, for slides
inline constexpr int kMaxScale = 8;
inline constexpr int kMinIconSize = 16;
// The machine's disc in the cross-section is 2 * 100 + 1 pixels: an icon is never scaled up.
inline constexpr int kMaxIconSize = 201;

// Where an option is taken, as bits: each of the exporter's commands, the exporter before a
// command (its own --help and --version), and the desktop program.
enum TOptionPlace : unsigned {
  kInState = 1U << 0,
  kInPng = 1U << 1,
  kInAnimation = 1U << 2,
  kInIcon = 1U << 3,
  kInExporter = 1U << 4,
  kInDesktop = 1U << 5,
  kInSvg = 1U << 6,
  kInPdf = 1U << 7,
  kInCurves = 1U << 8,
  kInScenarios = 1U << 9,
};

enum class TValueKind {
  Integer,  // a decimal integer from Min to Max (or one of Words, on a command line)
  Choice,   // one of Words
  Path,     // any text but the empty one
  Switch,   // no value
  Pin,      // a machine kept for comparison: its settings and a position, each in its range
};

struct TOption {
  std::string_view Name = {};   // "--position"
  std::string_view Short = {};  // "-h", or none
  std::string_view ValueName =
      {};  // "P", as the usage and the help name the value; none for a switch
  TValueKind Kind = TValueKind::Switch;
  long long Min = 0;  // Integer: the range
  long long Max = 0;
  // Choice: the values, in the order the help and the errors give them. Integer: a word taken
  // besides the range on a command line (a link takes integers only). Switch: the values a link
  // may give it ("" for its name alone).
  std::span<const std::string_view> Words = {};
  std::string_view What = {};  // what a value is, for an error: "a slider position"
  std::string_view Unit = {};  // after the range in an error: " (percent of rated)"
  unsigned Required = 0;       // the places that need it (TOptionPlace bits)
  unsigned Optional = 0;       // the places that take it if given
  // A switch that stands in for other options: those it makes optional where it is given, and
  // those it cannot be given with (Instead: what those are for).
  std::span<const std::string_view> Frees = {};
  std::span<const std::string_view> Excludes = {};
  std::string_view Instead = {};
  // An Integer that becomes a decimal from DecimalMin to Max where the switch DecimalWith is
  // given ("--scale" with "--sharp").
  std::string_view DecimalWith = {};
  double DecimalMin = 0;
  // Its name in a page's link, or none; and the note (marked N_, translated where shown) for a
  // link's value that is not understood: %1 the value as the link gives it, %2 and %3 the range,
  // %4 the link's name, %5 the setting in effect.
  std::string_view Link = {};
  std::string_view LinkNote = {};
  // The help line: "{range}" stands for the range ("an integer from -200 to 100"), "{rated}"
  // for the rated setting.
  std::string_view Help = {};
  // An Integer taken only at Min plus its multiples (0: every integer in the range).
  long long Step = 0;
  // How many times it may be given (a Pin's list).
  int Most = 1;
};

// The table, in the order the help lists the options and the errors name them.
[[nodiscard]] std::span<const TOption> Options();

// The row of Name (its long or short name) taken at Place (one bit), or nullptr.
[[nodiscard]] const TOption* FindOption(std::string_view Name, unsigned Place) noexcept;

// The row whose link name is Link, or nullptr.
[[nodiscard]] const TOption* FindLinkOption(std::string_view Link) noexcept;

// Text as a value of Option: an Integer's number within its range, or a Choice's (or a link's
// Switch's) index in Words. Nothing for anything else (a word besides an Integer's range
// included).
[[nodiscard]] std::optional<long long> ReadValue(const TOption& Option, std::string_view Text);

// Text as a pin, its parts comma-separated: each machine setting in the order of kSettings (or
// only those in every pin, or those and the first of the others), then the slider's position, each
// as its own option takes it. Nothing for anything else. PinText writes one.
[[nodiscard]] std::optional<TPin> ReadPin(std::string_view Text);
[[nodiscard]] std::string PinText(const TPin& Pin);

// Text as the decimal value of an Option that has DecimalWith: a number in plain decimal
// notation ("2", "2.25", "0.5") from DecimalMin to Max. Nothing for anything else.
[[nodiscard]] std::optional<double> ReadDecimal(const TOption& Option, std::string_view Text);

// "a decimal from 0.5 to 8": what ReadDecimal takes.
[[nodiscard]] std::string AcceptedDecimals(const TOption& Option);

// "an integer from -200 to 100" (with a step, "a multiple of 5 from 0 to 200"; three values or
// fewer by name, "2, 4 or 6"), and for a word
// besides the range ", or startup"; for a choice "stator or rotor".
[[nodiscard]] std::string AcceptedValues(const TOption& Option);

// The usage of the exporter's Command ("state", Place its bit), its lines wrapped and each after
// the first indented: "Usage: ferrodyn-export state --position P [--<setting> V] ...".
[[nodiscard]] std::string UsageText(std::string_view Command, unsigned Place);

// Text's words wrapped into lines of the help's width, each ending in a newline.
[[nodiscard]] std::string WrapParagraph(std::string_view Text);

// The help lines of the options taken at Place, as "  --name V     help", wrapped.
[[nodiscard]] std::string OptionsHelp(unsigned Place);

// An option's help line with its range and rated value filled in, unwrapped.
[[nodiscard]] std::string HelpLine(const TOption& Option);

}  // namespace ferrodyn
