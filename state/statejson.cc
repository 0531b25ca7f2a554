/*
 * Writes a form's state as JSON text, appended piece by piece to one string. StateJson fixes the
 * order of the keys and places the separators by hand, while the array and number helpers write
 * one value and leave the comma after it to the caller. The numbers are read from the form's state
 * or worked out from the form by functions such as ReadoutsOf and PowerFlowOf. Sections that apply
 * only to some machines or displays are left out whole, each with its own trailing comma, so the
 * text stays valid without them.
 */
#include "state/statejson.h"

#include <cmath>
#include <cstdio>
#include <span>

#include "state/decimal.h"
#include "window/facts.h"
#include "window/ferrodyna.h"
#include "window/powerflow.h"

namespace ferrodyn {

namespace {

// The machine's settings as members of a JSON object, each row's JSON key with its value: those
// a pin lists (InPin), or those the parameters list (machine/settings.h, Listed); a choice by
// its name.
std::string SettingsJson(const TMachineSettings& Settings, bool InPin) {
  // Members only, without braces, because a pin adds its position, slip and torque to the same
  // object. The separator depends on whether Out is still empty, not on the row's index, so rows
  // that are skipped leave no stray comma.
  std::string Out;
  for (const TSetting& Setting : kSettings) {
    if (!Listed(Settings, Setting, InPin)) continue;
    const std::string Value = ValueWord(Setting, ValueOf(Settings, Setting));
    // A setting with Choices is quoted as a string; for the others ValueWord's text goes in bare,
    // so it has to be a valid JSON number.
    Out += (Out.empty() ? "\"" : ", \"") + std::string(Setting.Json) +
           "\": " + (Setting.Choices.empty() ? Value : "\"" + Value + "\"");
  }
  return Out;
}

// A 6-byte real has a 40-bit significand and an exponent within double's range.
double Exact(const Real48& X) {
  return static_cast<double>(X.Value());
}

// For numbers listed in place at the call. The separator goes before each value but the first, so
// no values give [] and {1.5, -2.5} gives [1.5, -2.5].
void AppendArray(std::string& Out, std::initializer_list<double> Values) {
  Out += '[';
  bool First = true;
  for (const double V : Values) {
    if (!First) Out += ", ";
    First = false;
    AppendJsonNumber(Out, V);
  }
  Out += ']';
}

// Each float is widened to double before it is written, so the text is the shortest for the double
// and may be longer than the float would need: 0.1f comes out as 0.10000000149011612.
void AppendArray(std::string& Out, std::span<const float> Values) {
  Out += '[';
  for (std::size_t I = 0; I < Values.size(); ++I) {
    if (I > 0) Out += ", ";
    AppendJsonNumber(Out, Values[I]);
  }
  Out += ']';
}

// Six numbers without keys: a reader tells them apart by position alone, so the order D2, D3, D4,
// C1, C2, C3 is part of the format.
void AppendCoefficients(std::string& Out, const TRadialCoefficients& C) {
  AppendArray(Out, {C.D2, C.D3, C.D4, C.C1, C.C2, C.C3});
}

void AppendArray(std::string& Out, std::span<const double> Values) {
  Out += '[';
  for (std::size_t I = 0; I < Values.size(); ++I) {
    if (I > 0) Out += ", ";
    AppendJsonNumber(Out, Values[I]);
  }
  Out += ']';
}

// Starts a top-level member, up to and including the colon. Key goes in unescaped, so it must hold
// no quote, backslash or control character.
void AppendKey(std::string& Out, const char* Key) {
  Out += "  \"";
  Out += Key;
  Out += "\": ";
}

}  // namespace

void AppendJsonString(std::string& Out, std::string_view Text) {
  Out += '"';
  for (const char C : Text) {
    // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would pass
    // for control characters below; as unsigned they are 0x80 or more and are copied unchanged.
    const auto Byte = static_cast<unsigned char>(C);
    if (C == '"' || C == '\\') {
      Out += '\\';
      Out += C;
    } else if (Byte < 0x20) {
      // The escape takes a backslash, the letter u, four hex digits and the ending zero, 7
      // characters in all. A newline, byte 10, gets the digits 000a.
      char Escape[8];
      std::snprintf(Escape, sizeof Escape, "\\u%04x", Byte);
      Out += Escape;
    } else {
      Out += C;
    }
  }
  Out += '"';
}

std::array<std::pair<const char*, double>, 3> SupplyNumbers(const TMachineSettings& Settings) {
  // The keys are string literals, which last as long as the program, so the returned pointers stay
  // valid.
  return {{{"frequency_hz", SupplyHertz(Settings)},
           {"supply_voltage", static_cast<double>(MachineConstantsOf(Settings).Voltage.Re.Value())},
           {"synchronous_rpm", static_cast<double>(SynchronousRpm(Settings))}}};
}

void AppendJsonNumber(std::string& Out, double X) {
  if (!std::isfinite(X)) {
    Out += "null";
    return;
  }
  AppendShortestDecimal(Out, X);
}

// Position is not checked against Form: it sets the position member and whether the rotor's tip is
// written, and the rest is read from Form. The caller must pass the position that Form was really
// brought to.
std::string StateJson(const TForm1& Form, std::optional<int> Position) {
  std::string Out = "{\n";
  AppendKey(Out, "position");
  Out += Position ? std::to_string(*Position) : std::string("\"startup\"");
  Out += ",\n";
  AppendKey(Out, "slip");
  AppendJsonNumber(Out, Form.State().FSlip);
  Out += ",\n";
  AppendKey(Out, "stator_current");
  AppendArray(Out, {Exact(Form.State().FStatorCurrent.Re), Exact(Form.State().FStatorCurrent.Im)});
  Out += ",\n";
  AppendKey(Out, "rotor_current");
  AppendArray(Out, {Exact(Form.State().FRotorCurrent.Re), Exact(Form.State().FRotorCurrent.Im)});
  Out += ",\n";
  AppendKey(Out, "stator_vector");
  AppendArray(Out, {Form.State().FStatorVector.X, Form.State().FStatorVector.Y});
  Out += ",\n";
  AppendKey(Out, "rotor_vector");
  AppendArray(Out, {Form.State().FRotorVector.X, Form.State().FRotorVector.Y});
  Out += ",\n";

  AppendKey(Out, "sheets");
  Out += "{\"rotor\": ";
  AppendCoefficients(Out, Form.State().FSheets.Rotor);
  Out += ", \"stator\": ";
  AppendCoefficients(Out, Form.State().FSheets.Stator);
  // With more poles than two, the pole pairs p of the coefficients' r^p and r^-p.
  if (Form.State().FSheets.PolePairs != 1)
    Out += ", \"pole_pairs\": " + std::to_string(Form.State().FSheets.PolePairs);
  Out += "},\n";

  AppendKey(Out, "field");
  Out += "{\"sin\": ";
  AppendCoefficients(Out, Form.State().FField.SinTerms);
  Out += ", \"cos\": ";
  AppendCoefficients(Out, Form.State().FField.CosTerms);
  Out += ", \"radii\": ";
  AppendArray(Out, {Form.State().FField.R1, Form.State().FField.R2, Form.State().FField.R3});
  Out += "},\n";

  AppendKey(Out, "lines");
  Out += '[';
  for (int L = 0; L < Form.State().FLines.Count; ++L) {
    const TFieldLine& Line = Form.State().FLines.Lines[static_cast<std::size_t>(L)];
    const std::size_t Count = static_cast<std::size_t>(Line.Count);
    Out += L == 0 ? "\n    " : ",\n    ";
    Out += "{\"radius\": ";
    AppendArray(Out, std::span(Line.Radius).first(Count));
    Out += ", \"angle1\": ";
    AppendArray(Out, std::span(Line.Angle1).first(Count));
    Out += ", \"angle2\": ";
    AppendArray(Out, std::span(Line.Angle2).first(Count));
    Out += '}';
  }
  Out += Form.State().FLines.Count > 0 ? "\n  ],\n" : "],\n";

  AppendKey(Out, "phasor");
  const TArrowTip Stator = Form.PhasorTipOf(Form.State().FStatorCurrent);
  Out += "{\"stator_tip\": ";
  AppendArray(Out, {Stator.X, Stator.Y});
  Out += ", \"rotor_tip\": ";
  // The key stays, with null, when there is no position, so a reader finds both tips in every
  // state.
  if (Position) {
    const TArrowTip Rotor = Form.PhasorTipOf(Form.State().FRotorCurrent);
    AppendArray(Out, {Rotor.X, Rotor.Y});
  } else {
    Out += "null";
  }
  Out += "},\n";

  AppendKey(Out, "chart_dot");
  const TPoint Dot = Form.ChartDot();
  AppendArray(Out, {static_cast<double>(Dot.X), static_cast<double>(Dot.Y)});
  Out += ",\n";

  AppendKey(Out, "readouts");
  const TReadouts Readouts = ReadoutsOf(Form);
  // Written in this order after the mode. stator_current and rotor_current are single numbers
  // here, unlike the top-level keys of the same names, which hold [re, im] pairs.
  const std::pair<const char*, double> Numbers[] = {{"speed", Readouts.Speed},
                                                    {"rpm", Readouts.Rpm},
                                                    {"torque", Readouts.Torque},
                                                    {"stator_current", Readouts.StatorCurrent},
                                                    {"rotor_current", Readouts.RotorCurrent},
                                                    {"power_factor", Readouts.PowerFactor}};
  Out += "{\"mode\": \"";
  Out += ModeName(Readouts.Mode);
  Out += '"';
  for (const auto& [Key, Value] : Numbers) {
    Out += ", \"";
    Out += Key;
    Out += "\": ";
    AppendJsonNumber(Out, Value);
  }
  // The supply and the synchronous speed, off the rated speeds: the machine at them is described
  // as it always was.
  const bool RatedSupply = OnRatedSupply(Form.State().FSettings);
  if (!AtRatedSpeeds(Form.State().FSettings)) {
    for (const auto& [Key, Value] : SupplyNumbers(Form.State().FSettings)) {
      Out += ", \"";
      Out += Key;
      Out += "\": ";
      AppendJsonNumber(Out, Value);
    }
  }
  Out += "},\n";
  // After the keys above, so that a reader of those finds them where they always were.
  AppendKey(Out, "parameters");
  Out += '{' + SettingsJson(Form.State().FSettings, /*InPin=*/false) + "},\n";
  // The stator's loss and the breakdown points only with stator resistance: the machine without
  // it is described as it always was.
  const bool WithStator = HasStatorLoss(Form.State().FSettings);

  AppendKey(Out, "power");
  const TPowerFlow Flow = PowerFlowOf(Form);
  Out += "{\"input\": ";
  AppendJsonNumber(Out, Flow.Input);
  Out += ", \"airgap\": ";
  AppendJsonNumber(Out, Flow.AirGap);
  Out += ", \"rotor_loss\": ";
  AppendJsonNumber(Out, Flow.RotorLoss);
  Out += ", \"mechanical\": ";
  AppendJsonNumber(Out, Flow.Mechanical);
  Out += ", \"efficiency\": ";
  // The flow may come without an efficiency; null then keeps the key in place.
  if (Flow.Efficiency)
    AppendJsonNumber(Out, *Flow.Efficiency);
  else
    Out += "null";
  if (WithStator) {
    Out += ", \"stator_loss\": ";
    AppendJsonNumber(Out, Flow.StatorLoss);
  }
  Out += "},\n";

  // Either condition is enough: a machine without stator resistance gets this section too when it
  // is off the rated supply. Both points come from the form's torque curve.
  if (WithStator || !RatedSupply) {
    AppendKey(Out, "breakdown");
    const TBreakdown Breakdown = BreakdownOf(Form.TorqueCurve());
    const auto Point = [&Out](const char* Key, const TBreakdownPoint& P) {
      Out += '"';
      Out += Key;
      Out += "\": {\"slip\": ";
      AppendJsonNumber(Out, P.Slip);
      Out += ", \"torque\": ";
      AppendJsonNumber(Out, P.Torque);
      Out += '}';
    };
    Out += '{';
    Point("motor", Breakdown.Motor);
    Out += ", ";
    Point("generator", Breakdown.Generator);
    Out += "},\n";
  }

  // The circle diagram's construction with stator resistance, or where it is shown: the machine
  // without either is described as it always was.
  if (WithStator || Form.State().FCircleDiagram) {
    AppendKey(Out, "circle_diagram");
    const TCircleDiagram D = Form.CircleDiagram();
    // A line is its two end points as [re, im] pairs: from (1.5, 0.5) to (2.5, 3.5) gives [[1.5,
    // 0.5], [2.5, 3.5]].
    const auto Line = [&Out](const char* Key, const TConstructionLine& L) {
      Out += '"';
      Out += Key;
      Out += "\": [";
      AppendArray(Out, {L.From.Re, L.From.Im});
      Out += ", ";
      AppendArray(Out, {L.To.Re, L.To.Im});
      Out += ']';
    };
    const auto Optional = [&Out](std::optional<double> X) {
      if (X)
        AppendJsonNumber(Out, *X);
      else
        Out += "null";
    };
    Out += '{';
    Line("power_line", D.PowerLine);
    Out += ", ";
    Line("torque_line", D.TorqueLine);
    Out += ", \"readings\": {\"input\": ";
    AppendJsonNumber(Out, D.Readings.Input);
    Out += ", \"airgap\": ";
    AppendJsonNumber(Out, D.Readings.AirGap);
    Out += ", \"mechanical\": ";
    AppendJsonNumber(Out, D.Readings.Mechanical);
    Out += ", \"slip\": ";
    Optional(D.Readings.Slip);
    Out += ", \"efficiency\": ";
    Optional(D.Readings.Efficiency);
    // Closes the readings first, then the diagram's own object.
    Out += "}},\n";
  }

  // The machines kept for comparison, where there are any.
  if (!Form.State().FPins.empty()) {
    AppendKey(Out, "pins");
    Out += '[';
    bool First = true;
    for (const TPin& Pin : Form.State().FPins) {
      Out += First ? "{" : ", {";
      First = false;
      // The comma before position relies on SettingsJson listing at least one setting for a pin.
      Out += SettingsJson(Pin.Settings, /*InPin=*/true) +
             ", \"position\": " + std::to_string(Pin.Position) + ", \"slip\": ";
      // Slip and torque are worked out from the pin by static functions, so they belong to the
      // pin's machine and not to the one the form now shows.
      AppendJsonNumber(Out, TForm1::PinSlip(Pin));
      Out += ", \"torque\": ";
      AppendJsonNumber(Out, static_cast<double>(TForm1::PinTorque(Pin)));
      Out += '}';
    }
    Out += "],\n";
  }

  // The last key: both branches end without a comma and close the outer object themselves, so a
  // new key has to go before this one.
  AppendKey(Out, "load");
  if (Form.State().FLoad) {
    // Torque is the load's whole number of percent: -120 is what the window's label shows as -1.20
    // Tb.
    Out += "{\"torque\": " + std::to_string(Form.State().FLoad->Torque) + ", \"kind\": \"" +
           LoadKindName(Form.State().FLoad->Kind) + "\", \"stable_slips\": ";
    AppendArray(Out, Form.State().FCrossings.Stable.Slips());
    Out += ", \"unstable_slips\": ";
    AppendArray(Out, Form.State().FCrossings.Unstable.Slips());
    Out += "}\n}\n";
  } else {
    Out += "null\n}\n";
  }
  return Out;
}

}  // namespace ferrodyn
