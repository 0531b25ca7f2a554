// Seeded random sequences of what a user does to the window: any enabled control moved to a
// value within its range (as the window's description gives them), any key of the keys' table,
// a link opened, Reset, and now and then a few ticks of the clock, so that animations and
// run-ups really run. No handler may report an error, and whenever nothing runs (the clock off,
// not paused, no run-up since the last slip change) the window must hold the state, and show the
// pictures, of a new window opened at the same settings, load and slider position.
//
// A failure prints its seed and the last actions before it; FERRODYN_RANDOM_SEED=<seed> runs that
// sequence alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "machine/load.h"
#include "machine/runup.h"
#include "machine/settings.h"
#include "panel/description.h"
#include "panel/input.h"
#include "state/links.h"
#include "state/session.h"
#include "state/statejson.h"
#include "window/animation.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"
#include "words/captions.h"
#include "words/keys.h"

namespace ferrodyn {
namespace {

// The sanitized build runs a twentieth of the actions (each costs about six times as much there);
// its sequences still take every kind of action many times.
#ifdef FERRODYN_SANITIZED
constexpr int kActions = 5'000;
#else
constexpr int kActions = 100'000;
#endif
constexpr int kSequences = 10;  // each from its own seed, kActions / kSequences actions long
constexpr std::uint32_t kFirstSeed = 1;
constexpr std::size_t kActionsShown = 12;  // how many actions a failure lists

// The values drawn, few so that the reference windows are reused, and the ranges' ends among
// them.
constexpr std::array kPositions{
    kMinPosition, kMinPosition + 1, -150,        -100, -60, -20, -5, -1, 0, 1,
    50,           kMaxPosition - 1, kMaxPosition};
constexpr std::array kLoadTorques{kMinLoad, -40, 0, 50, kMaxLoad};

// A setting's values drawn, few so that the reference windows are reused: its range's ends, its
// rated value, and the lecture's values or one between.
std::vector<int> SettingValues(const TSetting& Setting) {
  std::vector<int> Values{Setting.Min, Setting.Rated, Setting.Max};
  if (Setting.Id == "rotor-resistance") {
    Values.insert(Values.end(), {60, 250});
  } else if (Setting.Id == "voltage") {
    Values.push_back(58);
  } else if (Setting.Max - Setting.Min > 2 * Setting.Step) {
    const int Steps = (Setting.Max - Setting.Min) / Setting.Step;
    Values.push_back(Setting.Min + Steps / 3 * Setting.Step);
  }
  return Values;
}

int RandomSettingValue(const TSetting& Setting, std::mt19937& Random) {
  const std::vector<int> Values = SettingValues(Setting);
  return Values[std::uniform_int_distribution<std::size_t>(0, Values.size() - 1)(Random)];
}

// The controls that take input, in the order Tab goes through them (kControlWords' order), each
// of the machine's settings in its table's order.
const std::vector<std::string_view>& InputIds() {
  static const std::vector<std::string_view> Ids = [] {
    std::vector<std::string_view> V{"slip", "start-rotation"};
    for (const TSetting& Setting : kSettings) V.push_back(Setting.Id);
    V.insert(V.end(), {"rated-machine", "pin", "clear-pins", "circle-diagram", "pause", "step-back",
                       "step-forward", "speed", "rotor-view", "load-on", "load-kind", "load-torque",
                       "go-to-load-point", "run-up", "reset", "keys"});
    return V;
  }();
  return Ids;
}

bool IsSlider(std::string_view Id) {
  if (const TSetting* Setting = FindSetting(Id)) return Setting->Choices.empty();
  return Id == "slip" || Id == "load-torque";
}
bool IsCheckBox(std::string_view Id) {
  return Id == "rotor-view" || Id == "load-on" || Id == "circle-diagram";
}
bool IsBox(std::string_view Id) {
  if (const TSetting* Setting = FindSetting(Id)) return !Setting->Choices.empty();
  return Id == "speed" || Id == "load-kind";
}

// The window a shell hosts: the window, the load its controls would put on, and the focus.
struct TShell {
  std::unique_ptr<TForm1> Form = std::make_unique<TForm1>();
  TLoadChoice Choice;
  std::string Focus = "slip";
  // A run-up ran since the window opened or the slider was last moved: the settings' handlers
  // end a run-up where it is, so the window's own run-up state does not tell.
  bool RanUp = false;
};

// Back to the start-up state, as the shells do it: a new window, the load's controls as at
// start-up.
void Reset(TShell& Shell) {
  Shell.Form = std::make_unique<TForm1>();
  Shell.Choice = TLoadChoice{};
  Shell.RanUp = false;
}

// The user's input to the window a shell hosts.
// "reset" and "keys" are the shell's own: a new window, and the keys' help.
void Input(TShell& Shell, std::string_view Id, int Value) {
  if (Id == "reset") {
    Reset(Shell);
    return;
  }
  if (Id == "keys") return;
  const bool SlipChange =
      Id == "slip" || (Id == "go-to-load-point" && Shell.Form->LoadPoint().has_value());
  EXPECT_TRUE(Operate(*Shell.Form, Shell.Choice, Id, Value)) << Id;
  if (SlipChange) Shell.RanUp = false;
}

// A link opened: a new window that then makes the link's moves in the page's order.
void FollowLink(TShell& Shell, std::string_view Query) {
  Reset(Shell);
  const TForm1& Form = *Shell.Form;
  const TWindowState Link = ReadLink(Query, Form.State().FSettings).State;
  for (const TSetting& Setting : kSettings)
    if (ValueOf(Link.Settings, Setting) != Setting.Rated)
      Input(Shell, Setting.Id, ValueOf(Link.Settings, Setting));
  if (Link.Load) {
    Input(Shell, "load-torque", Link.Load->Torque);
    Input(Shell, "load-kind", Link.Load->Kind == TLoadKind::Fan ? 1 : 0);
    Input(Shell, "load-on", 1);
  }
  if (Link.Position) Input(Shell, "slip", *Link.Position);
  if (Link.Rotating) Input(Shell, "start-rotation", 0);
  if (Link.RotorView) Input(Shell, "rotor-view", 1);
}

// The keys of the keys' table, each as it reaches the window. Keys that work the shell alone
// (the help, full screen, zoom, copy, save) leave the window as it is.
using TKeyAction = std::function<void(TShell&, std::mt19937&)>;

void MoveFocus(TShell& Shell, int By) {
  const TDescription D = Describe(*Shell.Form, Shell.Choice);
  const std::vector<std::string_view>& Ids = InputIds();
  const auto Here = std::find(Ids.begin(), Ids.end(), Shell.Focus);
  auto I = static_cast<int>(Here - Ids.begin());
  const int N = static_cast<int>(Ids.size());
  for (int Tried = 0; Tried < N; ++Tried) {
    I = ((I + By) % N + N) % N;
    if (D.Control(Ids[static_cast<std::size_t>(I)])->Enabled) break;
  }
  Shell.Focus = Ids[static_cast<std::size_t>(I)];
}

// A key that moves the focused slider: To gives the new position from its description.
TKeyAction SliderKey(std::function<int(const TControlDescription&)> To) {
  return [To](TShell& Shell, std::mt19937&) {
    const TDescription D = Describe(*Shell.Form, Shell.Choice);
    const TControlDescription& C = *D.Control(Shell.Focus);
    if (IsSlider(Shell.Focus) && C.Enabled)
      Input(Shell, Shell.Focus, std::clamp(To(C), C.Min, C.Max));
  };
}

void PressSpace(TShell& Shell, std::mt19937&) {
  TForm1& Form = *Shell.Form;
  if (TimeControlsOf(Form).CanPause) {
    Input(Shell, "pause", 0);
    return;
  }
  const TDescription D = Describe(Form, Shell.Choice);
  const TControlDescription& C = *D.Control(Shell.Focus);
  if (!C.Enabled || IsSlider(C.Id) || IsBox(C.Id)) return;
  Input(Shell, C.Id, IsCheckBox(C.Id) ? 1 - C.Value : 0);
}

const std::map<std::string, TKeyAction, std::less<>>& KeyActions() {
  static const std::map<std::string, TKeyAction, std::less<>> Actions = [] {
    const TKeyAction Nothing = [](TShell&, std::mt19937&) {};
    std::map<std::string, TKeyAction, std::less<>> A;
    A["Tab"] = [](TShell& S, std::mt19937&) { MoveFocus(S, 1); };
    A["Shift+Tab"] = [](TShell& S, std::mt19937&) { MoveFocus(S, -1); };
    A["Left"] = SliderKey([](const TControlDescription& C) { return C.Value - C.LineStep; });
    A["Right"] = SliderKey([](const TControlDescription& C) { return C.Value + C.LineStep; });
    A["Page Down"] = SliderKey([](const TControlDescription& C) { return C.Value - C.PageStep; });
    A["Page Up"] = SliderKey([](const TControlDescription& C) { return C.Value + C.PageStep; });
    A["Home"] = SliderKey([](const TControlDescription& C) { return C.Min; });
    A["End"] = SliderKey([](const TControlDescription& C) { return C.Max; });
    A["Space"] = PressSpace;
    A[","] = [](TShell& S, std::mt19937&) { Input(S, "step-back", 0); };
    A["."] = [](TShell& S, std::mt19937&) { Input(S, "step-forward", 0); };
    A["Ctrl+R"] = [](TShell& S, std::mt19937&) { Reset(S); };
    A["Ctrl+P"] = [](TShell& S, std::mt19937&) { Input(S, "pin", 0); };
    for (const char* Key : {"F1", "?", "Escape", "F11", "F5", "Ctrl+Plus", "Ctrl+Minus", "Ctrl+0",
                            "Ctrl+C", "Ctrl+S"})
      A[Key] = Nothing;
    return A;
  }();
  return Actions;
}

// Each key the keys' table lists ("Left, Right" lists two).
std::vector<std::string> ListedKeys() {
  std::vector<std::string> Keys;
  for (const TKeyHelp& Help : kKeyHelp) {
    std::string_view Rest = Help.Keys;
    for (;;) {
      const std::size_t Comma = Rest.find(", ");
      Keys.emplace_back(Rest.substr(0, Comma));
      if (Comma == std::string_view::npos) break;
      Rest.remove_prefix(Comma + 2);
    }
  }
  return Keys;
}

// A link's query of the link parameters in any order, each with a value understood or not.
std::string RandomQuery(std::mt19937& Random) {
  const auto Pick = [&Random](auto Values) {
    return Values[std::uniform_int_distribution<std::size_t>(0, Values.size() - 1)(Random)];
  };
  const auto Number = [&](auto Values) { return std::to_string(Pick(Values)); };
  const std::array<std::string_view, 10> Invalid{"",    "abc", "-201", "1001", "1e2",
                                                 "%zz", "+5",  "5%",   "0x10", "99999999999"};
  std::vector<std::string> Pairs;
  std::vector<std::string_view> Names{"position", "load", "load-kind", "rotate",
                                      "view",     "lang", "unknown"};
  for (const TSetting& Setting : kSettings) Names.push_back(Setting.Link);
  const int Count = std::uniform_int_distribution<int>(0, 6)(Random);
  for (int I = 0; I < Count; ++I) {
    const std::string_view Name = Pick(Names);
    const auto Setting = std::find_if(kSettings.begin(), kSettings.end(),
                                      [Name](const TSetting& S) { return S.Link == Name; });
    std::string Value;
    if (std::bernoulli_distribution(0.2)(Random)) {
      Value = Pick(Invalid);
    } else if (Name == "position") {
      Value = Number(kPositions);
    } else if (Setting != kSettings.end()) {
      const int V = RandomSettingValue(*Setting, Random);
      Value = Setting->Choices.empty() ? std::to_string(V)
                                       : std::string(Setting->Choices[static_cast<std::size_t>(V)]);
    } else if (Name == "load") {
      Value = Number(kLoadTorques);
    } else if (Name == "load-kind") {
      Value = Pick(std::array<std::string_view, 2>{"constant", "fan"});
    } else if (Name == "rotate") {
      Value = Pick(std::array<std::string_view, 3>{"", "1", "true"});
    } else if (Name == "view") {
      Value = Pick(std::array<std::string_view, 2>{"stator", "rotor"});
    } else {
      Value = Pick(std::array<std::string_view, 3>{"de", "en", "xx"});
    }
    Pairs.push_back(std::string(Name) + (Value.empty() && Name == "rotate" ? "" : "=" + Value));
  }
  std::string Query = std::bernoulli_distribution(0.5)(Random) ? "?" : "";
  for (std::size_t I = 0; I < Pairs.size(); ++I) Query += (I > 0 ? "&" : "") + Pairs[I];
  return Query;
}

// The state and pictures of new windows, by settings, load, pins and position: each opened once.
struct TReference {
  std::string State;
  std::array<std::size_t, 4> Pictures{};  // hashes of Image1 .. PowerFlowImage
};

std::size_t PictureHash(TImage& Image) {
  const std::span<const std::uint32_t> Pixels = Image.Picture().Pixels();
  return std::hash<std::string_view>{}(std::string_view(
      reinterpret_cast<const char*>(Pixels.data()), Pixels.size() * sizeof(std::uint32_t)));
}

std::array<std::size_t, 4> PictureHashes(TForm1& Form) {
  return {PictureHash(*Form.Image1), PictureHash(*Form.Image2), PictureHash(*Form.Image3),
          PictureHash(*Form.PowerFlowImage)};
}

class TReferences {
 public:
  const TReference& At(const TWindowState& State) {
    // The link that reopens them names every setting, the load and the pins.
    TLinkRequest Link;
    Link.State = State;
    const std::string Key = LinkQuery(Link);
    const auto Found = FCache.find(Key);
    if (Found != FCache.end()) return Found->second;
    const std::unique_ptr<TForm1> Form = OpenWindowAt(State);
    return FCache[Key] = TReference{StateJson(*Form, State.Position), PictureHashes(*Form)};
  }
  [[nodiscard]] std::size_t size() const { return FCache.size(); }

 private:
  std::map<std::string, TReference> FCache;
};

// What a sequence did, for a failure's message.
class TTrail {
 public:
  void Add(std::string Action) {
    if (FActions.size() == kActionsShown) FActions.pop_front();
    FActions.push_back(std::to_string(++FCount) + ": " + std::move(Action));
  }
  [[nodiscard]] std::string Text(std::uint32_t Seed) const {
    std::string Out = "seed " + std::to_string(Seed) +
                      " (FERRODYN_RANDOM_SEED=" + std::to_string(Seed) +
                      " replays it); the last actions:\n";
    for (const std::string& A : FActions) Out += "  " + A + "\n";
    return Out;
  }

 private:
  std::deque<std::string> FActions;
  int FCount = 0;
};

// One action drawn and done; returns what it was.
std::string RandomAction(TShell& Shell, std::mt19937& Random) {
  const auto Chance = [&Random](double P) { return std::bernoulli_distribution(P)(Random); };
  const auto Index = [&Random](std::size_t Size) {
    return std::uniform_int_distribution<std::size_t>(0, Size - 1)(Random);
  };
  const int Kind = std::uniform_int_distribution<int>(0, 99)(Random);
  if (Kind < 50) {
    // A control the description says is enabled, moved to a value within its range.
    const TDescription D = Describe(*Shell.Form, Shell.Choice);
    std::vector<const TControlDescription*> Enabled;
    for (std::string_view Id : InputIds())
      if (const TControlDescription* C = D.Control(Id); C->Enabled) Enabled.push_back(C);
    const TControlDescription& C = *Enabled[Index(Enabled.size())];
    Shell.Focus = C.Id;
    int Value = 0;
    if (const TSetting* Setting = FindSetting(C.Id)) {
      Value = RandomSettingValue(*Setting, Random);
    } else if (IsSlider(C.Id)) {
      std::vector<int> Values{C.Min, C.Max};
      const auto Add = [&Values](auto Set) { Values.insert(Values.end(), Set.begin(), Set.end()); };
      if (C.Id == "slip") Add(kPositions);
      if (C.Id == "load-torque") Add(kLoadTorques);
      std::erase_if(Values, [&C](int V) { return V < C.Min || V > C.Max; });
      Value = Values[Index(Values.size())];
    } else if (C.Id == "speed") {
      Value = static_cast<int>(Index(kAnimationSpeeds.size()));
    } else if (IsBox(C.Id) || IsCheckBox(C.Id)) {
      Value = static_cast<int>(Index(2));
    }
    Input(Shell, C.Id, Value);
    return C.Id + " " + std::to_string(Value);
  }
  if (Kind < 80) {
    static const std::vector<std::string> Keys = ListedKeys();
    const std::string& Key = Keys[Index(Keys.size())];
    KeyActions().find(Key)->second(Shell, Random);
    return "key " + Key + " (focus " + Shell.Focus + ")";
  }
  if (Kind < 97) {
    // Mostly a few ticks; now and then enough for a run-up to settle.
    const int Ticks = Chance(0.1) ? std::uniform_int_distribution<int>(50, 400)(Random)
                                  : std::uniform_int_distribution<int>(1, 5)(Random);
    for (int T = 0; T < Ticks; ++T) Shell.Form->Timer1->Tick();
    return std::to_string(Ticks) + " ticks";
  }
  if (Kind < 99) {
    const std::string Query = RandomQuery(Random);
    FollowLink(Shell, Query);
    return "link \"" + Query + "\"";
  }
  Reset(Shell);
  return "reset";
}

// Nothing runs: no animation, no pause, no run-up since the last slip change.
bool AtRest(const TShell& Shell) {
  const TForm1& Form = *Shell.Form;
  return !Form.Timer1->Enabled() && !Form.State().FPaused && !Shell.RanUp;
}

// The first line where the window's state differs from the new window's, each cut short.
std::string FirstDifference(const std::string& Window, const std::string& Fresh) {
  std::istringstream A(Window), B(Fresh);
  std::string LineA, LineB;
  for (int Line = 1;; ++Line) {
    const bool MoreA = static_cast<bool>(std::getline(A, LineA));
    const bool MoreB = static_cast<bool>(std::getline(B, LineB));
    if (!MoreA && !MoreB) return "";
    if (LineA != LineB)
      return "line " + std::to_string(Line) + ", the window:\n  " + LineA.substr(0, 400) +
             "\na new window:\n  " + LineB.substr(0, 400) + "\n";
  }
}

// Runs a sequence of Count actions from Seed; a failure's message names the seed and the last
// actions. Returns how many actions were compared with a new window.
int RunSequence(std::uint32_t Seed, int Count, TReferences& References) {
  std::vector<std::string> Reports;
  const TErrorReporter Old =
      SetErrorReporter([&Reports](const std::string& M) { Reports.push_back(M); });
  std::mt19937 Random(Seed);
  TShell Shell;
  TTrail Trail;
  int Compared = 0;
  for (int A = 0; A < Count; ++A) {
    Trail.Add(RandomAction(Shell, Random));
    TForm1& Form = *Shell.Form;
    if (Form.State().FRunUp.State != TRunUpState::None) Shell.RanUp = true;
    if (!Reports.empty()) {
      ADD_FAILURE() << "an error was reported: " << Reports.front() << "\n" << Trail.Text(Seed);
      break;
    }
    if (!AtRest(Shell)) continue;
    TWindowState Now = StateOf(Form);
    Now.Position =
        Form.State().FSlip == 0 ? std::nullopt : std::optional<int>(Form.TrackBar1->Position());
    Now.Rotating = Now.RotorView = false;
    const std::optional<int> Position = Now.Position;
    const TReference& Reference = References.At(Now);
    ++Compared;
    const std::string State = StateJson(Form, Position);
    if (State != Reference.State) {
      ADD_FAILURE() << "the state differs from a new window's at the same settings and position\n"
                    << Trail.Text(Seed) << FirstDifference(State, Reference.State);
      break;
    }
    const std::array<std::size_t, 4> Pictures = PictureHashes(Form);
    for (std::size_t I = 0; I < Pictures.size(); ++I) {
      if (Pictures[I] != Reference.Pictures[I]) {
        ADD_FAILURE() << "Image" << I + 1 << " differs from a new window's\n" << Trail.Text(Seed);
        A = Count;
      }
    }
  }
  SetErrorReporter(Old);
  return Compared;
}

TEST(RandomActions, EveryKeyOfTheTableHasAnAction) {
  for (const std::string& Key : ListedKeys())
    EXPECT_TRUE(KeyActions().contains(Key)) << "no action for the key \"" << Key << "\"";
  for (std::string_view Id : InputIds()) {
    const auto Words = std::find_if(kControlWords.begin(), kControlWords.end(),
                                    [Id](const TControlWords& W) { return W.Id == Id; });
    EXPECT_NE(Words, kControlWords.end()) << Id;
  }
}

// The seeds of the sequences run: kSequences from kFirstSeed, or FERRODYN_RANDOM_SEED's alone.
std::vector<std::uint32_t> Seeds() {
  if (const char* Replay = std::getenv("FERRODYN_RANDOM_SEED"))
    return {static_cast<std::uint32_t>(std::strtoul(Replay, nullptr, 10))};
  std::vector<std::uint32_t> All;
  for (int S = 0; S < kSequences; ++S) All.push_back(kFirstSeed + static_cast<std::uint32_t>(S));
  return All;
}

// Each sequence is a test of its own, so that ctest can run them in shards, one a core; the
// sequences in one process share the new windows they opened.
class RandomActionSequence : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomActionSequence, NoErrorAndAtRestTheStateOfANewWindow) {
  static TReferences References;
  const std::uint32_t Seed = GetParam();
  const int Compared = RunSequence(Seed, kActions / kSequences, References);
  // A sequence that never came to rest checked nothing but that no error was reported.
  EXPECT_GT(Compared, 0) << "seed " << Seed << ": the window never came to rest, so no state "
                         << "was compared with a new window's";
  std::printf("seed %u: %d actions compared, %zu new windows so far\n", Seed, Compared,
              References.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomActionSequence, testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace ferrodyn
