// What a screen reader finds in the desktop window: the sliders speak their values as the window
// words them (window/describe.h), the three views are images with a name and a description of
// what they show now, and the keys' help (F1) lists the keys. Qt's own accessibility does the
// rest; the window gives every widget its name and description.
#pragma once

#include <QDialog>
#include <QString>

#include "window/translate.h"

namespace ferrodyn {

// Teaches Qt's accessibility the shell's widgets: a TTrackBarView is a slider whose value text
// is its SpokenValue (a QSlider with kSpokenValueProperty likewise speaks that property), a TImageView an image (QAccessible::Graphic). Once per program; before any
// window is shown.
void InstallAccessibleWidgets();

// A QSlider with this property (a QString) speaks it as its value; the shell keeps it up to date.
inline constexpr const char* kSpokenValueProperty = "spokenValue";

// The desktop's own texts for a screen reader and the keys' help, in English: shown as Tr
// gives them.
inline constexpr const char* kSlipDescription =
    N_("The slip s, from 2 (brake, left end) through 1 (standstill) and 0 (synchronous speed) to "
    "\u22121 (generator, right end); the arrow keys step it by 0.01");
inline constexpr const char* kStartRotationDescription =
    N_("Turn the field and the rotor in the cross-section at the present slip");
inline constexpr const char* kReadoutsName = N_("Operating point");
inline constexpr const char* kSettingNames[2] = {N_("Rotor resistance"), N_("Voltage")};
inline constexpr const char* kPowerFlowName = N_("Power flow");
inline constexpr const char* kLoadKindName = N_("Kind of load");
inline constexpr const char* kLoadTorqueName = N_("Load torque");
inline constexpr const char* kKeyHelpTitle = N_("Keys");
inline constexpr const char* kKeyHelpAction = N_("Keys\u2026");
inline constexpr const char* kMenuDescription =
    N_("Full screen, zoom, the pictures copied or saved as files, back to the start, and the keys");
inline constexpr const char* kResetAction = N_("Reset");
inline constexpr const char* kResetDescription =
    N_("Back to the start-up state: the slider, the settings and the time controls as the window "
    "opened");

// A dialog listing every key of the desktop window (kKeyHelp), with a Close button; Escape
// closes it too.
[[nodiscard]] QDialog* MakeKeyHelp(QWidget* Parent);

}  // namespace ferrodyn
