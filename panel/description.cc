/*
 * Turns the window's state into plain data a shell can show, finds what changed between two such
 * descriptions, and writes the changed parts as JSON. Describe builds the whole description anew
 * from the form; Changes compares it with the one before and returns names; DescriptionJson looks
 * those names up again and writes their values. The names are thus the contract between the last
 * two: one added to Changes needs its branch in DescriptionJson, or it is silently dropped.
 * FollowDescription hooks a callback to the form's notifications, so that the caller learns when
 * to describe again.
 */
#include "panel/description.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "state/statejson.h"
#include "window/animation.h"
#include "window/facts.h"
#include "window/ferrodyna.h"
#include "window/powerflow.h"
#include "words/captions.h"
#include "words/describe.h"
#include "words/keys.h"
#include "words/readouts.h"

namespace ferrodyn {

namespace {

// Copies the range from the window's own track bar, so a shell's slider has the same limits and
// steps.
void Slider(TControlDescription& C, const TTrackBar& Bar) {
  C.Value = Bar.Position();
  C.Min = Bar.Min();
  C.Max = Bar.Max();
  C.LineStep = Bar.LineSize();
  C.PageStep = Bar.PageSize();
}

// The control's state beyond its words, from the window's.
void Fill(TControlDescription& C, const TForm1& Form, const TLoadChoice& Choice) {
  // A view into C.Id, which therefore has to be set before the call and left alone during it. An
  // id with no branch below keeps the defaults of TControlDescription.
  const std::string_view Id = C.Id;
  const TTimeControls Time = TimeControlsOf(Form);
  // A load that is on wins over Choice, so the load's controls show the window's values then and
  // the pending choice otherwise.
  const TLoad Load = Form.State().FLoad.value_or(TLoad{Choice.Torque, Choice.Kind});
  const bool On = Form.State().FLoad.has_value();
  if (Id == "section" || Id == "phasor" || Id == "chart") {
    const auto Views = ViewDescriptions(ViewFactsOf(Form));
    C.Spoken = Views[Id == "section" ? 0 : Id == "phasor" ? 1 : 2];
  } else if (Id == "slip") {
    Slider(C, *Form.TrackBar1);
    C.Spoken = SlipValueText(ReadoutsOf(Form));
  } else if (Id == "start-rotation") {
    C.Enabled = Form.StartRotation->Enabled();
  } else if (const TSetting* Setting = FindSetting(Id)) {
    // The numeric value comes from the setting's bar and the texts from the setting values. A
    // setting without choice words gets no items, as the loop then has nothing to walk.
    Slider(C, Form.SettingBar(*Setting));
    const TSettingValues Values = SettingValuesOf(Form);
    C.ValueText = SettingText(*Setting, Values);
    C.Spoken = SettingValueText(Values, *Setting);
    C.Shown = Applies(Form.State().FSettings, *Setting);
    const TChoiceWords Choices = ChoiceWordsOf(Setting->Id);
    for (std::size_t I = 0; I < Choices.Captions.size(); ++I)
      C.Items.push_back({std::string(Tr(Choices.Captions[I])), std::string(Tr(Choices.Spoken[I]))});
  } else if (Id == "circle-diagram") {
    C.Value = Form.State().FCircleDiagram ? 1 : 0;
  } else if (Id == "pin") {
    C.Enabled = Form.State().FPins.size() < static_cast<std::size_t>(kMaxPins);
  } else if (Id == "clear-pins") {
    C.Enabled = !Form.State().FPins.empty();
  } else if (Id == "pause") {
    // Replaces the caption Describe has already put in, which is why Fill runs after the caption
    // is set.
    if (Time.Paused) C.Caption = Tr(kResumeCaption);
    C.Enabled = Time.CanPause;
    C.Value = Time.Paused ? 1 : 0;
  } else if (Id == "step-back") {
    C.Enabled = Time.CanStepBack;
  } else if (Id == "step-forward") {
    C.Enabled = Time.CanStepForward;
  } else if (Id == "speed") {
    C.Value = Time.Speed;
    for (std::size_t I = 0; I < kSpeedLabels.size(); ++I)
      C.Items.push_back({std::string(Tr(kSpeedLabels[I])), std::string(Tr(kSpokenSpeeds[I]))});
  } else if (Id == "rotor-view") {
    C.Value = Time.View == TAnimationView::Rotor ? 1 : 0;
  } else if (Id == "load-on") {
    C.Value = On ? 1 : 0;
  } else if (Id == "load-kind") {
    // (The kind and the torque stay enabled with no load on: a load is chosen before it goes on.)
    C.Value = Load.Kind == TLoadKind::Fan ? 1 : 0;
    for (const std::string_view Kind : kLoadKindCaptions)
      C.Items.push_back({std::string(Tr(Kind)), ""});
  } else if (Id == "load-torque") {
    C.Value = Load.Torque;
    C.Min = kMinLoad;
    C.Max = kMaxLoad;
    C.LineStep = 1;
    C.PageStep = kLoadPageSize;
    C.ValueText = LoadSettingText(Load.Torque);
    // Made from ValueText, so it has to follow the line that sets it.
    C.Spoken = PlainText(C.ValueText);
  } else if (Id == "go-to-load-point") {
    C.Enabled = Form.LoadPoint().has_value();
  } else if (Id == "run-up") {
    C.Value = Form.State().FRunUp.State == TRunUpState::Running ? 1 : 0;
  } else if (Id == "readouts") {
    // Joins the readouts with commas; the separator is left out while Spoken is still empty, that
    // is, before the first one.
    for (const std::string& Readout : SpokenReadouts(ReadoutsOf(Form)))
      C.Spoken += (C.Spoken.empty() ? "" : ", ") + Readout;
  }
}

}  // namespace

const TControlDescription* TDescription::Control(std::string_view Id) const {
  const auto Found = std::find_if(Controls.begin(), Controls.end(),
                                  [Id](const TControlDescription& C) { return C.Id == Id; });
  // The pointer leads into Controls and holds only as long as that vector is neither changed nor
  // destroyed.
  return Found == Controls.end() ? nullptr : &*Found;
}

TLoadChoice ChooseLoad(int Torque, TLoadKind Kind) noexcept {
  return TLoadChoice{std::clamp(Torque, kMinLoad, kMaxLoad), Kind};
}

TDescription Describe(const TForm1& Form, const TLoadChoice& Choice) {
  TDescription D;
  D.Controls.reserve(kControlWords.size());
  for (const TControlWords& Words : kControlWords) {
    TControlDescription C;
    C.Id = Words.Id;
    C.Caption = Tr(Words.Caption);
    if (!Words.Hint.empty()) C.Hint = Tr(Words.Hint);
    Fill(C, Form, Choice);
    D.Controls.push_back(std::move(C));
  }
  // Read once, so that the shown and the spoken readouts describe the same values.
  const TReadouts Readouts = ReadoutsOf(Form);
  D.Readouts = ReadoutTexts(Readouts);
  D.SpokenReadouts = ferrodyn::SpokenReadouts(Readouts);
  D.Power = PowerTexts(PowerFlowOf(Form));
  D.LoadStatus = LoadText(LoadStatusOf(Form));
  D.RunUpStatus = RunUpText(Form.State().FRunUp.State, Form.State().FSlip,
                            static_cast<double>(SynchronousRpm(Form.State().FSettings)));
  D.Time = TimeText(TimeStateOf(Form));
  for (const TLegendEntry& Entry : ferrodyn::Legend(Form))
    D.Legend.push_back({Entry.Color, Entry.Text});
  // The legend's order is fixed by these steps: the window's own entries, the load, one entry for
  // each pin, then the circle diagram's. Since vectors compare by position, changing the order
  // alone would count as a changed legend.
  if (Form.State().FLoad) {
    const TLegendEntry Entry = LoadLegendEntry(Form);
    D.Legend.push_back({Entry.Color, Entry.Text});
  }
  for (const TPin& Pin : Form.State().FPins)
    D.Legend.push_back({TForm1::kPinColor, PinLegendText(Pin.Settings, Form.State().FSettings)});
  if (Form.State().FCircleDiagram) {
    for (const TLegendEntry& Entry : CircleLegend()) D.Legend.push_back({Entry.Color, Entry.Text});
    const std::array<std::string, 5> Readings =
        CircleReadingTexts(Form.CircleDiagram().Readings, PowerFlowOf(Form), Form.State().FSlip);
    // Filled only while the diagram is shown. Otherwise it stays empty, so hiding the diagram
    // shows up in Changes as a difference.
    D.CircleReadings.assign(Readings.begin(), Readings.end());
  }
  for (const TLegendEntry& Entry : ferrodyn::PowerLegend())
    D.PowerLegend.push_back({Entry.Color, Entry.Text});
  if (HasStatorLoss(Form.State().FSettings)) {
    const TLegendEntry Entry = StatorLossLegendEntry();
    D.PowerLegend.push_back({Entry.Color, Entry.Text});
  }
  for (const TKeyHelp& Key : kKeyHelp)
    D.Keys.push_back(
        {std::string(Tr(Key.Keys)), std::string(Tr(Key.Does)), Key.Shells == kDesktopOnly});
  return D;
}

std::vector<std::string> Changes(const TDescription& Old, const TDescription& New,
                                 std::string_view Worked) {
  std::vector<std::string> Changed;
  for (const TControlDescription& C : New.Controls) {
    const TControlDescription* Was = Old.Control(C.Id);
    // A control Old does not have counts as changed, so with an empty Old each control of New is
    // named.
    if (Was == nullptr || *Was != C) Changed.push_back(C.Id);
  }
  // The flag is needed because a text that is empty in New equals the one in an empty Old, and
  // would otherwise not be named for a shell that has shown nothing yet.
  const bool All = Old.Controls.empty();
  const auto Note = [&](bool Differs, const char* Name) {
    if (All || Differs) Changed.emplace_back(Name);
  };
  Note(Old.Readouts != New.Readouts, "readout-texts");
  Note(Old.SpokenReadouts != New.SpokenReadouts, "spoken-readouts");
  Note(Old.Power != New.Power, "power-texts");
  Note(Old.LoadStatus != New.LoadStatus, "load-status");
  Note(Old.RunUpStatus != New.RunUpStatus, "run-up-status");
  Note(Old.Time != New.Time, "time");
  Note(Old.Legend != New.Legend, "legend");
  Note(Old.PowerLegend != New.PowerLegend, "power-legend");
  Note(Old.CircleReadings != New.CircleReadings, "circle-readings");
  Note(Old.Keys != New.Keys, "key-list");
  // Added only if it is not in the list yet, so a worked control that did change is not named
  // twice.
  if (!Worked.empty() && std::find(Changed.begin(), Changed.end(), Worked) == Changed.end())
    Changed.emplace_back(Worked);
  return Changed;
}

void FollowDescription(TForm1& Form, const TNotifyEvent& Notified) {
  // The casts give the three different control types one common pointer type for the list. Each
  // assignment replaces the handler set before, so only the latest Notified is called.
  for (TControl* Control : {static_cast<TControl*>(Form.TrackBar1.get()),
                            static_cast<TControl*>(Form.StartRotation.get()),
                            static_cast<TControl*>(Form.RatedMachine.get())})
    Control->OnUpdate = Notified;
  for (const auto& Bar : Form.SettingBars) Bar->OnUpdate = Notified;
  Form.OnLoadUpdate = Notified;
  Form.OnTimeControlsUpdate = Notified;
}

namespace {

void AppendTexts(std::string& Out, std::span<const std::string> Texts) {
  Out += '[';
  for (std::size_t I = 0; I < Texts.size(); ++I) {
    if (I > 0) Out += ", ";
    AppendJsonString(Out, Texts[I]);
  }
  Out += ']';
}

// {"color": "#rrggbb", "text": ...} for each item; a colour is $00BBGGRR.
void AppendLegend(std::string& Out, std::span<const TLegendItem> Items) {
  Out += '[';
  for (std::size_t I = 0; I < Items.size(); ++I) {
    // Room for '#', six hex digits and the closing zero.
    char Color[8];
    // Red is the lowest byte of the colour but comes first in the text: $00123456 becomes
    // "#563412".
    std::snprintf(Color, sizeof Color, "#%02x%02x%02x", Items[I].Color & 0xFFu,
                  (Items[I].Color >> 8) & 0xFFu, (Items[I].Color >> 16) & 0xFFu);
    Out += I > 0 ? ", {\"color\": \"" : "{\"color\": \"";
    Out += Color;
    Out += "\", \"text\": ";
    AppendJsonString(Out, Items[I].Text);
    Out += '}';
  }
  Out += ']';
}

// Writes the id as the key and then the object, with no comma before it; DescriptionJson puts the
// commas between controls.
void AppendControl(std::string& Out, const TControlDescription& C) {
  // Key is written as it stands and carries the braces, commas and quotes around the field name;
  // only Value goes through AppendJsonString.
  const auto Text = [&Out](const char* Key, std::string_view Value) {
    Out += Key;
    AppendJsonString(Out, Value);
  };
  const auto Number = [&Out](const char* Key, int Value) {
    Out += Key;
    Out += std::to_string(Value);
  };
  AppendJsonString(Out, C.Id);
  Text(": {\"caption\": ", C.Caption);
  Text(", \"hint\": ", C.Hint);
  Out += C.Enabled ? ", \"enabled\": true" : ", \"enabled\": false";
  Out += C.Shown ? ", \"shown\": true" : ", \"shown\": false";
  Number(", \"value\": ", C.Value);
  Number(", \"min\": ", C.Min);
  Number(", \"max\": ", C.Max);
  Number(", \"lineStep\": ", C.LineStep);
  Number(", \"pageStep\": ", C.PageStep);
  Text(", \"valueText\": ", C.ValueText);
  Text(", \"spoken\": ", C.Spoken);
  Out += ", \"items\": [";
  for (std::size_t I = 0; I < C.Items.size(); ++I) {
    Text(I > 0 ? ", {\"caption\": " : "{\"caption\": ", C.Items[I].Caption);
    Text(", \"spoken\": ", C.Items[I].Spoken);
    Out += '}';
  }
  Out += "]}";
}

}  // namespace

// Goes through Names twice, because the controls share one nested object that has to be closed
// before the other fields begin. That object is written even when no control is named: an empty
// Names gives {"controls": {}}.
std::string DescriptionJson(const TDescription& D, const std::vector<std::string>& Names) {
  std::string Out = "{\"controls\": {";
  bool First = true;
  for (const std::string& Name : Names) {
    const TControlDescription* C = D.Control(Name);
    if (C == nullptr) continue;
    if (!First) Out += ", ";
    First = false;
    AppendControl(Out, *C);
  }
  Out += '}';
  for (const std::string& Name : Names) {
    if (D.Control(Name) != nullptr) continue;
    // Remembers the length before the comma and key are written, so that an unknown name can be
    // taken back whole. The leading comma is right for each field, since "controls" always
    // precedes it.
    const std::size_t Start = Out.size();
    Out += ", ";
    AppendJsonString(Out, Name);
    Out += ": ";
    if (Name == "readout-texts") {
      AppendTexts(Out, D.Readouts);
    } else if (Name == "spoken-readouts") {
      AppendTexts(Out, D.SpokenReadouts);
    } else if (Name == "power-texts") {
      AppendTexts(Out, D.Power);
    } else if (Name == "circle-readings") {
      AppendTexts(Out, D.CircleReadings);
    } else if (Name == "load-status") {
      AppendJsonString(Out, D.LoadStatus);
    } else if (Name == "run-up-status") {
      AppendJsonString(Out, D.RunUpStatus);
    } else if (Name == "time") {
      AppendJsonString(Out, D.Time);
    } else if (Name == "legend") {
      AppendLegend(Out, D.Legend);
    } else if (Name == "power-legend") {
      AppendLegend(Out, D.PowerLegend);
    } else if (Name == "key-list") {
      Out += '[';
      for (std::size_t I = 0; I < D.Keys.size(); ++I) {
        Out += I > 0 ? ", {\"keys\": " : "{\"keys\": ";
        AppendJsonString(Out, D.Keys[I].Keys);
        Out += ", \"does\": ";
        AppendJsonString(Out, D.Keys[I].Does);
        Out += D.Keys[I].DesktopOnly ? ", \"desktopOnly\": true}" : ", \"desktopOnly\": false}";
      }
      Out += ']';
    } else {
      Out.resize(Start);  // not a name of the description
    }
  }
  return Out + '}';
}

}  // namespace ferrodyn
