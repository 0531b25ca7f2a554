// What a screen reader finds in the desktop window: the sliders speak their values as the window
// words them (window/describe.h), the three views are images with a name and a description of
// what they show now, and the keys' help (F1) lists the keys. Qt's own accessibility does the
// rest; the window gives every widget its name and description.
#pragma once

#include <QDialog>
#include <QString>

namespace ferrodyn {

// Teaches Qt's accessibility the shell's widgets: a TTrackBarView is a slider whose value text
// is its SpokenValue, a TImageView an image (QAccessible::Graphic). Once per program; before any
// window is shown.
void InstallAccessibleWidgets();

// The desktop's own texts for a screen reader and the keys' help.
inline constexpr const char* kSlipDescription =
    "The slip s, from 2 (brake, left end) through 1 (standstill) and 0 (synchronous speed) to "
    "\u22121 (generator, right end); the arrow keys step it by 0.01";
inline constexpr const char* kStartRotationDescription =
    "Turn the field and the rotor in the cross-section at the present slip";
inline constexpr const char* kReadoutsName = "Operating point";
inline constexpr const char* kSettingNames[2] = {"Rotor resistance", "Voltage"};
inline constexpr const char* kPowerFlowName = "Power flow";
inline constexpr const char* kLoadKindName = "Kind of load";
inline constexpr const char* kLoadTorqueName = "Load torque";
inline constexpr const char* kKeyHelpTitle = "Keys";
inline constexpr const char* kKeyHelpAction = "Keys\u2026";
inline constexpr const char* kMenuDescription =
    "Full screen, zoom, the pictures copied or saved as files, back to the start, and the keys";
inline constexpr const char* kResetAction = "Reset";
inline constexpr const char* kResetDescription =
    "Back to the start-up state: the slider, the settings and the time controls as the window "
    "opened";

// A dialog listing every key of the desktop window (kKeyHelp), with a Close button; Escape
// closes it too.
[[nodiscard]] QDialog* MakeKeyHelp(QWidget* Parent);

}  // namespace ferrodyn
