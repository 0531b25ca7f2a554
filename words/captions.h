// What each control and view of the window is called and what its hint says, in English and
// marked for the catalogue (a shell shows Tr of them), under the id every shell knows it by:
// the description of the window (panel/) hands them out, so no shell words a control itself.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "words/translate.h"

namespace ferrodyn {

struct TControlWords {
  std::string_view Id;       // stable: the page's element id, the desktop's widget's
  std::string_view Caption;  // what the control says, or its accessible name; "" none
  std::string_view Hint;     // a tooltip on the desktop, a title in the browser; "" none
};

inline constexpr std::array<TControlWords, 30> kControlWords{{
    {"section", N_("Cross-section"),
     N_("Cross-section of the machine: stator and rotor iron, the stator (outer) and rotor "
        "(inner) current sheets as red and blue bands with their current arrows, the magnetic "
        "field lines, and the rotor's position mark")},
    {"phasor", N_("Phasor diagram"),
     N_("Phasor diagram: the voltage U1 (blue), the stator current I1 and the rotor current I2; "
        "the circle is where I1 goes as the slip changes")},
    {"chart", N_("Torque chart"),
     N_("Torque against slip: synchronous speed in the middle, standstill at the axis on the "
        "left, generator to the right; the red dot is the present operating point")},
    {"slip", N_("Slip"),
     N_("The slip s, from 2 (brake, left end) through 1 (standstill) and 0 (synchronous speed) "
        "to \u22121 (generator, right end); the arrow keys step it by 0.01")},
    {"start-rotation", N_("Start Rotation"),
     N_("Turn the field and the rotor in the cross-section at the present slip")},
    {"readouts", N_("Operating point"), ""},
    {"rotor-resistance", N_("Rotor resistance"),
     N_("Rotor resistance R2\u2032 in percent of the rated machine's: more resistance moves the "
        "breakdown to a larger slip and raises the starting torque; the breakdown torque stays, "
        "and the stator current keeps its circle")},
    {"voltage", N_("Voltage"),
     // xgettext:no-c-format
     N_("Supply voltage U in percent of rated: the currents follow the voltage and the torque "
        "its square (58 % is a delta winding connected in star)")},
    {"stator-resistance", N_("Stator resistance"),
     // xgettext:no-c-format
     N_("Stator resistance R1 in percent of the rated rotor resistance R2\u2032 (0: none): the "
        "stator's copper loss comes off before the air gap, the current's circle shifts, the "
        "motor's breakdown torque falls and the generator's rises")},
    {"frequency", N_("Supply frequency"),
     N_("The inverter's frequency in percent of the rated 50 Hz: the synchronous speed and the "
        "reactances follow it, so the torque curve slides along the speed axis")},
    {"control", N_("Voltage control"),
     N_("Fixed voltage: the voltage setting at every frequency. V/f: the voltage in proportion "
        "to the frequency up to the rated one, which keeps the field and the breakdown torque, "
        "and the voltage setting above it, where the field weakens")},
    {"boost", N_("Boost"),
     N_("Under V/f, the voltage at zero frequency in percent of the voltage setting: it makes "
        "up for the stator resistance's drop at a low frequency")},
    {"poles", N_("Poles"),
     N_("The number of poles 2p: the field has p north and p south poles and turns at the "
        "synchronous speed 3000 rpm \u00D7 f / 50 Hz / p, so a four-pole machine turns at half "
        "the speed on the same supply; the currents and T/T_b stay those of two poles")},
    {"rated-machine", N_("Rated machine"),
     N_("Back to the rated machine: rotor resistance and voltage at 100 %, no stator "
        "resistance, 50 Hz at a fixed voltage, two poles")},
    {"circle-diagram", N_("Circle diagram"),
     N_("The classical construction on the stator current's circle: the power line through its "
        "points for s = 0 and s = 1, the torque line through s = 0 and infinite slip, and a "
        "segment from the operating point parallel to U. Read with U's scale, its parts give the "
        "input, the air-gap and the mechanical power. Without stator resistance they are exact; "
        "with it each line has a scale of its own, and the readings are off by it")},
    {"pin", N_("Pin"),
     N_("Keep the present machine's torque curve, current circle and operating point as a faint "
        "ghost in the chart and the phasor diagram, to compare with the settings that follow; up "
        "to three")},
    {"clear-pins", N_("Clear pins"), N_("Take away the pinned machines")},
    {"pause", N_("Pause"), N_("Pause the rotation, or resume it from the same moment (Space)")},
    {"step-back", N_("\u25C0 Step"), N_("While paused: one tick back (, key)")},
    {"step-forward", N_("Step \u25B6"), N_("While paused: one tick forward (. key)")},
    {"speed", N_("Speed"),
     N_("How fast the clock runs; every tick shows the same picture at every speed")},
    {"rotor-view", N_("Seen from the rotor"),
     N_("See the cross-section from the rotor: the rotor mark stands still and the field slides "
        "past it at the slip speed")},
    {"power", N_("Power flow"),
     N_("Power flow: the power drawn from the supply crosses the air gap (this circuit has no "
        "iron loss; with stator resistance the stator's heat branches off first); the slip's "
        "share heats the rotor and the rest turns the shaft. Each band is as wide as its power, "
        "and its arrow points the way the power flows")},
    {"load-on", N_("Load on the shaft"),
     N_("A load on the shaft, in percent of the rated breakdown torque: the chart draws its "
        "torque and marks where it meets the machine's (filled: stable, open: unstable). A "
        "negative load drives the shaft, like a turbine or a downhill conveyor")},
    {"load-kind", N_("Kind of load"),
     N_("Constant: the same torque at every speed (a hoist). Fan: the torque grows with the "
        "square of the speed and opposes the rotation")},
    {"load-torque", N_("Load torque"),
     N_("The load's torque in percent of the rated machine's breakdown torque (negative: the "
        "load drives the shaft)")},
    {"go-to-load-point", N_("Go to the load point"),
     N_("Move the slider to where the machine runs under this load")},
    {"run-up", N_("Run up"),
     N_("Start the machine from standstill under the load and watch it accelerate until it "
        "settles, stalls or runs away")},
    {"reset", N_("Reset"),
     N_("Back to the start-up state: the slider, the settings and the time controls as the "
        "window opened")},
    {"keys", N_("Keys"), ""},
}};

// The words of the control with this id; empty texts for an id that is not in the table.
[[nodiscard]] constexpr TControlWords WordsOf(std::string_view Id) noexcept {
  for (const TControlWords& Words : kControlWords)
    if (Words.Id == Id) return Words;
  return TControlWords{};
}

// The texts of a few controls beyond their caption: the pause control's while paused, the
// load's kinds in the order of TLoadKind (the page's ids load-kind-constant, load-kind-fan),
// full screen and back, and the Close of a dialog.
inline constexpr std::string_view kStartRotationCaption = WordsOf("start-rotation").Caption;
inline constexpr std::string_view kRatedMachineCaption = WordsOf("rated-machine").Caption;
inline constexpr std::string_view kResumeCaption = N_("Resume");
inline constexpr std::array<std::string_view, 2> kLoadKindCaptions = {N_("constant torque"),
                                                                      N_("fan")};
// The voltage's controls, in the order of kControlNames (machine/settings.h).
inline constexpr std::array<std::string_view, 2> kControlCaptions = {N_("fixed voltage"),
                                                                     N_("V/f")};
// And as a screen reader says them.
inline constexpr std::array<std::string_view, 2> kSpokenControls = {
    N_("fixed voltage at every frequency"),
    N_("volts per hertz, with field weakening above rated")};

// A choice setting's values (machine/settings.h), as its control lists them and as a screen
// reader says them; none for a setting that is not a choice.
struct TChoiceWords {
  std::span<const std::string_view> Captions;
  std::span<const std::string_view> Spoken;
};
[[nodiscard]] constexpr TChoiceWords ChoiceWordsOf(std::string_view SettingId) noexcept {
  if (SettingId == "control") return {kControlCaptions, kSpokenControls};
  return {};
}
inline constexpr std::string_view kFullScreenCaption = N_("Full screen");
inline constexpr std::string_view kCloseCaption = N_("Close");

// The clock's speeds, in the order of kAnimationSpeeds (window/animation.h): as the speed box
// shows them, and as spoken.
inline constexpr std::array<std::string_view, 4> kSpeedLabels = {"1\u00D7", "\u00BD\u00D7",
                                                                 "\u00BC\u00D7", "1/10\u00D7"};
inline constexpr std::array<std::string_view, 4> kSpokenSpeeds = {
    N_("full speed"), N_("half speed"), N_("quarter speed"), N_("a tenth of full speed")};

// The groups of the controls beside the pictures, as both shells title them (the operating
// point and the power flow are titled by their views' captions).
inline constexpr std::string_view kMachineGroupCaption = N_("Machine");
inline constexpr std::string_view kAnimationGroupCaption = N_("Animation");
inline constexpr std::string_view kLoadGroupCaption = N_("Load");

// The desktop's menu, the title of the keys' help and the action that opens it.
inline constexpr std::string_view kMenuCaption = N_("Menu");
inline constexpr std::string_view kMenuHint =
    N_("Full screen, zoom, the pictures copied or saved as files, back to the start, and the "
       "keys");
inline constexpr std::string_view kKeyHelpAction = N_("Keys\u2026");
// The menu's table of the present machine's numbers for a spreadsheet, and its list of the
// prepared scenarios (words/scenarios.h).
inline constexpr std::string_view kSaveDataAction = N_("Save data\u2026");
inline constexpr std::string_view kScenariosMenu = N_("Scenarios");

}  // namespace ferrodyn
