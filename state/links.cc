/*
 * Turns a link's query into a window state and a state back into a query, and makes the names of
 * saved files from the same state. ReadLink has ReadQuery split and decode the text, then reads
 * each value through its row of the option table, adding a note where one can't be used. LinkQuery
 * writes its parts with the same rows, so both directions share their names and words.
 * ChangedSettings decides for links and file names alike which settings are worth mentioning.
 */
#include "state/links.h"

#include "state/options.h"
#include "state/statejson.h"
#include "words/scenarios.h"
#include "words/translate.h"

namespace ferrodyn {

namespace {

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// Undoes the escapes in one pass, so a decoded character is not read again: "%2B" gives 2 * 16 +
// 11 = 43, a '+', which stays a plus and does not become a space. A '%' without two hex digits
// after it, as at the end of "50%", is kept as it is.
std::string Decoded(std::string_view Text) {
  std::string Out;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '+') {
      Out += ' ';
    } else if (C == '%' && I + 2 < Text.size() && HexDigit(Text[I + 1]) >= 0 &&
               HexDigit(Text[I + 2]) >= 0) {
      Out += static_cast<char>(HexDigit(Text[I + 1]) * 16 + HexDigit(Text[I + 2]));
      I += 2;
    } else {
      Out += C;
    }
  }
  return Out;
}

// The parameters of a link, each name with its first value.
class TParameters {
 public:
  explicit TParameters(std::string_view Query) : FPairs(ReadQuery(Query)) {}

  // Null means the link lacks the name, while a name without a value gives a pointer to an empty
  // string. The pointer leads into FPairs, so it is good only as long as this object lives.
  [[nodiscard]] const std::string* Get(std::string_view Name) const {
    for (const auto& [N, Value] : FPairs)
      if (N == Name) return &Value;
    return nullptr;
  }

  // Every value of Name, in order.
  [[nodiscard]] std::vector<const std::string*> All(std::string_view Name) const {
    std::vector<const std::string*> Values;
    for (const auto& [N, Value] : FPairs)
      if (N == Name) Values.push_back(&Value);
    return Values;
  }

 private:
  std::vector<std::pair<std::string, std::string>> FPairs;
};

// Finds a row by its command line name. The result is dereferenced unchecked, so Name must be an
// option of the table in one of these two groups; LinkRow asks the same of a link name.
const TOption& Row(std::string_view Name) {
  return *FindOption(Name, kInState | kInAnimation);
}

const TOption& LinkRow(std::string_view Link) {
  return *FindLinkOption(Link);
}

// The note for Option's value Text, which is not understood; Now is the setting that stays.
std::string Note(const TOption& Option, std::string_view Text, int Now = 0) {
  // The order of this list is what the table's note texts count on: %1 is the value as given, %2
  // and %3 the range, %4 the link name, %5 the setting that stays, %6 the step, %7 the value's
  // name.
  return Format(Tr(Option.LinkNote),
                {Text, std::to_string(Option.Min), std::to_string(Option.Max), Option.Link,
                 std::to_string(Now), std::to_string(Option.Step), Option.ValueName});
}

// The settings as the link and the saved files' names give them: each that applies and is not
// rated, a choice by its name.
std::vector<std::pair<const TSetting*, std::string>> ChangedSettings(
    const TMachineSettings& Settings) {
  std::vector<std::pair<const TSetting*, std::string>> Changed;
  // Applies keeps out a value that has no effect under the present choices; in a link, ReadLink
  // would only drop it again with a note.
  for (const TSetting& Setting : kSettings)
    if (const int Value = ValueOf(Settings, Setting);
        Value != Setting.Rated && Applies(Settings, Setting))
      Changed.emplace_back(&Setting, ValueWord(Setting, Value));
  return Changed;
}

// The settings that are not rated and the load, as the saved files' names give them:
// "-voltage58-load50-fan".
std::string NamePart(const TWindowState& State) {
  // Each part brings its own leading '-', so callers append the result directly; it is empty for
  // rated settings without a load. A constant load gets no word for its kind, only a fan does.
  std::string Name;
  for (const auto& [Setting, Value] : ChangedSettings(State.Settings))
    Name += "-" + std::string(Setting->Link) + Value;
  if (const auto& Load = State.Load) {
    Name += "-" + std::string(Row("--load").Link) + std::to_string(Load->Torque);
    if (Load->Kind == TLoadKind::Fan) Name += "-" + std::string(Row("--load-kind").Words[1]);
  }
  return Name;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ReadQuery(std::string_view Query) {
  if (Query.starts_with('?')) Query.remove_prefix(1);
  std::vector<std::pair<std::string, std::string>> Pairs;
  while (!Query.empty()) {
    const std::size_t Amp = Query.find('&');
    const std::string_view Pair = Query.substr(0, Amp);
    // The test for npos is needed: npos + 1 wraps to 0, so substr would return the whole query
    // again and the loop would not end.
    Query = Amp == std::string_view::npos ? std::string_view() : Query.substr(Amp + 1);
    if (Pair.empty()) continue;
    // Splitting comes before decoding, so an escaped '&' or '=' stays part of its name or value.
    // Only the first '=' separates: "a=b=c" is a with the value "b=c", and "rotate" alone gets an
    // empty value.
    const std::size_t Eq = Pair.find('=');
    Pairs.emplace_back(Decoded(Pair.substr(0, Eq)),
                       Eq == std::string_view::npos ? std::string() : Decoded(Pair.substr(Eq + 1)));
  }
  return Pairs;
}

TLinkRequest ReadLink(std::string_view Query, const TMachineSettings& Now) {
  const TParameters Link(Query);
  TLinkRequest Request;
  // The value the link gives Option, where it gives one that is understood; for one that is not,
  // a note (Kept: the setting that then stays).
  const auto Read = [&Link, &Request](const TOption& Option,
                                      int Kept = 0) -> std::optional<long long> {
    const std::string* Text = Link.Get(Option.Link);
    if (Text == nullptr) return std::nullopt;
    const auto Value = ReadValue(Option, *Text);
    if (!Value) Request.Notes.push_back(Note(Option, *Text, Kept));
    return Value;
  };
  TWindowState& State = Request.State;
  // All settings are read before any is checked against the choice it needs, since that choice may
  // come later in the table.
  for (const TSetting& Setting : kSettings)
    if (const auto Value = Read(LinkRow(Setting.Link), ValueOf(Now, Setting)))
      SetValue(State.Settings, Setting, static_cast<int>(*Value));
  // A setting that applies only under a choice the link does not make is left out.
  for (const TSetting& Setting : kSettings) {
    // State starts at the rated settings, so a value that differs from them came from the link,
    // and Link.Get below finds its text.
    if (Applies(State.Settings, Setting) || ValueOf(State.Settings, Setting) == Setting.Rated)
      continue;
    const TSetting& Choice = *FindSetting(Setting.OnlyWith);
    Request.Notes.push_back(
        Format(Tr(N_("The link's %1 \"%2\" needs %3=%4 too, so it is left out.")),
               {Setting.Link, *Link.Get(Setting.Link), Choice.Link,
                Choice.Choices[static_cast<std::size_t>(Setting.OnlyWithValue)]}));
    // Comes after the note, and counts for the rest of the loop: a later setting that depends on
    // this one is then checked against the rated value.
    SetValue(State.Settings, Setting, Setting.Rated);
  }
  // The load, before the position, in the order the exporter sets them. A load or a kind that
  // is not understood leaves the load off: none rather than another one.
  const TOption& Load = Row("--load");
  const TOption& Kind = Row("--load-kind");
  const std::string* KindText = Link.Get(Kind.Link);
  if (const std::string* Text = Link.Get(Load.Link)) {
    const auto Torque = ReadValue(Load, *Text);
    // Without a kind in the link, index 0 stands for a constant load. The torque is checked first,
    // so a link with both values wrong gets one note, about the load.
    const auto KindIndex = KindText ? ReadValue(Kind, *KindText) : std::optional<long long>(0);
    if (!Torque)
      Request.Notes.push_back(Note(Load, *Text));
    else if (!KindIndex)
      Request.Notes.push_back(Note(Kind, *KindText));
    else
      State.Load =
          TLoad{static_cast<int>(*Torque), *KindIndex == 1 ? TLoadKind::Fan : TLoadKind::Constant};
  } else if (KindText != nullptr) {
    Request.Notes.push_back(Format(
        Tr(N_("The link's load-kind \"%1\" needs a load (give load=L too), so there is no load.")),
        {*KindText}));
  }
  if (Read(Row("--circle-diagram"))) State.CircleDiagram = true;
  // The pins, each given; one not understood, and those beyond the most kept, are left out.
  const TOption& PinRow = Row("--pin");
  // The limit is compared with the pins kept so far, so one that is not understood takes no place:
  // with a limit of 2, good, bad, good, good keeps the first and third and notes the other two.
  for (const std::string* Text : Link.All(PinRow.Link)) {
    const std::optional<TPin> Pin = ReadPin(*Text);
    if (!Pin)
      Request.Notes.push_back(Note(PinRow, *Text));
    else if (State.Pins.size() < static_cast<std::size_t>(PinRow.Most))
      State.Pins.push_back(*Pin);
    else
      Request.Notes.push_back(
          Format(Tr(N_("The link's pin \"%1\" is left out: the window keeps at most %2 pins.")),
                 {*Text, std::to_string(PinRow.Most)}));
  }
  if (const auto Value = Read(Row("--position"))) State.Position = static_cast<int>(*Value);
  if (Read(LinkRow("rotate"))) State.Rotating = true;
  if (const auto Value = Read(Row("--view"))) State.RotorView = *Value == 1;
  if (const auto Value = Read(LinkRow("pixels"))) State.ExactPixels = *Value == 1;
  if (Read(LinkRow("labels"))) State.Labels = false;
  const TOption& Show = LinkRow("show");
  // Stores the table's word for the index read, not the link's own text, so Show can hold only
  // words of that row; Language below works the same way.
  if (const auto Value = Read(Show)) Request.Show = Show.Words[static_cast<std::size_t>(*Value)];
  if (Read(LinkRow("present"))) Request.Present = true;
  const TOption& Language = LinkRow("lang");
  if (const auto Value = Read(Language))
    Request.Language = Language.Words[static_cast<std::size_t>(*Value)];
  return Request;
}

// The test is whether a position is present, not its value, so a link to position 0 also counts as
// moved. The notes can quote the link's text, which is why they go through AppendJsonString.
std::string FollowedLinkJson(const TLinkRequest& Request) {
  std::string Json =
      std::string("{\"moved\": ") + (Request.State.Position ? "true" : "false") + ", \"notes\": ";
  std::string Notes;
  for (const std::string& Note : Request.Notes) Notes += (Notes.empty() ? "" : " ") + Note;
  AppendJsonString(Json, Notes);
  return Json + "}";
}

// Collects the parts first and joins them with '&' at the end, leaving out what is at its start-up
// value. Parts are not percent-encoded, so the words, Show and Language must hold no '&' or '+',
// which ReadQuery would take for a separator or a space.
std::string LinkQuery(const TLinkRequest& Link) {
  const TWindowState& State = Link.State;
  std::vector<std::string> Parts;
  if (State.Position)
    Parts.push_back(std::string(Row("--position").Link) + "=" + std::to_string(*State.Position));
  for (const auto& [Setting, Value] : ChangedSettings(State.Settings))
    Parts.push_back(std::string(Setting->Link) + "=" + Value);
  if (State.CircleDiagram) {
    const TOption& Circle = Row("--circle-diagram");
    Parts.push_back(std::string(Circle.Link) + "=" + std::string(Circle.Words[1]));
  }
  for (const TPin& Pin : State.Pins)
    Parts.push_back(std::string(Row("--pin").Link) + "=" + PinText(Pin));
  if (const auto& Load = State.Load) {
    Parts.push_back(std::string(Row("--load").Link) + "=" + std::to_string(Load->Torque));
    const TOption& Kind = Row("--load-kind");
    if (Load->Kind == TLoadKind::Fan)
      Parts.push_back(std::string(Kind.Link) + "=" + std::string(Kind.Words[1]));
  }
  if (State.Rotating) Parts.emplace_back(LinkRow("rotate").Link);
  if (State.RotorView) {
    const TOption& View = Row("--view");
    Parts.push_back(std::string(View.Link) + "=" + std::string(View.Words[1]));
  }
  // Pixels and labels may be unset, which counts as the default here: no exact pixels and labels
  // shown, so neither is written.
  if (State.ExactPixels.value_or(false)) {
    const TOption& Pixels = LinkRow("pixels");
    Parts.push_back(std::string(Pixels.Link) + "=" + std::string(Pixels.Words[1]));
  }
  if (!State.Labels.value_or(true)) {
    const TOption& Labels = LinkRow("labels");
    Parts.push_back(std::string(Labels.Link) + "=" + std::string(Labels.Words[0]));
  }
  if (!Link.Show.empty()) Parts.push_back(std::string(LinkRow("show").Link) + "=" + Link.Show);
  if (Link.Present) {
    const TOption& Present = LinkRow("present");
    Parts.push_back(std::string(Present.Link) + "=" + std::string(Present.Words[1]));
  }
  if (!Link.Language.empty())
    Parts.push_back(std::string(LinkRow("lang").Link) + "=" + Link.Language);
  std::string Query;
  for (const std::string& Part : Parts) Query += (Query.empty() ? "" : "&") + Part;
  return Query;
}

// The position is left out of the name because the table covers the whole slider.
std::string DataName(const TWindowState& State) {
  const std::string Part = NamePart(State);
  return "ferrodyn" + (Part.empty() ? "-rated" : Part) + ".csv";
}

std::string ScenariosJson() {
  std::string Out = "[";
  for (const TScenario& S : kScenarios) {
    // Out starts as "[", so a size above 1 means an entry is already there and a comma is due.
    Out += Out.size() > 1 ? ", {\"title\": " : "{\"title\": ";
    AppendJsonString(Out, Tr(S.Title));
    Out += ", \"lookFor\": ";
    AppendJsonString(Out, Tr(S.LookFor));
    Out += ", \"query\": ";
    AppendJsonString(Out, S.Query);
    Out += '}';
  }
  return Out + ']';
}

// A negative position brings its own minus after the separator, hence "ferrodyn--20"; position 0
// gives "ferrodyn-0", distinct from "startup" for no position.
std::string PictureName(const TWindowState& State) {
  std::string Name = "ferrodyn-" +
                     (State.Position ? std::to_string(*State.Position) : std::string("startup")) +
                     NamePart(State);
  if (State.CircleDiagram) Name += "-" + std::string(Row("--circle-diagram").Link);
  return Name + ".png";
}

}  // namespace ferrodyn
