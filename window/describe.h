// The window's state in words for a screen reader: the sliders' spoken values, the readouts as
// sentences, what each view shows now, the time controls' state, and the keys. Plain UTF-8
// text, no markup; computed here once from the window's state, so every shell speaks alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "window/readouts.h"
#include "window/translate.h"

namespace ferrodyn {

class TForm1;

// The slip slider's value as spoken: the slip with two decimals (the slider's step), the mode
// and the speed, as "slip 0.20, motor, 2400 rpm"; a negative slip has a real minus sign.
[[nodiscard]] std::string SlipValueText(const TForm1& Form);

// A setting slider's value as spoken (0 rotor resistance, 1 voltage): its percent of rated, its
// value and what it does to the torque curve, as "200 % of rated, R2′ 0.080, breakdown at slip
// 0.40" and "58 % of rated, U 1.16, breakdown torque 0.34 of rated". Index out of range: "".
[[nodiscard]] std::string SettingValueText(const TForm1& Form, int Index);

// The seven readouts as a screen reader says them, in the order of ReadoutTexts, as
// "slip 0.200", "speed 0.800 of synchronous, 2400 rpm", "motor", "torque 0.800 of breakdown",
// "stator current 2.35", "rotor current 1.91", "power factor 0.813".
[[nodiscard]] std::array<std::string, 7> SpokenReadouts(const TReadouts& Readouts);

// The views' names, in the order Image1, Image2, Image3; in English, as the other texts of this
// file: each is shown and spoken as Tr gives it, in the language of the present catalogue.
inline constexpr std::array<std::string_view, 3> kViewNames = {
    N_("Cross-section"), N_("Phasor diagram"), N_("Torque chart")};

// What each view shows now, a sentence or two as a teacher says it, in the order of kViewNames
// and without the name: e.g. the chart's "operating point at the breakdown torque, on the
// stable branch", and with a load where the machine carries it. They change with a slip change,
// a setting, a load, and the animation's start, pause and view; never with a tick.
[[nodiscard]] std::array<std::string, 3> ViewDescriptions(const TForm1& Form);

// The speeds of kAnimationSpeeds as spoken: "full speed", "half speed", ...
inline constexpr std::array<std::string_view, 4> kSpokenSpeeds = {
    N_("full speed"), N_("half speed"), N_("quarter speed"), N_("a tenth of full speed")};

// The animation's state as spoken: "not turning; Start Rotation sets it going", "turning at
// full speed", "paused at tick 35, half speed"; with ", seen from the rotor" in the rotor's view.
[[nodiscard]] std::string TimeText(const TForm1& Form);

// The keys, as the help of every shell lists them (each text through Tr). Shells says which shells have the key:
// the desktop window's own actions (full screen, zoom, copy, save) are not the page's, whose
// browser has its own.
enum TKeyShells { kBothShells, kDesktopOnly };
struct TKeyHelp {
  std::string_view Keys;
  std::string_view Does;
  TKeyShells Shells = kBothShells;
};
inline constexpr std::array<TKeyHelp, 15> kKeyHelp{{
    {N_("Tab, Shift+Tab"), N_("go to the next or the previous control")},
    {N_("Left, Right"), N_("on a slider: one step, the slip by 0.01, a setting by 1 %")},
    {N_("Page Up, Page Down"), N_("on a slider: a page, the slip by 0.02, a setting by 10 %")},
    {N_("Home, End"), N_("on the slip slider: to slip 2 (brake) or slip \u22121 (generator)")},
    {N_("Space"), N_("pause the rotation or resume it; otherwise press the focused button")},
    {",", N_("while paused: one tick back")},
    {".", N_("while paused: one tick forward")},
    {"F1, ?", N_("show these keys")},
    {N_("Escape"), N_("close the keys")},
    {"F11", N_("full screen, and back"), kDesktopOnly},
    {N_("Ctrl+Plus, Ctrl+Minus"), N_("zoom the pictures in and out"), kDesktopOnly},
    {N_("Ctrl+0"), N_("the pictures at their own size"), kDesktopOnly},
    {N_("Ctrl+C"), N_("copy the pictures"), kDesktopOnly},
    {N_("Ctrl+S"), N_("save the pictures as PNG files"), kDesktopOnly},
    {N_("Ctrl+R"), N_("back to the start-up state, settings included"), kDesktopOnly},
}};

}  // namespace ferrodyn
