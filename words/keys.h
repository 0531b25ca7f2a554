// The keys that work the window, as the help of every shell lists them (each text through Tr)
// and the description of the window hands them out.
#pragma once

#include <array>
#include <string_view>

#include "words/translate.h"

namespace ferrodyn {

// Which shells have the key: the desktop window's own actions (full screen, zoom, copy, save)
// are not the page's, whose browser has its own.
enum TKeyShells { kBothShells, kDesktopOnly };
struct TKeyHelp {
  std::string_view Keys;
  std::string_view Does;
  TKeyShells Shells = kBothShells;
};
inline constexpr std::array<TKeyHelp, 17> kKeyHelp{{
    {N_("Tab, Shift+Tab"), N_("go to the next or the previous control")},
    {N_("Left, Right"), N_("on a slider: one step, the slip by 0.01, a setting by its step")},
    {N_("Page Up, Page Down"), N_("on a slider: a page, the slip by 0.02, a setting by its page")},
    {N_("Home, End"), N_("on the slip slider: to slip 2 (brake) or slip \u22121 (generator)")},
    {N_("Space"), N_("pause the rotation or resume it; otherwise press the focused button")},
    {",", N_("while paused: one tick back")},
    {".", N_("while paused: one tick forward")},
    {"F1, ?", N_("show these keys")},
    {N_("Escape"), N_("close the keys")},
    {"F11", N_("full screen, and back"), kDesktopOnly},
    {"F5",
     N_("presentation: the pictures, the slider and the button alone, full screen; Escape "
        "leaves it"),
     kDesktopOnly},
    {N_("Ctrl+Plus, Ctrl+Minus"), N_("zoom the pictures in and out"), kDesktopOnly},
    {N_("Ctrl+0"), N_("the pictures at their own size"), kDesktopOnly},
    {N_("Ctrl+C"), N_("copy the pictures"), kDesktopOnly},
    {N_("Ctrl+S"), N_("save the pictures as PNG files"), kDesktopOnly},
    {N_("Ctrl+R"), N_("back to the start-up state, settings included"), kDesktopOnly},
    {N_("Ctrl+P"), N_("pin the present machine for comparison"), kDesktopOnly},
}};

}  // namespace ferrodyn
