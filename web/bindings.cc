// The page's side of the window: one TForm1 in WebAssembly. The page's script (page.js) calls
// the exported functions below for the user's input; the window's changes reach the page through
// the calls into FerrodynPage, synchronously, as the desktop shell repaints at once; so do the
// readouts and the legend (window/readouts.h), each view's hint, the power flow and the load,
// and the window in words for a screen reader (words/describe.h), in the language the page
// chose (ferrodyn_set_language): the window's state keeps its English texts, the page is sent
// their translations.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "machine/load.h"
#include "panel/description.h"
#include "raster/bitmap.h"
#include "state/links.h"
#include "state/statejson.h"
#include "state/windowpicture.h"
#include "window/animation.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"
#include "window/power.h"
#include "window/powerpicture.h"
#include "window/readouts.h"
#include "words/captions.h"
#include "words/describe.h"
#include "words/keys.h"
#include "words/translate.h"

namespace {

using ferrodyn::TControl;
using ferrodyn::TForm1;
using ferrodyn::TImage;

// --- Calls into the page's script ---

EM_JS(void, PlaceWindow, (const char* Caption, int Width, int Height),
      { FerrodynPage.placeWindow(UTF8ToString(Caption), Width, Height); });

EM_JS(void, PlaceControl, (int Index, int Left, int Top, int Width, int Height),
      { FerrodynPage.placeControl(Index, Left, Top, Width, Height); });

// Pixels: Width x Height pixels of bytes R, G, B, A, row by row, in the module's memory.
EM_JS(void, ShowPicture, (int Index, const std::uint8_t* Pixels, int Width, int Height),
      { FerrodynPage.showPicture(Index, Pixels, Width, Height); });

// What a control shows, in a sentence; the page makes it the element's title.
EM_JS(void, ShowHint, (int Index, const char* Hint),
      { FerrodynPage.showHint(Index, UTF8ToString(Hint)); });

// Text: one of ReadoutTexts, or a legend entry's text (with its colour's components, 0 to 255),
// marked up as readouts.h says.
EM_JS(void, ShowReadout, (int Index, const char* Text),
      { FerrodynPage.showReadout(Index, UTF8ToString(Text)); });

EM_JS(void, ShowLegendEntry, (int Index, int Red, int Green, int Blue, const char* Text),
      { FerrodynPage.showLegendEntry(Index, Red, Green, Blue, UTF8ToString(Text)); });

EM_JS(void, ShowTrackBar, (int Min, int Max, int Position, int LineSize, int PageSize),
      { FerrodynPage.showTrackBar(Min, Max, Position, LineSize, PageSize); });

EM_JS(void, ShowButton, (const char* Caption, bool Enabled),
      { FerrodynPage.showButton(UTF8ToString(Caption), Enabled); });

// One of the machine's settings (0 rotor resistance, 1 voltage): its control's range, position
// and steps, and its value as SettingTexts words it.
EM_JS(void, ShowSetting,
      (int Index, int Min, int Max, int Position, int LineSize, int PageSize, const char* Text), {
        FerrodynPage.showSetting(Index, Min, Max, Position, LineSize, PageSize, UTF8ToString(Text));
      });

EM_JS(void, FollowTimer, (bool Enabled, int Interval),
      { FerrodynPage.followTimer(Enabled, Interval); });

EM_JS(void, ReportError, (const char* Message),
      { FerrodynPage.reportError(UTF8ToString(Message)); });

// A control's caption and hint (words/captions.h), by its id, which is the page's element's.
EM_JS(void, LabelControl, (const char* Id, const char* Caption, const char* Hint),
      { FerrodynPage.labelControl(UTF8ToString(Id), UTF8ToString(Caption), UTF8ToString(Hint)); });

// Label as the speed box shows it, Spoken as a screen reader says it.
EM_JS(void, AddSpeed, (int Index, const char* Label, const char* Spoken),
      { FerrodynPage.addSpeed(Index, UTF8ToString(Label), UTF8ToString(Spoken)); });

EM_JS(void, ShowTimeControls,
      (bool CanPause, bool Paused, bool CanStepBack, bool CanStepForward, int Speed, bool RotorView,
       const char* PauseCaption),
      {
        FerrodynPage.showTimeControls(CanPause, Paused, CanStepBack, CanStepForward, Speed,
                                      RotorView, UTF8ToString(PauseCaption));
      });

// The window in words (words/describe.h): the sliders' spoken values, the views' names and
// what they show now, the animation's state and the readouts as sentences, each a line of
// Lines in that order: slip, rotor resistance, voltage, the three views, time, the readouts.
EM_JS(void, ShowWords, (const char* Lines), { FerrodynPage.showWords(UTF8ToString(Lines)); });

EM_JS(void, NameView, (int Index, const char* Name),
      { FerrodynPage.nameView(Index, UTF8ToString(Name)); });

EM_JS(void, AddKeyHelp, (int Index, const char* Keys, const char* Does),
      { FerrodynPage.addKeyHelp(Index, UTF8ToString(Keys), UTF8ToString(Does)); });

// The load on the shaft and the run-up, in the panel: the load's controls (on, the torque in
// percent of the rated breakdown torque within its range, the kind, its value as
// LoadSettingText words it), whether there is a load point to go to, and whether a run-up runs.
EM_JS(void, ShowLoad,
      (bool On, int Min, int Max, int Torque, bool Fan, const char* Text, bool HasLoadPoint,
       bool RunningUp),
      {
        FerrodynPage.showLoad(On, Min, Max, Torque, Fan, UTF8ToString(Text), HasLoadPoint,
                              RunningUp);
      });

// Where the machine runs under the load (0, LoadText) and the run-up's course (1, RunUpText):
// each empty when there is none, marked up as readouts.h says.
EM_JS(void, ShowLoadStatus, (int Index, const char* Text),
      { FerrodynPage.showLoadStatus(Index, UTF8ToString(Text)); });

// The legend's entry for the load's characteristic: shown while a load is on, else taken away.
EM_JS(void, ShowLoadLegendEntry, (bool Shown, int Red, int Green, int Blue, const char* Text),
      { FerrodynPage.showLoadLegendEntry(Shown, Red, Green, Blue, UTF8ToString(Text)); });

// The power flow in numbers (one of PowerTexts), and an entry of the power picture's legend.
EM_JS(void, ShowPowerReadout, (int Index, const char* Text),
      { FerrodynPage.showPowerReadout(Index, UTF8ToString(Text)); });

EM_JS(void, ShowPowerLegendEntry, (int Index, int Red, int Green, int Blue, const char* Text),
      { FerrodynPage.showPowerLegendEntry(Index, Red, Green, Blue, UTF8ToString(Text)); });

// The page's controls, in the order the page's script numbers them; then the power-flow
// picture, which stands in the panel, not in the client area.
enum TControlIndex { kSection, kPhasor, kChart, kTrackBar, kButton, kPower };

// The load the page's controls set: the window's while one is on; off, the one they would put
// on, which starts as the description of the window says (panel/description.h).
ferrodyn::TLoad& ChosenLoad() {
  static ferrodyn::TLoad Load{ferrodyn::TLoadChoice{}.Torque, ferrodyn::TLoadChoice{}.Kind};
  return Load;
}

// What the panel shows now of the texts and controls that change with the state: a text goes
// to the page only when it changed, so a run-up's tick, which shows them all, stays cheap.
template <std::size_t N>
using TShownTexts = std::array<std::optional<std::string>, N>;

template <std::size_t N, class Show>
void ShowChanged(TShownTexts<N>& Shown, const std::array<std::string, N>& Texts, Show ShowText) {
  for (std::size_t I = 0; I < N; ++I) {
    if (Shown[I] == Texts[I]) continue;
    ShowText(static_cast<int>(I), Texts[I].c_str());
    Shown[I] = Texts[I];
  }
}

struct TLoadControls {
  bool On = false;
  ferrodyn::TLoad Load;
  bool HasLoadPoint = false;
  bool RunningUp = false;
  friend bool operator==(const TLoadControls&, const TLoadControls&) = default;
};

struct TShownPanel {
  TShownTexts<7> Readouts;
  TShownTexts<5> Power;
  TShownTexts<2> LoadStatus;
  std::optional<TLoadControls> Load;
};

TShownPanel& Shown() {
  static TShownPanel Panel;
  return Panel;
}

std::unique_ptr<TForm1>& Form() {
  static std::unique_ptr<TForm1> Instance;
  return Instance;
}

// English's translation, NUL-terminated for the page's calls.
std::string Translated(std::string_view English) {
  return std::string(ferrodyn::Tr(English));
}

void ShowControlHint(int Index, const TControl& Control) {
  if (!Control.Hint.empty()) ShowHint(Index, Translated(Control.Hint).c_str());
}

// A colour of the pictures ($00BBGGRR) as the page's calls take it: red, green, blue, 0 to 255.
struct TRgb {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
};
TRgb RgbOf(ferrodyn::TColor C) {
  return {static_cast<int>(C & 0xFF), static_cast<int>((C >> 8) & 0xFF),
          static_cast<int>((C >> 16) & 0xFF)};
}

void Place(int Index, const TControl& Control) {
  PlaceControl(Index, Control.Left(), Control.Top(), Control.Width(), Control.Height());
  ShowControlHint(Index, Control);
}

// The operating point in numbers, from the state the handlers left, as the desktop's panel
// shows it.
void ShowReadouts() {
  ShowChanged(Shown().Readouts, ferrodyn::ReadoutTexts(ferrodyn::ReadoutsOf(*Form())), ShowReadout);
}

// The load's controls, where the machine runs under it, the run-up's course, and the legend's
// load entry.
void ShowLoadPanel() {
  using namespace ferrodyn;
  const TForm1& F = *Form();
  if (F.State().FLoad) ChosenLoad() = *F.State().FLoad;
  const TLoadControls Controls{F.State().FLoad.has_value(), ChosenLoad(), F.LoadPoint().has_value(),
                               F.State().FRunUp.State == TRunUpState::Running};
  TShownPanel& Panel = Shown();
  if (Panel.Load != Controls) {
    if (!Panel.Load || Panel.Load->On != Controls.On) {
      const TLegendEntry Entry = LoadLegendEntry(F);
      const TRgb C = RgbOf(Entry.Color);
      ShowLoadLegendEntry(Controls.On, C.Red, C.Green, C.Blue, Entry.Text.c_str());
    }
    ShowLoad(Controls.On, kMinLoad, kMaxLoad, Controls.Load.Torque,
             Controls.Load.Kind == TLoadKind::Fan, LoadSettingText(Controls.Load.Torque).c_str(),
             Controls.HasLoadPoint, Controls.RunningUp);
    Panel.Load = Controls;
  }
  ShowChanged(Panel.LoadStatus,
              std::array<std::string, 2>{LoadText(LoadStatusOf(F)),
                                         RunUpText(F.State().FRunUp.State, F.State().FSlip)},
              ShowLoadStatus);
}

// Everything the panel shows of the operating point and the load: after every handler, and at
// each of a run-up's ticks.
void ShowOperatingPointTexts() {
  ShowReadouts();
  ShowChanged(Shown().Power, ferrodyn::PowerTexts(ferrodyn::PowerFlowOf(*Form())),
              ShowPowerReadout);
  ShowLoadPanel();
}

void ShowSettings() {
  TForm1& F = *Form();
  const auto Texts = ferrodyn::SettingTexts(ferrodyn::SettingValuesOf(F));
  const ferrodyn::TTrackBar* Bars[] = {F.TrackBar2.get(), F.TrackBar3.get()};
  for (int I = 0; I < 2; ++I) {
    const ferrodyn::TTrackBar& Bar = *Bars[I];
    ShowSetting(I, Bar.Min(), Bar.Max(), Bar.Position(), Bar.LineSize(), Bar.PageSize(),
                Texts[static_cast<std::size_t>(I)].c_str());
  }
}

// The state the last handler left in words; no line holds a line break.
void ShowDescriptions() {
  using namespace ferrodyn;
  const TForm1& F = *Form();
  const TSettingValues Settings = SettingValuesOf(F);
  std::string Lines = SlipValueText(ReadoutsOf(F)) + '\n' + SettingValueText(Settings, 0) + '\n' +
                      SettingValueText(Settings, 1) + '\n';
  for (const std::string& View : ViewDescriptions(ViewFactsOf(F))) Lines += View + '\n';
  Lines += TimeText(TimeStateOf(F)) + '\n';
  for (const std::string& Readout : SpokenReadouts(ReadoutsOf(F))) Lines += Readout + '\n';
  ShowWords(Lines.c_str());
}

// What the panel beside the window shows of the state the last handler left.
void ShowPanel() {
  ShowOperatingPointTexts();
  ShowSettings();
  ShowDescriptions();
}

void ShowLegend() {
  const auto Entries = ferrodyn::Legend(*Form());
  for (std::size_t I = 0; I < Entries.size(); ++I) {
    const TRgb C = RgbOf(Entries[I].Color);
    ShowLegendEntry(static_cast<int>(I), C.Red, C.Green, C.Blue, Entries[I].Text.c_str());
  }
}

void ShowImage(int Index, TImage& Image) {
  const ferrodyn::TBitmap& Picture = Image.Picture();
  const auto Pixels = Picture.Pixels();
  if (Pixels.empty()) return;
  ShowPicture(Index, reinterpret_cast<const std::uint8_t*>(Pixels.data()), Picture.Width(),
              Picture.Height());
}

void BindImage(int Index, TImage& Image) {
  Place(Index, Image);
  Image.OnUpdate = [Index, &Image] { ShowImage(Index, Image); };
  ShowImage(Index, Image);
}

// The power-flow picture in the panel, its hint, and its legend: the colours of its bands and
// of the air gap.
void BindPowerPicture(TForm1& F) {
  TImage& Image = *F.Image4;
  Image.OnUpdate = [&Image] { ShowImage(kPower, Image); };
  ShowImage(kPower, Image);
  ShowHint(kPower, Translated(Image.Hint).c_str());
  const auto Entries = ferrodyn::PowerLegend();
  for (std::size_t I = 0; I < Entries.size(); ++I) {
    const TRgb C = RgbOf(Entries[I].Color);
    ShowPowerLegendEntry(static_cast<int>(I), C.Red, C.Green, C.Blue, Entries[I].Text.c_str());
  }
}

// Every control's caption and hint, by its id; an empty hint leaves the element's as it is.
void LabelControls() {
  for (const ferrodyn::TControlWords& Words : ferrodyn::kControlWords)
    LabelControl(std::string(Words.Id).c_str(), Translated(Words.Caption).c_str(),
                 Words.Hint.empty() ? "" : Translated(Words.Hint).c_str());
  const std::array<const char*, 2> Kinds = {"load-kind-constant", "load-kind-fan"};
  for (std::size_t I = 0; I < Kinds.size(); ++I)
    LabelControl(Kinds[I], Translated(ferrodyn::kLoadKindCaptions[I]).c_str(), "");
}

void BindTimeControls(TForm1& F) {
  using namespace ferrodyn;
  for (std::size_t I = 0; I < kAnimationSpeeds.size(); ++I)
    AddSpeed(static_cast<int>(I), Translated(kSpeedLabels[I]).c_str(),
             Translated(kSpokenSpeeds[I]).c_str());
  F.OnTimeControlsUpdate = [&F] {
    const TTimeControls C = TimeControlsOf(F);
    ShowTimeControls(C.CanPause, C.Paused, C.CanStepBack, C.CanStepForward, C.Speed,
                     C.View == TAnimationView::Rotor,
                     Translated(C.Paused ? kResumeCaption : WordsOf("pause").Caption).c_str());
    ShowDescriptions();
  };
  F.OnTimeControlsUpdate();
}

// The views' names and the keys' help, which do not change with the window's state.
void NameViewsAndKeys() {
  using namespace ferrodyn;
  for (std::size_t I = 0; I < kViewNames.size(); ++I)
    NameView(static_cast<int>(I), Translated(kViewNames[I]).c_str());
  int Row = 0;
  for (const TKeyHelp& Key : kKeyHelp) {
    if (Key.Shells == kBothShells)
      AddKeyHelp(Row++, Translated(Key.Keys).c_str(), Translated(Key.Does).c_str());
  }
}

// Binds the window's components to the page's elements and shows what it shows. Returns
// whether the window's start-up ran to its end.
bool Bind() {
  TForm1& F = *Form();
  PlaceWindow(TForm1::kCaption, TForm1::kClientWidth, TForm1::kClientHeight);
  BindImage(kSection, *F.Image1);
  BindImage(kPhasor, *F.Image2);
  BindImage(kChart, *F.Image3);

  ferrodyn::TTrackBar& Bar = *F.TrackBar1;
  Place(kTrackBar, Bar);
  Bar.OnUpdate = [&Bar] {
    ShowTrackBar(Bar.Min(), Bar.Max(), Bar.Position(), Bar.LineSize(), Bar.PageSize());
  };
  Bar.OnUpdate();

  ferrodyn::TButton& Button = *F.StartRotation;
  Place(kButton, Button);
  Button.OnUpdate = [&Button] {
    ShowButton(Translated(Button.Caption()).c_str(), Button.Enabled());
  };
  Button.OnUpdate();

  ferrodyn::TTimer& Timer = *F.Timer1;
  Timer.OnUpdate = [&Timer] { FollowTimer(Timer.Enabled(), Timer.Interval()); };
  Timer.OnUpdate();

  LabelControls();
  BindTimeControls(F);
  BindPowerPicture(F);
  // A run-up's ticks change the operating point and the load's state: the panel follows them,
  // and the words for a screen reader once it has ended (not at every tick).
  F.OnLoadUpdate = [&F] {
    ShowOperatingPointTexts();
    if (F.State().FRunUp.State != ferrodyn::TRunUpState::Running) ShowDescriptions();
  };

  ferrodyn::Dispatch([] {
    ShowLegend();
    ShowPanel();
  });
  return F.Created();
}

// The settings in effect, and the state as a link reopens it: Moved once the slider has moved,
// LanguageChosen where the user chose the page's language.
ferrodyn::TMachineSettings SettingsNow() {
  const TForm1& F = *Form();
  return {F.TrackBar2->Position(), F.TrackBar3->Position(), F.State().FLoad};
}

ferrodyn::TLinkState LinkStateNow(bool Moved, bool LanguageChosen) {
  const TForm1& F = *Form();
  return {Moved ? std::optional<int>(F.TrackBar1->Position()) : std::nullopt, SettingsNow(),
          !F.StartRotation->Enabled() && F.State().FRunUp.State != ferrodyn::TRunUpState::Running,
          F.State().FView == ferrodyn::TAnimationView::Rotor,
          LanguageChosen ? std::string(ferrodyn::Language()) : std::string()};
}

// A text handed to the page, kept until the next call.
const char* Kept(std::string Text) {
  static std::string Held;
  Held = std::move(Text);
  return Held.c_str();
}

}  // namespace

extern "C" {

// Creates the window, which runs its start-up, and binds its components to the page's elements.
// Returns whether start-up ran to its end; its error, if any, has been reported on the page.
EMSCRIPTEN_KEEPALIVE bool ferrodyn_open() {
  ferrodyn::SetErrorReporter([](const std::string& Message) { ReportError(Message.c_str()); });
  if (!Form()) Form() = std::make_unique<TForm1>();
  NameViewsAndKeys();
  return Bind();
}

// Back to the start-up state, settings included: a new window, which runs its start-up, bound
// to the page's elements in place of the old one. Where its start-up fails (reported as every
// handler's error is), the old window stays, and this returns false.
EMSCRIPTEN_KEEPALIVE bool ferrodyn_reset() {
  auto Fresh = std::make_unique<TForm1>();
  if (!Fresh->Created()) return false;
  Form() = std::move(Fresh);
  // The load's controls as at start-up too, and every text shown anew.
  ChosenLoad() = ferrodyn::TLoad{ferrodyn::TLoadChoice{}.Torque, ferrodyn::TLoadChoice{}.Kind};
  Shown() = TShownPanel{};
  return Bind();
}

// The page's language, from a tag such as navigator.language or ?lang= gives ("de-DE", "en"):
// the language the catalogue has for it ("de", or "en" for one it does not speak). Called before
// ferrodyn_open, or after it: then the window is bound anew, which sends every text it sends
// (names, keys, hints, captions, legends, readouts, load, power flow, words) in that language;
// its state stays as it is.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_set_language(const char* Tag) {
  ferrodyn::SetLanguage(Tag);
  if (Form()) {
    NameViewsAndKeys();
    Shown() = TShownPanel{};
    Bind();
  }
  return ferrodyn::Language().data();
}

// The translation of one of the catalogue's English texts in the page's language, for the page's
// own texts; English itself where the catalogue has none. The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_translate(const char* English) {
  static std::string Text;
  Text = Translated(English);
  return Text.c_str();
}

// A link's query (location.search): the language it asks for, one of the catalogue's, or "" for
// none understood. Called before ferrodyn_open, so the window opens in it. The text stays until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_link_language(const char* Query) {
  return Kept(ferrodyn::ReadLink(Query, {}).Language);
}

// What a link's query asks of the window, read through the exporter's option table, as the JSON
// object ferrodyn::LinkRequestJson describes: the page makes those moves as the user's input
// does, in that order, and shows the notes (in the page's language) for what is not understood.
// The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_follow_link(const char* Query) {
  return Kept(ferrodyn::LinkRequestJson(ferrodyn::ReadLink(Query, SettingsNow())));
}

// The query of a link to the present state (without '?'), and the name of its saved picture;
// Moved once the slider has moved, LanguageChosen where the user chose the language. The text
// stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_state_link(int Moved, int LanguageChosen) {
  return Kept(ferrodyn::LinkQuery(LinkStateNow(Moved != 0, LanguageChosen != 0)));
}

EMSCRIPTEN_KEEPALIVE const char* ferrodyn_picture_name(int Moved) {
  return Kept(ferrodyn::PictureName(LinkStateNow(Moved != 0, false)));
}

// The window's client area as ferrodyn-export's window.png holds it: the window's client width
// times height pixels of bytes R, G, B, A, row by row, kept until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ferrodyn_window_picture() {
  static std::unique_ptr<ferrodyn::TBitmap> Picture;
  Picture = ferrodyn::WindowPicture(*Form());
  return reinterpret_cast<const std::uint8_t*>(Picture->Pixels().data());
}

// The user's input, each run through the window's Dispatch by the component. A slip change
// also shows its readouts, in the same event; after a failed handler, those of the state it left.
EMSCRIPTEN_KEEPALIVE void ferrodyn_scroll(int Position) {
  Form()->TrackBar1->Scrolled(Position);
  ferrodyn::Dispatch([] {
    ShowOperatingPointTexts();
    ShowDescriptions();
  });
}

// The machine's settings, in percent of rated; each change also shows the panel's values.
EMSCRIPTEN_KEEPALIVE void ferrodyn_set_rotor_resistance(int Percent) {
  Form()->TrackBar2->Scrolled(Percent);
  ferrodyn::Dispatch(ShowPanel);
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_set_voltage(int Percent) {
  Form()->TrackBar3->Scrolled(Percent);
  ferrodyn::Dispatch(ShowPanel);
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_rated_machine() {
  Form()->RatedMachine->Click();
  ferrodyn::Dispatch(ShowPanel);
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_click() {
  Form()->StartRotation->Click();
  ferrodyn::Dispatch(ShowDescriptions);
}

// The load: On puts a load of Torque percent of the rated breakdown torque (kept within
// kMinLoad .. kMaxLoad) on the shaft, of the kind Fan says; off takes the load off and keeps
// the torque and the kind for the next time it is put on. The handler runs only when the load
// in effect changes.
EMSCRIPTEN_KEEPALIVE void ferrodyn_set_load(int On, int Torque, int Fan) {
  using namespace ferrodyn;
  ChosenLoad() =
      TLoad{std::clamp(Torque, kMinLoad, kMaxLoad), Fan ? TLoadKind::Fan : TLoadKind::Constant};
  const std::optional<TLoad> Load = On ? std::optional<TLoad>(ChosenLoad()) : std::nullopt;
  if (Load != Form()->State().FLoad) Dispatch([&Load] { Form()->LoadChange(Load); });
  // The controls show the window's load again even where it did not change (a failed handler),
  // so they never show one the user chose but the window does not have.
  Shown().Load.reset();
  Dispatch([] {
    ShowLoadPanel();
    ShowDescriptions();
  });
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_go_to_load_point() {
  ferrodyn::Dispatch([] { Form()->GoToLoadPointClick(); });
  ferrodyn::Dispatch([] {
    ShowOperatingPointTexts();
    ShowDescriptions();
  });
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_run_up() {
  ferrodyn::Dispatch([] { Form()->RunUpClick(); });
  ferrodyn::Dispatch(ShowOperatingPointTexts);
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_tick() {
  Form()->Timer1->Tick();
}

// The time controls: pause or resume, a step back or forward, the speed's index, the view
// (1 for the rotor's). Each runs the window's handler through Dispatch.
EMSCRIPTEN_KEEPALIVE void ferrodyn_pause() {
  ferrodyn::Dispatch([] { Form()->PauseClick(); });
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_step(int Forward) {
  ferrodyn::Dispatch([Forward] { Forward ? Form()->StepForwardClick() : Form()->StepBackClick(); });
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_speed(int Index) {
  ferrodyn::Dispatch([Index] { Form()->SpeedChange(Index); });
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_view(int Rotor) {
  ferrodyn::Dispatch([Rotor] {
    Form()->ViewChange(Rotor ? ferrodyn::TAnimationView::Rotor : ferrodyn::TAnimationView::Stator);
  });
}

// Ticks since the animation started, for tests and for pages that embed the window.
EMSCRIPTEN_KEEPALIVE double ferrodyn_frame_counter() {
  return static_cast<double>(Form()->State().FFrameCounter);
}

// For the page's tests only: the readouts of the window's state now, ReadoutTexts one a line.
// The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_test_readout_texts() {
  static std::string Lines;
  Lines.clear();
  for (const std::string& Text : ferrodyn::ReadoutTexts(ferrodyn::ReadoutsOf(*Form())))
    Lines += Text + '\n';
  return Lines.c_str();
}

// For the page's tests only: the window's state as ferrodyn-export's state command prints it,
// reached by the slider's Position (HasPosition 0: none, the state start-up left). The text stays
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_test_state_json(int HasPosition, int Position) {
  static std::string Json;
  Json = ferrodyn::StateJson(*Form(), HasPosition ? std::optional<int>(Position) : std::nullopt);
  return Json.c_str();
}

// For the page's tests only: the N-th bitmap created from now on (1 = the next) fails as if the
// memory had run out, so a handler's error can be seen on the page. 0 switches the fault off.
EMSCRIPTEN_KEEPALIVE void ferrodyn_test_fail_nth_bitmap_allocation(int N) {
  ferrodyn::TBitmap::FailNthAllocation(N);
}

}  // extern "C"
