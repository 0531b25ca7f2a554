// The numbers of every slider position as one table, for a spreadsheet: a CSV file (RFC 4180)
// with a row per position from the slider's left end to its right, each number as the state
// gives it at that position.
#pragma once

#include <string>

#include "state/session.h"

namespace ferrodyn {

// The table of a window opened with State's settings and load, at each position the numbers a slip
// change to it computes (without drawing the pictures it draws). The first row names the columns:
// position, then slip, speed, rpm, torque, the stator current's parts and magnitude
// (stator_current_re, stator_current_im, stator_current), the rotor current's likewise,
// power_factor, the powers (input, airgap, rotor_loss, mechanical), efficiency, and stator_loss
// where the machine has one; load_torque (the load's torque at the row's slip, relative to the
// rated breakdown torque) with a load; and the settings as the state's parameters list them. Each
// number is the state's to the last bit, in its shortest form; a number the state gives as null (no
// efficiency) is an empty field. Rows end in CR LF. DecimalComma: the form German spreadsheets
// read, fields separated by ';' and each number's point a comma. Throws EExportError where the
// window fails, as OpenWindowAt does.
[[nodiscard]] std::string CurvesCsv(const TWindowState& State, bool DecimalComma);

}  // namespace ferrodyn
