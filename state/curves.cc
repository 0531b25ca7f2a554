/*
 * Builds the whole table as one string, from a window opened once and not moved between rows.
 * CurvesCsv steps through the slider positions and asks Row for each one's cells, which come from
 * the model at that position's slip together with the window's machine, settings and load. Row
 * pairs each cell with its column name, so header and data share one list and one order. Which
 * columns exist depends on the settings and the load alone, so all rows have the same ones.
 */
#include "state/curves.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "machine/load.h"
#include "machine/power.h"
#include "machine/settings.h"
#include "model/operatingpoint.h"
#include "state/decimal.h"
#include "state/statejson.h"
#include "window/facts.h"
#include "window/ferrodyna.h"
#include "window/powerflow.h"

namespace ferrodyn {

namespace {

double Exact(const Real48& X) {
  return static_cast<double>(X.Value());
}

// A column's value: a number, none (an empty cell), or a choice's name.
using TCell = std::variant<std::optional<double>, std::string_view>;

// The columns of a row, by name, for Form's machine at slider position Position: the numbers
// a slip change to it computes, from the model's currents for its slip.
std::vector<std::pair<const char*, TCell>> Row(const TForm1& Form, int Position) {
  const TForm1State& S = Form.State();
  const float Slip = SlipFromPosition(Position);
  const TOperatingPoint Point = ComputeOperatingPoint(Form.Machine(), Real48(Slip));
  const TReadouts Readouts = ReadoutsAt(Form, Slip, Point);
  const TPowerFlow Flow = PowerFlowOf(Form, Slip, Point.StatorCurrent);
  std::vector<std::pair<const char*, TCell>> Columns = {
      {"position", Position},
      {"slip", Slip},
      {"speed", Readouts.Speed},
      {"rpm", Readouts.Rpm},
      {"torque", Readouts.Torque},
      {"stator_current_re", Exact(Point.StatorCurrent.Re)},
      {"stator_current_im", Exact(Point.StatorCurrent.Im)},
      {"stator_current", Readouts.StatorCurrent},
      {"rotor_current_re", Exact(Point.RotorCurrent.Re)},
      {"rotor_current_im", Exact(Point.RotorCurrent.Im)},
      {"rotor_current", Readouts.RotorCurrent},
      {"power_factor", Readouts.PowerFactor},
      {"input", Flow.Input},
      {"airgap", Flow.AirGap},
      {"rotor_loss", Flow.RotorLoss},
      {"mechanical", Flow.Mechanical},
      {"efficiency", Flow.Efficiency}};
  // These conditions must not look at Position: the header is written from the first row only, so
  // a column that came and went between rows would put later cells under the wrong name.
  if (HasStatorLoss(S.FSettings)) Columns.emplace_back("stator_loss", Flow.StatorLoss);
  if (S.FLoad)
    Columns.emplace_back("load_torque", static_cast<double>(LoadTorque(
                                            *S.FLoad, Slip, Form.TorqueCurve().Frequency)));
  // The settings, as the state's parameters list them (their keys are literals, so
  // NUL-terminated).
  for (const TSetting& Setting : kSettings) {
    if (!Listed(S.FSettings, Setting, /*InPin=*/false)) continue;
    const int Value = ValueOf(S.FSettings, Setting);
    // A setting without choices is a plain number; otherwise Value is an index into Choices and
    // must lie within it.
    if (Setting.Choices.empty())
      Columns.emplace_back(Setting.Json.data(), static_cast<double>(Value));
    else
      Columns.emplace_back(Setting.Json.data(), Setting.Choices[static_cast<std::size_t>(Value)]);
  }
  if (!AtRatedSpeeds(S.FSettings))
    for (const auto& [Key, Value] : SupplyNumbers(S.FSettings)) Columns.emplace_back(Key, Value);
  return Columns;
}

}  // namespace

std::string CurvesCsv(const TWindowState& State, bool DecimalComma) {
  // Only the settings and the load are taken over, so a position, pins or rotation in State have
  // no effect on the table.
  TWindowState Machine;
  Machine.Settings = State.Settings;
  Machine.Load = State.Load;
  const std::unique_ptr<TForm1> Form = OpenWindowAt(Machine);
  const char Separator = DecimalComma ? ';' : ',';
  std::string Out;
  for (int Position = kMinPosition; Position <= kMaxPosition; ++Position) {
    const auto Columns = Row(*Form, Position);
    if (Position == kMinPosition) {
      for (std::size_t I = 0; I < Columns.size(); ++I) {
        if (I > 0) Out += Separator;
        Out += Columns[I].first;
      }
      Out += "\r\n";
    }
    for (std::size_t I = 0; I < Columns.size(); ++I) {
      // The separator is written before the cell is looked at, so a missing number still leaves
      // its empty field and the cells after it keep their columns.
      if (I > 0) Out += Separator;
      // Names go in unquoted, so a choice's name must hold no separator, quote or line break.
      if (const auto* Name = std::get_if<std::string_view>(&Columns[I].second)) {
        Out += *Name;
        continue;
      }
      const std::optional<double>& Number = std::get<std::optional<double>>(Columns[I].second);
      if (!Number) continue;
      // Marks where this number begins, so that the comma replaces the point in it alone: 0.25
      // becomes 0,25, and cells already written stay as they are.
      const std::size_t Start = Out.size();
      AppendShortestDecimal(Out, *Number);
      if (DecimalComma)
        std::replace(Out.begin() + static_cast<std::ptrdiff_t>(Start), Out.end(), '.', ',');
    }
    Out += "\r\n";
  }
  return Out;
}

}  // namespace ferrodyn
