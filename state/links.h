// A link that opens the page at a state: its query read through the option table's link names
// and ranges (state/options.h), with a note for each value that is not understood; and the link
// and the saved picture's name of a state, made from the same table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/session.h"

namespace ferrodyn {

// The parameters of Query (with or without its leading '?'), decoded as a browser's
// URLSearchParams decodes them: pairs split at '&' (empty ones left out), name and value at the
// first '=', '+' a space, %XX the byte XX (a '%' before anything else stays). In order, a name
// given twice included.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> ReadQuery(std::string_view Query);

// A link: the window's state it asks for (each part at its start-up value where the link gives
// nothing, or nothing understood: a load whose torque or kind is not understood is none), and
// the page's own: its language and its layout. A name given twice counts with its first value.
// The pictures' pixels, the language and the layout the page takes before the window opens.
struct TLinkRequest {
  TWindowState State;
  std::string Language;  // one of Languages(), or "" for none understood
  // The page's layout: the one view it shows alone ("section", "phasor", "chart" or "power"; ""
  // for all of them), and whether it opens presenting the window's pictures.
  std::string Show;
  bool Present = false;
  // A sentence for each value that is not understood, in the current language (Tr), saying what
  // the page does instead; Now gives the settings that then stay. Not part of a link made.
  std::vector<std::string> Notes;
};

[[nodiscard]] TLinkRequest ReadLink(std::string_view Query, const TMachineSettings& Now = {});

// What the page needs to know of a request it followed (panel/follow.h), as one JSON object:
// {"moved": whether it moved the slider, "notes": the notes joined by spaces}.
[[nodiscard]] std::string FollowedLinkJson(const TLinkRequest& Request);

// The query that reopens State, without '?': "position=-20&rotor=500&stator=80&circle=1&load=30&
// load-kind=fan&rotate&view=rotor&pixels=exact&show=chart&present=1&lang=de", in the order
// ReadLink follows it; the rated settings, no circle diagram, no load, the stator's view, no
// rotation, sharp pictures and the whole page are left out. "" for the start-up state.
[[nodiscard]] std::string LinkQuery(const TLinkRequest& State);

// The name the table of a machine's numbers (state/curves.h) is saved under: "ferrodyn-rated.csv"
// for the rated machine without a load, else its settings that are not rated and its load, as
// "ferrodyn-voltage58-load50-fan.csv".
[[nodiscard]] std::string DataName(const TWindowState& State);

// The prepared scenarios (words/scenarios.h) for a shell that takes them as text (the page): a
// JSON list of {"title", "lookFor", "query"}, the words in the current language (Tr).
[[nodiscard]] std::string ScenariosJson();

// The name a saved picture of State gets: "ferrodyn-startup.png", "ferrodyn--20-voltage58.png",
// "ferrodyn--20-load50-fan.png": the position, the settings that are not rated and the load.
[[nodiscard]] std::string PictureName(const TWindowState& State);

}  // namespace ferrodyn
