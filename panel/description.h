// One description of the window: everything a shell shows besides the pictures, from the
// window's state. Each control by its id (words/captions.h) with its caption, value, spoken
// value, range and steps, whether it is enabled and its hint; the readouts, the statuses, the
// words for a screen reader, the legends and the keys. A shell builds its controls from one and
// updates those that Changes names; it holds no text, range or rule of its own.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "machine/load.h"
#include "raster/canvas.h"
#include "window/components.h"

namespace ferrodyn {

class TForm1;

// One entry of a list box: what it shows, and how a screen reader says it ("" as shown).
struct TItem {
  std::string Caption;
  std::string Spoken;
  friend bool operator==(const TItem&, const TItem&) = default;
};

struct TControlDescription {
  std::string Id;
  std::string Caption;  // in the user's language; "" none
  std::string Hint;     // likewise
  bool Enabled = true;
  // Whether a shell shows it at all: a setting that applies only under another's choice is
  // hidden while that choice is not made.
  bool Shown = true;
  // A slider's position, a box's index (the speeds, the load's kinds), 1 for a ticked box or a
  // pressed button (Pause while paused, Run up while a run-up runs); 0 otherwise.
  int Value = 0;
  // A slider's range and its steps (arrow keys, Page Up/Down); all 0 for other controls.
  int Min = 0;
  int Max = 0;
  int LineStep = 0;
  int PageStep = 0;
  std::string ValueText;     // shown beside it, <sub> marked up as words/readouts.h says; "" none
  std::string Spoken;        // its value, or what a view shows, as a screen reader says it; "" none
  std::vector<TItem> Items;  // a list box's entries, in the order of Value; none for others
  friend bool operator==(const TControlDescription&, const TControlDescription&) = default;
};

struct TLegendItem {
  TColor Color = clBlack;
  std::string Text;  // marked up
  friend bool operator==(const TLegendItem&, const TLegendItem&) = default;
};

struct TKeyItem {
  std::string Keys;
  std::string Does;
  bool DesktopOnly = false;  // the desktop window's own actions
  friend bool operator==(const TKeyItem&, const TKeyItem&) = default;
};

struct TDescription {
  std::vector<TControlDescription> Controls;  // in the order of kControlWords
  std::array<std::string, 7> Readouts;        // ReadoutTexts
  std::array<std::string, 7> SpokenReadouts;  // SpokenReadouts
  std::array<std::string, 6> Power;           // PowerTexts
  std::string LoadStatus;                     // LoadText
  std::string RunUpStatus;                    // RunUpText
  std::string Time;                           // TimeText
  // The window's four, the load's while one is on, and the circle diagram's three while it is
  // shown.
  std::vector<TLegendItem> Legend;
  // The power picture's four, and the stator loss's where the machine has one.
  std::vector<TLegendItem> PowerLegend;
  std::vector<TKeyItem> Keys;
  // What the circle diagram reads beside the exact values (CircleReadingTexts), while it is
  // shown; none otherwise.
  std::vector<std::string> CircleReadings;
  friend bool operator==(const TDescription&, const TDescription&) = default;

  // The control with this id; null for an id that is not described.
  [[nodiscard]] const TControlDescription* Control(std::string_view Id) const;
};

// The load the load's controls show: the window's while one is on; off, the one they would put
// on. A shell keeps one, and puts it on through TForm1::LoadChange.
struct TLoadChoice {
  int Torque = kFirstLoadTorque;
  TLoadKind Kind = TLoadKind::Constant;
  friend bool operator==(const TLoadChoice&, const TLoadChoice&) = default;
};

// The choice after the user set the load's controls to Torque (kept within kMinLoad ..
// kMaxLoad) and Kind.
[[nodiscard]] TLoadChoice ChooseLoad(int Torque, TLoadKind Kind) noexcept;

// The window described, in the language of SetLanguage. Choice: the load's controls' while no
// load is on (a load that is on is the window's, and Choice is not read).
[[nodiscard]] TDescription Describe(const TForm1& Form, const TLoadChoice& Choice);

// What differs from Old to New, by name: the ids of the controls that changed, then
// "readout-texts", "spoken-readouts", "power-texts", "load-status", "run-up-status", "time",
// "legend", "power-legend", "circle-readings" and "key-list" where those did. Everything, when Old
// has no controls (a shell that has shown nothing yet). Worked, the control the user worked, is
// named too where it did not change (a failed handler), so the shell shows it the window's value
// again, never one the window does not have.
[[nodiscard]] std::vector<std::string> Changes(const TDescription& Old, const TDescription& New,
                                               std::string_view Worked = {});

// Sets Notified as each of the window's notifications that its description may have changed (its
// sliders' and buttons', the load's, the time controls'); an empty one clears them.
void FollowDescription(TForm1& Form, const TNotifyEvent& Notified);

// What D says under Names (as Changes names them), as one JSON object for a shell that takes the
// description as text (the page). "controls" maps each named control's id to all its fields:
// caption, hint, enabled, shown, value, min, max, lineStep, pageStep, valueText, spoken, and items
// (a list of {caption, spoken}). Every other name is a field of its own: "readout-texts",
// "spoken-readouts", "power-texts" and "circle-readings" lists of texts; "load-status",
// "run-up-status" and "time" texts; "legend" and "power-legend" lists of {color ("#rrggbb"), text};
// "key-list" a list of {keys, does, desktopOnly}. A name D does not describe is left out.
[[nodiscard]] std::string DescriptionJson(const TDescription& D,
                                          const std::vector<std::string>& Names);

}  // namespace ferrodyn
