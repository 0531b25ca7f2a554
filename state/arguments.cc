#include "state/arguments.h"

#include <charconv>
#include <vector>

#include "state/about.h"
#include "state/message.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

namespace {

constexpr std::string_view kProgramHelp =
    R"(Usage: ferrodyn-export <command> [options]

Runs the Ferrodyn window off screen, moves its slip slider to a position as a user
would, and exports what the window then holds and shows.

Commands:
  state      print the window's state as one JSON object on stdout
  png        write the three views and the whole window as PNG pictures
  animation  write the rotating field, as the window animates it, as a looping GIF
  icon       write the machine's disc from the cross-section as a square PNG icon

A position is an integer from -200 to 100 (slip = -position/100; 0 gives slip 0.00001),
or "startup": the window right after start-up, slip exactly 0, no handler run. state, png
and animation also take the machine's settings, --rotor-resistance and --voltage, in
percent of the rated machine's (100, the default), and a load on its shaft, --load and
--load-kind (none by default).

Options:
  -h, --help   this help; "ferrodyn-export <command> --help" for a command's
  --version    the version

Exit status: 0 done; 1 the export failed (no file is left half-written, none replaced;
what went to standard output, a FIFO or a device stays there); 2 bad input (nothing is
done).
)";

constexpr std::string_view kStateHelp =
    R"(Usage: ferrodyn-export state --position P [--rotor-resistance R] [--voltage V]

Prints one JSON object on stdout: the state the window holds after the slider was moved
to P. Keys: position, slip, stator_current and rotor_current ([re, im]), stator_vector
and rotor_vector ([x, y]), sheets ({"rotor", "stator"}: D2, D3, D4, C1, C2, C3), field
({"sin", "cos"}: the same six; "radii": R1, R2, R3), lines (each traced field line's
radius, angle1 and angle2), phasor (the tips handed to the arrow drawing; rotor_tip is
null at start-up, where no rotor phasor is drawn), chart_dot (the operating point's
pixel in the torque chart), readouts (the numbers the window shows below its pictures,
unrounded: mode, speed, rpm, torque, stator_current, rotor_current, power_factor),
parameters (the machine's settings in percent: rotor_resistance, voltage), power (where
the power goes, per unit, unrounded: input, airgap, rotor_loss, mechanical, and
efficiency, null at synchronous speed, standstill and braking) and load (null without
one; else torque in percent, kind, and the slips where the torque curve crosses the
load's, ascending: stable_slips and unstable_slips). Each
number is the shortest decimal that reads back as the same double; every value the window
holds is exact in a double, so the dump is exact.

Options:
  --position P   an integer from -200 to 100, or startup
)";

constexpr std::string_view kPngHelp =
    R"(Usage: ferrodyn-export png --position P --out DIR [--scale K] [--rotor-resistance R]
       [--voltage V]

Writes into the folder DIR, pixel for pixel as the window shows them after the slider
was moved to P:
  section.png   the cross-section, 300 x 300
  phasor.png    the phasor diagram, 250 x 300
  chart.png     the torque-slip chart, 250 x 100
  window.png    the three views placed as in the window, on white, 620 x 406,
                without the slider and the button
  power.png     the power flow, 250 x 100, as the window's panel shows it
Each file is written under a temporary name and renamed into place once all five are
complete, so an export that fails or is interrupted replaces nothing.

Options:
  --position P   an integer from -200 to 100, or startup
  --out DIR      an existing folder this user can write to
  --scale K      an integer from 1 to 8 (default 1): every picture enlarged K times, each
                 pixel a K x K square, for slides and projectors
)";

constexpr std::string_view kAnimationHelp =
    R"(Usage: ferrodyn-export animation --position P --ticks N --out FILE [--view V]
       [--from-tick T] [--rotor-resistance R] [--voltage V] [--load L] [--load-kind K]
       ferrodyn-export animation --run-up --out FILE [--ticks N] [--view V]
       [--rotor-resistance R] [--voltage V] [--load L] [--load-kind K]

At position P, clicks "Start Rotation" and writes what the cross-section shows during
the first N timer ticks as a looping animated GIF. The window ticks every 10 ms;
browsers slow down frame delays below 2 centiseconds, so the GIF holds the pictures of
every second tick (the 1st, 3rd, 5th, ...) for 2 cs each and plays at the window's
speed, 2 degrees of field turn per 10 ms. For an odd N the last picture stands for one
tick more. 90 ticks turn the field lines half a turn, back onto themselves; 180 bring
the current arrows back to their start.

Options:
  --position P   an integer from -200 to 100, or startup
  --ticks N      an integer from 1 to 100000
  --out FILE     the GIF to write, or - for standard output. A file is replaced when
                 complete (through a symbolic link, the file it points to); its folder
                 must exist and be writable. A FIFO or a device is written in place
  --view V       stator (the default): the field turns and the rotor mark follows at
                 (1 - slip) times its speed; rotor: seen from the rotor, whose mark
                 stands still while the field lines and the current arrows turn at the
                 slip speed
  --from-tick T  an integer from 0 to 1000000 (default 0): the recording starts at tick
                 T, with the picture the window shows at that tick, so one moment can be
                 exported with --ticks 1
  --run-up       instead of the rotation, click "Run up": the machine starts from
                 standstill under the load (none: unloaded) and accelerates, tick by
                 tick, until it settles, stalls or runs away. The GIF holds the whole
                 window's three views, every second tick and the last; --ticks, if
                 given, is the most ticks recorded, and --position is not needed
)";

constexpr std::string_view kIconHelp =
    R"(Usage: ferrodyn-export icon --position P --size N --out FILE

Writes the program's icon as the window draws it after the slider was moved to P: the
machine's disc from the cross-section (201 x 201 pixels about its centre), on a clear
ground, scaled down to N x N pixels. Each icon pixel is the mean of the pixels it
covers, weighted by the part it covers, so its edge and its lines are smooth; what
the window draws outside the disc is left out. The file is an 8-bit RGBA PNG, written
under a temporary name and renamed into place when complete.

Options:
  --position P   an integer from -200 to 100, or startup
  --size N       an integer from 16 to 201
  --out FILE     the PNG to write, or - for standard output. A file is replaced when
                 complete (through a symbolic link, the file it points to); its folder
                 must exist and be writable. A FIFO or a device is written in place
)";

// The settings' options, after the options of each command that takes them.
constexpr std::string_view kSettingsHelp =
    R"(  --rotor-resistance R
                 the rotor resistance R2' in percent of rated, an integer from 25 to
                 1000 (default 100); the breakdown slip is 0.2 R/100
  --voltage V    the supply voltage in percent of rated, an integer from 10 to 100
                 (default 100); the currents follow it, the torque its square
  --load L       a load on the shaft, in percent of the rated breakdown torque, an
                 integer from -120 to 120 (negative: the load drives the shaft); none
                 by default
  --load-kind K  constant (the default: the same torque at every speed) or fan (the
                 torque grows with the square of the speed); needs --load
)";

constexpr std::string_view kPositionAccepted = "give an integer from -200 to 100, or startup";

std::string Join(const std::vector<std::string_view>& Items) {
  std::string Text;
  for (std::size_t I = 0; I < Items.size(); ++I) {
    if (I > 0) Text += I + 1 == Items.size() ? " and " : ", ";
    Text += Items[I];
  }
  return Text;
}

// The whole of Text as a decimal integer, or nothing.
std::optional<long long> ParseInteger(std::string_view Text) {
  long long Value = 0;
  const char* End = Text.data() + Text.size();
  const auto [Ptr, Ec] = std::from_chars(Text.data(), End, Value);
  if (Text.empty() || Ec != std::errc() || Ptr != End) return std::nullopt;
  return Value;
}

struct TCommandInfo {
  std::string_view Name;
  TExportCommand Command;
  std::string Help;
  std::vector<std::string_view> Options;   // required
  std::vector<std::string_view> Optional;  // with a default
};

// The machine's settings, for the commands whose pictures and numbers depend on them.
const std::vector<std::string_view> kSettingOptions = {"--rotor-resistance", "--voltage",
                                                       "--load", "--load-kind"};

const std::vector<TCommandInfo>& Commands() {
  static const std::vector<TCommandInfo> Table = {
      {"state", TExportCommand::State, std::string(kStateHelp) + std::string(kSettingsHelp),
       {"--position"}, kSettingOptions},
      {"png", TExportCommand::Png, std::string(kPngHelp) + std::string(kSettingsHelp),
       {"--position", "--out"},
       {"--scale", "--rotor-resistance", "--voltage", "--load", "--load-kind"}},
      {"animation", TExportCommand::Animation,
       std::string(kAnimationHelp) + std::string(kSettingsHelp),
       {"--position", "--ticks", "--out"},
       {"--view", "--from-tick", "--run-up", "--rotor-resistance", "--voltage", "--load",
        "--load-kind"}},
      {"icon", TExportCommand::Icon, std::string(kIconHelp), {"--position", "--size", "--out"},
       {}},
  };
  return Table;
}

// "--position and --out", and ", and optionally --rotor-resistance and --voltage".
std::string Takes(const TCommandInfo& Info) {
  std::string Text = Join(Info.Options);
  if (!Info.Optional.empty()) Text += ", and optionally " + Join(Info.Optional);
  return Text;
}

// An integer option within Min .. Max into Target: "" when taken, else the error, which names
// what the option is (What) and says what it takes (and Unit after the range, if any).
template <class T>
std::string TakeInteger(T& Target, std::string_view Name, std::string_view Value,
                        std::string_view What, long long Min, long long Max,
                        std::string_view Unit = "") {
  const std::optional<long long> N = ParseInteger(Value);
  if (!N || *N < Min || *N > Max)
    return std::string(Name) + " " + Quoted(Value) + " is not " + std::string(What) +
           "; give an integer from " + std::to_string(Min) + " to " + std::to_string(Max) +
           std::string(Unit);
  Target = static_cast<T>(*N);
  return {};
}

TParsedArguments Failure(std::string Message) {
  return {std::nullopt, {}, std::move(Message)};
}

// Fills Request from one option; returns an error message or "".
std::string TakeOption(TExportRequest& Request, std::string_view Name, std::string_view Value) {
  if (Name == "--position") {
    if (Value == "startup") {
      Request.Position.reset();
      return {};
    }
    const std::optional<long long> P = ParseInteger(Value);
    if (!P || *P < kMinPosition || *P > kMaxPosition)
      return "--position " + Quoted(Value) + " is not a slider position; " +
             std::string(kPositionAccepted);
    Request.Position = static_cast<int>(*P);
    return {};
  }
  if (Name == "--ticks")
    return TakeInteger(Request.Ticks, Name, Value, "a tick count", kMinTicks, kMaxTicks);
  if (Name == "--rotor-resistance")
    return TakeInteger(Request.Settings.RotorResistance, Name, Value, "a rotor resistance",
                       kMinRotorResistance, kMaxRotorResistance,
                       " (percent of rated)");
  if (Name == "--voltage")
    return TakeInteger(Request.Settings.Voltage, Name, Value, "a voltage", kMinVoltage,
                       kMaxVoltage, " (percent of rated)");
  if (Name == "--load") {
    if (!Request.Settings.Load) Request.Settings.Load = TLoad{};
    return TakeInteger(Request.Settings.Load->Torque, Name, Value, "a load", kMinLoad, kMaxLoad,
                       " (percent of the rated breakdown torque)");
  }
  if (Name == "--load-kind") {
    if (Value != "constant" && Value != "fan")
      return "--load-kind " + Quoted(Value) + " is not a kind of load; give constant or fan";
    if (!Request.Settings.Load) Request.Settings.Load = TLoad{};
    Request.Settings.Load->Kind = Value == "fan" ? TLoadKind::Fan : TLoadKind::Constant;
    return {};
  }
  if (Name == "--view") {
    if (Value != "stator" && Value != "rotor")
      return "--view " + Quoted(Value) + " is not a view; give stator or rotor";
    Request.RotorView = Value == "rotor";
    return {};
  }
  if (Name == "--from-tick")
    return TakeInteger(Request.FromTick, Name, Value, "a tick", 0, kMaxFromTick);
  if (Name == "--scale")
    return TakeInteger(Request.Scale, Name, Value, "a scale", kMinScale, kMaxScale);
  if (Name == "--size")
    return TakeInteger(Request.Size, Name, Value, "an icon size", kMinIconSize, kMaxIconSize);
  if (Value.empty()) return "--out is empty; give a path";
  Request.Out = std::string(Value);
  return {};
}

bool IsHelp(std::string_view Arg) {
  return Arg == "--help" || Arg == "-h";
}

}  // namespace

std::string_view ExportVersion() {
  return FERRODYN_VERSION;
}

TParsedArguments ParseArguments(std::span<const std::string_view> Args) {
  if (Args.empty())
    return Failure("no command given; give state, png, animation or icon (or --help)");
  const std::string_view First = Args[0];
  if (IsHelp(First)) return {std::nullopt, std::string(kProgramHelp), {}};
  if (First == "--version")
    return {std::nullopt,
            "ferrodyn-export " + std::string(ExportVersion()) + "\n" + kCopyrightLine + "\n", {}};

  const TCommandInfo* Info = nullptr;
  for (const TCommandInfo& C : Commands())
    if (C.Name == First) Info = &C;
  if (Info == nullptr) {
    const std::string What = First.starts_with("-") ? "option " : "command ";
    return Failure("unknown " + What + Quoted(First) +
                   "; give a command first: state, png, animation or icon (or --help, --version)");
  }
  for (const std::string_view Arg : Args.subspan(1))
    if (IsHelp(Arg)) return {std::nullopt, std::string(Info->Help), {}};

  TExportRequest Request;
  Request.Command = Info->Command;
  std::vector<std::string_view> Seen;
  for (std::size_t I = 1; I < Args.size(); ++I) {
    std::string_view Name = Args[I];
    std::optional<std::string_view> Value;
    if (const std::size_t Eq = Name.find('='); Name.starts_with("--") && Eq != Name.npos) {
      Value = Name.substr(Eq + 1);
      Name = Name.substr(0, Eq);
    }
    bool Known = false;
    for (const std::string_view O : Info->Options) Known = Known || O == Name;
    for (const std::string_view O : Info->Optional) Known = Known || O == Name;
    if (!Known)
      return Failure(
          std::string(Name.starts_with("-") ? "unknown option " : "unexpected argument ") +
          Quoted(Name) + " for " + std::string(Info->Name) + "; it takes " + Takes(*Info));
    for (const std::string_view S : Seen)
      if (S == Name) return Failure(std::string(Name) + " is given twice; give it once");
    Seen.push_back(Name);
    if (Name == "--run-up") {  // a switch: it takes no value
      if (Value) return Failure("--run-up takes no value; give it alone");
      Request.RunUp = true;
      continue;
    }
    if (!Value) {
      if (I + 1 == Args.size()) return Failure(std::string(Name) + " needs a value");
      Value = Args[++I];
    }
    if (std::string Error = TakeOption(Request, Name, *Value); !Error.empty())
      return Failure(std::move(Error));
  }
  const auto Given = [&Seen](std::string_view O) {
    for (const std::string_view S : Seen)
      if (S == O) return true;
    return false;
  };
  if (Given("--load-kind") && !Given("--load"))
    return Failure("--load-kind needs --load; give the load's torque with --load L");
  // A run-up starts from standstill and ends by itself.
  if (Request.RunUp) {
    if (Given("--from-tick")) return Failure("--from-tick is for the rotation, not --run-up");
    if (!Given("--ticks")) Request.Ticks = static_cast<int>(kMaxRunUpTicks);
  }
  std::vector<std::string_view> Missing;
  for (const std::string_view O : Info->Options)
    if (!Given(O) && !(Request.RunUp && (O == "--position" || O == "--ticks")))
      Missing.push_back(O);
  if (!Missing.empty())
    return Failure(std::string(Info->Name) + " needs " + Join(Missing) + "; it takes " +
                   Takes(*Info));
  return {std::move(Request), {}, {}};
}

}  // namespace ferrodyn
