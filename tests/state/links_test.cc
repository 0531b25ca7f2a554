// Links to the page at a state: the query decoded as a browser decodes it, each parameter read
// through the option table with a note for what is not understood, and the link and the picture's
// name of a state, which reopen and name it.
#include "state/links.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "state/options.h"
#include "words/scenarios.h"
#include "words/translate.h"

namespace ferrodyn {
namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>;

// The leading question mark is optional, empty pieces between ampersands vanish, and a name
// without an equals sign gets an empty value. A repeated name keeps its pairs apart and in the
// link's order, which repeated pins and the rule that the first of two values counts both build
// on.
TEST(Links, QueryDecodedAsABrowserDecodesIt) {
  struct Case {
    const char* Query;
    TPairs Pairs;
  };
  // Only the first equals sign splits, so a=b=c gives the value b=c. A plus is a space but %2B is
  // a plus, so pluses must be replaced before the escapes are decoded: a+b%2Bc gives "a b+c",
  // where the other order would lose the plus. A percent sign without two hex digits after it
  // stays as text, as in 100% and %4. Names are decoded like values: %6C is l, so %6Coad is load.
  const Case Cases[] = {
      {"", {}},
      {"?", {}},
      {"?position=-20&rotate", {{"position", "-20"}, {"rotate", ""}}},
      {"position=1&&view=", {{"position", "1"}, {"view", ""}}},
      {"?a=b=c", {{"a", "b=c"}}},
      {"?position=%3Cb%3E1%3C%2Fb%3E", {{"position", "<b>1</b>"}}},
      {"?x=a+b%2Bc", {{"x", "a b+c"}}},
      {"?x=100%&y=%4", {{"x", "100%"}, {"y", "%4"}}},
      {"?%6Coad=5&load=6", {{"load", "5"}, {"load", "6"}}},
  };
  for (const Case& C : Cases) EXPECT_EQ(ReadQuery(C.Query), C.Pairs) << C.Query;
}

TEST(Links, WhatALinkAsksFor) {
  struct Case {
    const char* Query;
    // Empty where the link does not give the setting; the loop then expects 100, the default of
    // both.
    std::optional<int> RotorResistance, Voltage;
    // Compared as an optional, as the position is: a link that gives no load must leave it empty,
    // which is not the same as a load of 0.
    std::optional<TLoad> Load;
    std::optional<int> Position;
    bool Rotate;
    // Empty where the link gives no view; the loop then expects false, the same as for
    // view=stator.
    std::optional<bool> RotorView;
    const char* Language;
  };
  // Its case gives load-kind before load, while the constant one gives them the other way round:
  // the pair must be put together whatever the order in the link.
  const TLoad Fan30{30, TLoadKind::Fan};
  const Case Cases[] = {
      {"", {}, {}, {}, {}, false, {}, ""},
      {"?position=-20", {}, {}, {}, -20, false, {}, ""},
      {"?position=-200&rotate&view=rotor", {}, {}, {}, -200, true, true, ""},
      {"?position=100&rotate=1&view=stator", {}, {}, {}, 100, true, false, ""},
      {"?rotate=true", {}, {}, {}, {}, true, {}, ""},
      {"?position=-100&voltage=58&rotor=500", 500, 58, {}, -100, false, {}, ""},
      {"?rotor=25&voltage=10", 25, 10, {}, {}, false, {}, ""},
      {"?rotor=1000&voltage=100", 1000, 100, {}, {}, false, {}, ""},
      {"?load-kind=fan&load=30&position=-20", {}, {}, Fan30, -20, false, {}, ""},
      {"?load=-120", {}, {}, TLoad{-120, TLoadKind::Constant}, {}, false, {}, ""},
      {"?load=120&load-kind=constant", {}, {}, TLoad{120, TLoadKind::Constant}, {}, false, {}, ""},
      {"?lang=de&position=-20", {}, {}, {}, -20, false, {}, "de"},
      // The first of a name given twice.
      {"?position=-5&position=7", {}, {}, {}, -5, false, {}, ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Query);
    // The second argument holds the settings that a note says a refused value stays at. These
    // links are understood in full, so the defaults do.
    const TLinkRequest R = ReadLink(C.Query, {});
    EXPECT_EQ(R.State.Settings.RotorResistance, C.RotorResistance.value_or(100));
    EXPECT_EQ(R.State.Settings.Voltage, C.Voltage.value_or(100));
    EXPECT_EQ(R.State.Load, C.Load);
    EXPECT_EQ(R.State.Position, C.Position);
    EXPECT_EQ(R.State.Rotating, C.Rotate);
    EXPECT_EQ(R.State.RotorView, C.RotorView.value_or(false));
    EXPECT_EQ(R.Language, C.Language);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // note, so front() is not called on an empty vector.
    EXPECT_TRUE(R.Notes.empty()) << R.Notes.front();
  }
}

// The page's layout: one view alone, or the presentation of the window's pictures.
TEST(Links, ViewAloneAndPresentation) {
  struct Case {
    const char* Query;
    // Empty stands for all the views together.
    const char* Show;
    bool Present;
  };
  // Of two shows the first counts, so show=power&show=chart gives power alone. The presentation is
  // asked for by the bare name, by 1 or by true, and does not shut out a single view: the last
  // case has both.
  const Case Cases[] = {
      {"", "", false},
      {"?show=section", "section", false},
      {"?show=phasor&position=-20", "phasor", false},
      {"?show=chart", "chart", false},
      {"?show=power&show=chart", "power", false},
      {"?present=1", "", true},
      {"?present", "", true},
      {"?present=true&show=chart", "chart", true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Query);
    const TLinkRequest R = ReadLink(C.Query, {});
    EXPECT_EQ(R.Show, C.Show);
    EXPECT_EQ(R.Present, C.Present);
    EXPECT_TRUE(R.Notes.empty()) << R.Notes.front();
  }
}

// A value not understood is left out, with a note naming it and what the page does instead; the
// rest of the link is still read.
TEST(Links, NotesForWhatIsNotUnderstood) {
  struct Case {
    const char* Query;
    // Compared as a whole, so the number of notes, their order and each word count.
    std::vector<std::string> Notes;
  };
  // Bad values lie just past a limit (101, rotor 24, load 121) or are no integer (-20.5). A pin
  // has four fields in its short form: 200,100,0 has too few, 1,2,3,4,5 fits neither form, and
  // 100,58,7,-20 has the right number but a stator resistance that is no multiple of 5. Of four
  // good pins the fourth is refused, with a note of its own. An unknown load-kind drops a good
  // load with it, as load=50&load-kind=pump shows.
  const Case Cases[] = {
      {"?position=abc",
       {"The link's position \"abc\" is not a slider position (an integer from -200 to 100), so "
        "the window opens as usual."}},
      {"?position=101",
       {"The link's position \"101\" is not a slider position (an integer from "
        "-200 to 100), so the window opens as usual."}},
      {"?position=-20.5&rotate=maybe&view=sideways",
       {"The link's position \"-20.5\" is not a slider position (an integer from -200 to 100), so "
        "the window opens as usual.",
        "The link's rotate \"maybe\" is not understood (give rotate alone), so the rotation does "
        "not start.",
        "The link's view \"sideways\" is not understood (give view=rotor or view=stator), so the "
        "view is the stator's."}},
      {"?pin=200,100,0&pin=100,58,0,-20&pin=100,58,7,-20&pin=1,2,3,4,5",
       {"The link's pin \"200,100,0\" is not a machine to pin (give "
        "pin=R,V,S[,F,C,B,N],P: the machine's settings in the order of its sliders, then the "
        "slider's position), so it is left out.",
        "The link's pin \"100,58,7,-20\" is not a machine to pin (give "
        "pin=R,V,S[,F,C,B,N],P: the machine's settings in the order of its sliders, then the "
        "slider's position), so it is left out.",
        "The link's pin \"1,2,3,4,5\" is not a machine to pin (give "
        "pin=R,V,S[,F,C,B,N],P: the machine's settings in the order of its sliders, then the "
        "slider's position), so it is left out."}},
      {"?pin=100,100,0,1&pin=100,100,0,2&pin=100,100,0,3&pin=100,100,0,4",
       {"The link's pin \"100,100,0,4\" is left out: the window keeps at most 3 pins."}},
      {"?circle=yes",
       {"The link's circle \"yes\" is not understood (give circle=1), so the circle diagram is "
        "not shown."}},
      {"?pixels=crisp",
       {"The link's pixels \"crisp\" is not understood (give pixels=exact or "
        "pixels=sharp), so the pictures are drawn sharp."}},
      {"?labels=off",
       {"The link's labels \"off\" is not understood (give labels=0), so the "
        "pictures carry their words."}},
      {"?position=startup",
       {"The link's position \"startup\" is not a slider position (an "
        "integer from -200 to 100), so the window opens as usual."}},
      {"?position=%3Cb%3E1%3C%2Fb%3E",
       {"The link's position \"<b>1</b>\" is not a slider "
        "position (an integer from -200 to 100), so the window "
        "opens as usual."}},
      {"?rotor=24&voltage=fifty",
       {"The link's rotor \"24\" is not a setting (an integer from 25 to 1000 percent), so it "
        "stays at 200 %.",
        "The link's voltage \"fifty\" is not a setting (an integer from 10 to 100 percent), so it "
        "stays at 58 %."}},
      {"?load=121",
       {"The link's load \"121\" is not a load (an integer from -120 to 120 percent "
        "of the breakdown torque), so there is no load."}},
      {"?load=50&load-kind=pump",
       {"The link's load-kind \"pump\" is not understood (give "
        "load-kind=constant or load-kind=fan), so there is no load."}},
      {"?load-kind=fan",
       {"The link's load-kind \"fan\" needs a load (give load=L too), so there is no load."}},
      {"?lang=fr",
       {"The link's lang \"fr\" is not a language of the page (give lang=en or "
        "lang=de), so the page speaks the browser's language."}},
      {"?show=Chart&present=0",
       {"The link's show \"Chart\" is not a view (give show=section, show=phasor, show=chart or "
        "show=power), so the page shows them all.",
        "The link's present \"0\" is not understood (give present=1), so the page opens as "
        "usual."}},
  };
  // Differs from the defaults in both settings, so that the notes show where their numbers come
  // from: rotor=24 stays at 200 % and voltage=fifty at 58 %, not at 100 %.
  const TMachineSettings Now{200, 58};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Query);
    const TLinkRequest R = ReadLink(C.Query, Now);
    EXPECT_EQ(R.Notes, C.Notes);
    // The settings in force serve the wording of the notes only. The request itself holds the
    // defaults where a value was refused, not the 200 and 58 handed in.
    EXPECT_EQ(R.State.Settings, TMachineSettings{});
    EXPECT_EQ(R.State.Load, std::nullopt);
    EXPECT_EQ(R.State.Position, std::nullopt);
    EXPECT_FALSE(R.State.Rotating);
    EXPECT_EQ(R.Show, "");
    EXPECT_FALSE(R.Present);
  }
  // The stator resistance takes multiples of 5 from 0 to 200 only.
  for (const char* Bad : {"7", "201", "-5", "abc"}) {
    // The bad values are one off the steps, one past the upper end, one below zero though a
    // multiple of 5, and one that is no number. The 40 handed in differs from the default, so the
    // note's "stays at 40 %" must come from the argument.
    const TLinkRequest R =
        ReadLink(std::string("?stator=") + Bad, TMachineSettings{.StatorResistance = 40});
    EXPECT_EQ(R.Notes, std::vector<std::string>{"The link's stator \"" + std::string(Bad) +
                                                "\" is not a setting (a multiple of 5 from 0 to "
                                                "200 percent), so it stays at 40 %."});
    EXPECT_EQ(R.State.Settings, TMachineSettings{});
  }
  // Both ends belong to the range.
  for (const int Good : {0, 5, 80, 200})
    EXPECT_EQ(ReadLink("?stator=" + std::to_string(Good), Now).State.Settings.StatorResistance,
              Good);
  // Each bad value's note, the rest followed.
  const TLinkRequest Mixed = ReadLink("?rotor=24&voltage=58&load=abc&position=-20&view=rotor", Now);
  // One note for rotor=24 and one for load=abc; the voltage, the position and the view between and
  // after them are still followed.
  EXPECT_EQ(Mixed.Notes.size(), 2U);
  // The refused rotor setting gives the default 100, not the 200 of the settings handed in, while
  // voltage=58 is taken from the link.
  EXPECT_EQ(Mixed.State.Settings, (TMachineSettings{100, 58}));
  EXPECT_EQ(Mixed.State.Position, -20);
  EXPECT_TRUE(Mixed.State.RotorView);
}

TEST(Links, NotesInThePagesLanguage) {
  // The language is a setting of the whole program and must be set before the link is read, since
  // the notes get their words while reading.
  SetLanguage("de");
  const TLinkRequest R = ReadLink("?lang=de&position=abc&load=500", {});
  // Back to English at once, before the checks: the other tests in this program compare English
  // notes and would fail if German were left set.
  SetLanguage("en");
  EXPECT_EQ(R.Language, "de");
  // The notes are still German although English is set again, so the text was fixed by ReadLink
  // and is only joined here, with a space between notes. The load's note comes first though the
  // link gives the position first: the notes do not follow the link's order. With both values
  // refused nothing has moved, and lang=de alone does not change that.
  EXPECT_EQ(FollowedLinkJson(R),
            "{\"moved\": false, \"notes\": \"load \u201e500\u201c im Link ist keine Last (eine "
            "ganze Zahl von -120 bis 120 Prozent des Kippmoments), daher gibt es keine Last. "
            "position \u201e"
            "abc\u201c im Link ist keine Stellung des Schiebereglers (eine ganze "
            "Zahl von -200 bis 100), daher \u00f6"
            "ffnet sich das Fenster wie gewohnt.\"}");
}

// The request is filled by hand, so the test covers the JSON alone and can use notes with
// characters that need escaping.
TEST(Links, FollowedRequestAsJsonForThePage) {
  TLinkRequest R;
  R.State.Settings.RotorResistance = 500;
  R.State.Load = TLoad{-41, TLoadKind::Fan};
  R.State.Position = -20;
  R.State.Rotating = true;
  // The first text ends its quoted word with a backslash and a quote, the pair that goes wrong if
  // the quote is escaped before the backslash. The second holds a raw newline, which JSON does not
  // allow inside a string.
  R.Notes = {"a \"quoted\\\" one", "line\nbreak"};
  EXPECT_EQ(FollowedLinkJson(R),
            "{\"moved\": true, \"notes\": \"a "
            "\\\"quoted\\\\\\\" one line\\u000abreak\"}");
}

// A link to a state: its window's state, then the page's.
TLinkRequest LinkTo(std::optional<int> Position, TMachineSettings Settings = {},
                    std::optional<TLoad> Load = {}, bool Circle = false,
                    std::vector<TPin> Pins = {}, bool Rotating = false, bool RotorView = false,
                    std::string Language = "", bool Exact = false, std::string Show = "",
                    bool Present = false) {
  TLinkRequest Link;
  // Filled by place, so the order here must follow the order of the state's members. Exact gives
  // true or nothing, never false: a link without pixels reads back as an empty optional, and false
  // would not compare equal to it. The labels have no parameter and keep their default.
  Link.State = {
      Position,        Settings, Load,      Circle,
      std::move(Pins), Rotating, RotorView, Exact ? std::optional<bool>(true) : std::nullopt};
  Link.Language = std::move(Language);
  Link.Show = std::move(Show);
  Link.Present = Present;
  return Link;
}

// The link and the picture's name of a state; the link reads back as that state.
TEST(Links, LinkAndPictureNameOfAState) {
  // The query serves twice: as the text the link must give, and as the input that must read back
  // as the same request.
  struct Case {
    TLinkRequest Link;
    const char* Query;
    const char* Picture;
  };
  const TLoad Fan50{50, TLoadKind::Fan};
  // Values at their defaults are left out, so a plain state gives an empty query. A load of 0 is
  // written, since it differs from no load. In the picture's name a negative position follows the
  // separating hyphen with its own minus, hence the two in ferrodyn--20, and no position gives
  // startup. Pins, rotation, view, language and layout do not enter that name. A pin takes the
  // long form as soon as its frequency or control is not the default: 100,100,0,25,vf,0,-5.
  const Case Cases[] = {
      {LinkTo(std::nullopt), "", "ferrodyn-startup.png"},
      {LinkTo(-20, {100, 58}), "position=-20&voltage=58", "ferrodyn--20-voltage58.png"},
      {LinkTo(-20, {}, Fan50), "position=-20&load=50&load-kind=fan", "ferrodyn--20-load50-fan.png"},
      {LinkTo(-101, {500, 58}), "position=-101&rotor=500&voltage=58",
       "ferrodyn--101-rotor500-voltage58.png"},
      {LinkTo(-20, {}, {}, false, {}, false, true), "position=-20&view=rotor", "ferrodyn--20.png"},
      {LinkTo(std::nullopt, {}, TLoad{0, TLoadKind::Constant}, false, {}, true, false, "de"),
       "load=0&rotate&lang=de", "ferrodyn-startup-load0.png"},
      {LinkTo(-20, {}, {}, false, {}, false, true, "de", true),
       "position=-20&view=rotor&pixels=exact&lang=de", "ferrodyn--20.png"},
      {LinkTo(-20, {100, 58}, {}, false, {}, false, false, "de", false, "chart", true),
       "position=-20&voltage=58&show=chart&present=1&lang=de", "ferrodyn--20-voltage58.png"},
      {LinkTo(std::nullopt, {}, {}, false, {}, true, false, "", true, "power"),
       "rotate&pixels=exact&show=power", "ferrodyn-startup.png"},
      {[] {
         // LinkTo has no parameter for the labels, so the case sets them on the finished link.
         TLinkRequest Link = LinkTo(-20, {}, {}, false, {}, false, false, "", true);
         Link.State.Labels = false;
         return Link;
       }(),
       "position=-20&pixels=exact&labels=0", "ferrodyn--20.png"},
      {LinkTo(-20, {500, 100, 80}, TLoad{30, TLoadKind::Constant}),
       "position=-20&rotor=500&stator=80&load=30", "ferrodyn--20-rotor500-stator80-load30.png"},
      {LinkTo(20, {100, 100, 100}, {}, true), "position=20&stator=100&circle=1",
       "ferrodyn-20-stator100-circle.png"},
      {LinkTo(std::nullopt, {}, {}, true), "circle=1", "ferrodyn-startup-circle.png"},
      {LinkTo(-20, {}, {}, false, {TPin{{200, 100, 0}, -20}, TPin{{100, 58, 150}, -100}}),
       "position=-20&pin=200,100,0,-20&pin=100,58,150,-100", "ferrodyn--20.png"},
      {LinkTo(-5, {100, 100, 0, 50, kVoltsPerHertz, 10}, Fan50),
       "position=-5&freq=50&control=vf&boost=10&load=50&load-kind=fan",
       "ferrodyn--5-freq50-controlvf-boost10-load50-fan.png"},
      {LinkTo(-5, {100, 100, 0, 150}, {}, false,
              {TPin{{100, 100, 0, 25, kVoltsPerHertz}, -5}, TPin{{100, 100, 40}, -5}}),
       "position=-5&freq=150&pin=100,100,0,25,vf,0,-5&pin=100,100,40,-5",
       "ferrodyn--5-freq150.png"},
      // The poles after the long form, where they are not two.
      {LinkTo(-20, {100, 100, 0, 100, kFixedVoltage, 0, 4}, {}, false,
              {TPin{{100, 100, 0, 100, kFixedVoltage, 0, 6}, -20},
               TPin{{100, 100, 0, 50, kFixedVoltage, 0, 2}, -20}}),
       "position=-20&poles=4&pin=100,100,0,100,fixed,0,6,-20&pin=100,100,0,50,fixed,0,-20",
       "ferrodyn--20-poles4.png"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Query);
    EXPECT_EQ(LinkQuery(C.Link), C.Query);
    EXPECT_EQ(PictureName(C.Link.State), C.Picture);
    const TLinkRequest Back = ReadLink(C.Query, {});
    // A note here would mean that LinkQuery writes something ReadLink does not accept.
    EXPECT_TRUE(Back.Notes.empty());
    // The whole state is compared, so a member that the link fails to carry shows up here as soon
    // as a case sets it.
    EXPECT_EQ(Back.State, C.Link.State);
    EXPECT_EQ(Back.Language, C.Link.Language);
    EXPECT_EQ(Back.Show, C.Link.Show);
    EXPECT_EQ(Back.Present, C.Link.Present);
  }
}

// The inverter's settings in a link: a frequency off its steps, a control that is not one, and
// a boost without V/f each leave their setting and say so; the rest is followed.
TEST(Links, NotesForTheSupply) {
  const auto Read = [](const char* Query) { return ReadLink(Query, {}); };
  const TLinkRequest Off = Read("?freq=7&voltage=58");
  // 7 is both below 10 and off the steps of 5; the voltage after it is still taken.
  EXPECT_EQ(Off.Notes, (std::vector<std::string>{
                           "The link's freq \"7\" is not a setting (a multiple of 5 from 10 to 200 "
                           "percent), so it stays at 100 %."}));
  EXPECT_EQ(Off.State.Settings, (TMachineSettings{100, 58}));
  const TLinkRequest Control = Read("?control=foo&freq=50");
  EXPECT_EQ(Control.Notes, (std::vector<std::string>{
                               "The link's control \"foo\" is not one of its choices, so it stays "
                               "as it is."}));
  // The frequency is followed although the control before it was refused.
  EXPECT_EQ(Control.State.Settings, (TMachineSettings{100, 100, 0, 50}));
  const TLinkRequest Boost = Read("?boost=5&freq=50");
  // The note blames the missing control and not the number: a boost belongs to V/f only, and this
  // link leaves the control at its default.
  EXPECT_EQ(Boost.Notes, (std::vector<std::string>{
                             "The link's boost \"5\" needs control=vf too, so it is left out."}));
  EXPECT_EQ(Boost.State.Settings, (TMachineSettings{100, 100, 0, 50}));
}

// A number of poles the machine does not have stays at two, with a note; one it has is read.
TEST(Links, NotesForThePoles) {
  // An odd number between the steps, one past the end, no number at all, and zero.
  for (const char* Bad : {"3", "8", "x", "0"}) {
    const TLinkRequest R = ReadLink(std::string("?poles=") + Bad + "&voltage=58", {});
    EXPECT_EQ(R.Notes, (std::vector<std::string>{std::string("The link's poles \"") + Bad +
                                                 "\" is not one of its values (from 2 to 6 in "
                                                 "steps of 2), so it stays at 2."}));
    EXPECT_EQ(R.State.Settings, (TMachineSettings{100, 58}));
  }
  // The long pin with its poles: the machine has 6 and the pin 4, so neither may take its number
  // from the other.
  const TLinkRequest Six = ReadLink("?poles=6&pin=100,100,0,100,fixed,0,4,-20", {});
  EXPECT_TRUE(Six.Notes.empty());
  EXPECT_EQ(Six.State.Settings.Poles, 6);
  // Ends the test if the pin is missing, since indexing an empty vector below would be undefined.
  ASSERT_EQ(Six.State.Pins.size(), 1u);
  EXPECT_EQ(Six.State.Pins[0].Settings.Poles, 4);
}

// The table's file names: the settings that are not rated and the load, as a picture's name
// gives them without the position; the scenarios as the page takes them.
TEST(Links, DataNamesAndScenarios) {
  // With no setting changed and no load, the word rated takes the place of the list.
  EXPECT_EQ(DataName({}), "ferrodyn-rated.csv");
  // The circle diagram is switched on but leaves no trace in the name, unlike in a picture's name,
  // which then ends in -circle.
  EXPECT_EQ(
      DataName(
          {.Settings = {200, 58, 100}, .Load = TLoad{50, TLoadKind::Fan}, .CircleDiagram = true}),
      "ferrodyn-rotor200-voltage58-stator100-load50-fan.csv");
  // The hyphen before 60 is the load's minus sign, not a separator.
  EXPECT_EQ(DataName({.Load = TLoad{-60, TLoadKind::Constant}}), "ferrodyn-load-60.csv");
  // The parser throws on malformed text, which fails the test, so this line also checks that the
  // scenarios are valid JSON.
  const nlohmann::json Scenarios = nlohmann::json::parse(ScenariosJson());
  ASSERT_EQ(Scenarios.size(), kScenarios.size());
  // The title has the typographic minus U+2212 for the reader, while the query below needs the
  // plain hyphen that ReadLink parses.
  EXPECT_EQ(Scenarios[3]["title"], "Driven as a generator: \u221260 % load");
  EXPECT_EQ(Scenarios[3]["query"], "position=7&load=-60");
}

}  // namespace
}  // namespace ferrodyn
