// What a screen reader finds in the desktop window: the sliders speak their values as the window
// words them (words/describe.h), the three views are images with a name and a description of
// what they show now, and the keys' help (F1) lists the keys. Qt's own accessibility does the
// rest; the window gives every widget its name and description.
#pragma once

#include <QDialog>
#include <QString>

#include "words/captions.h"

namespace ferrodyn {

// Teaches Qt's accessibility the shell's widgets: a TTrackBarView is a slider whose value text
// is its SpokenValue, a TImageView an image (QAccessible::Graphic). Once per program; before
// any window is shown.
void InstallAccessibleWidgets();

// A dialog listing every key of the desktop window (kKeyHelp), with a Close button; Escape
// closes it too.
[[nodiscard]] QDialog* MakeKeyHelp(QWidget* Parent);

}  // namespace ferrodyn
