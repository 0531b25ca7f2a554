// The page's side of the window: one TForm1 in WebAssembly. The page's script (page.js) sends
// the user's input to a control by its id (ferrodyn_input, through panel/input.h's Operate); what
// the window then shows besides its pictures reaches the page as its description (panel/
// description.h): the fields that changed, by name, as JSON, in the language the page chose
// (ferrodyn_set_language). The pictures, the controls' places in the client area and the timer
// reach the page through the calls into FerrodynPage below, synchronously, as the desktop shell
// repaints at once. A picture goes as the window's exact pixels, or drawn sharp (scene/sharp.h)
// at the scale the page's layout gives it (ferrodyn_set_picture_scale).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "panel/description.h"
#include "panel/follow.h"
#include "panel/input.h"
#include "raster/bitmap.h"
#include "scene/sharp.h"
#include "scene/svg.h"
#include "state/curves.h"
#include "state/links.h"
#include "state/statejson.h"
#include "state/windowpicture.h"
#include "window/animation.h"
#include "window/dispatch.h"
#include "window/facts.h"
#include "window/ferrodyna.h"
#include "words/readouts.h"
#include "words/translate.h"

namespace {

using ferrodyn::TControl;
using ferrodyn::TForm1;

// --- Calls into the page's script ---

EM_JS(void, PlaceWindow, (const char* Caption, int Width, int Height),
      { FerrodynPage.placeWindow(UTF8ToString(Caption), Width, Height); });

EM_JS(void, PlaceControl, (int Index, int Left, int Top, int Width, int Height),
      { FerrodynPage.placeControl(Index, Left, Top, Width, Height); });

// Pixels: Width x Height pixels of bytes R, G, B, A, row by row, in the module's memory.
EM_JS(void, ShowPicture, (int Index, const std::uint8_t* Pixels, int Width, int Height),
      { FerrodynPage.showPicture(Index, Pixels, Width, Height); });

EM_JS(void, FollowTimer, (bool Enabled, int Interval),
      { FerrodynPage.followTimer(Enabled, Interval); });

EM_JS(void, ReportError, (const char* Message),
      { FerrodynPage.reportError(UTF8ToString(Message)); });

// What changed in the window's description, as DescriptionJson writes it.
EM_JS(void, ShowDescription, (const char* Json),
      { FerrodynPage.showDescription(UTF8ToString(Json)); });

// The page's controls, numbered as the page's script numbers them: the pictures of the client
// area in kPictures' order (window/pictures.h), then its slider and its button, then the pictures
// that stand in the panel (the power flow).
constexpr int kClientPictures = static_cast<int>(
    std::count_if(ferrodyn::kPictures.begin(), ferrodyn::kPictures.end(),
                  [](const ferrodyn::TPictureEntry& P) { return P.InClientArea; }));
constexpr int kTrackBar = kClientPictures;
constexpr int kButton = kClientPictures + 1;
constexpr int kControlCount = static_cast<int>(ferrodyn::kPictures.size()) + 2;

// The number of View's picture.
constexpr int IndexOf(ferrodyn::TPictureView View) {
  int Client = 0, Panel = kButton + 1;
  for (const ferrodyn::TPictureEntry& P : ferrodyn::kPictures) {
    if (P.View == View) return P.InClientArea ? Client : Panel;
    ++(P.InClientArea ? Client : Panel);
  }
  return -1;
}

// The picture numbered Index; none for the slider, the button or a number out of range.
std::optional<ferrodyn::TPictureView> PictureAt(int Index) {
  for (const ferrodyn::TPictureEntry& P : ferrodyn::kPictures)
    if (IndexOf(P.View) == Index) return P.View;
  return std::nullopt;
}

// The window, the load its controls choose (panel/description.h), and what the page shows of
// its description. Input: while the user's input runs, the window's notifications wait, and the
// page is shown the state the input left once.
// Sharp: each picture's scale, device pixels per picture pixel (0: its exact pixels), and its
// renderer, whose picture last shown the page reads from the module's memory.
struct TPage {
  std::unique_ptr<TForm1> Form;
  ferrodyn::TLoadChoice Choice;
  ferrodyn::TDescription Shown;
  bool Input = false;
  std::array<double, kControlCount> Scales{};
  std::array<ferrodyn::TSharpRenderer, kControlCount> Sharp;
  ferrodyn::TSharpPicture Window;  // the last one saved
  bool Labels = true;              // the sharp pictures' words (the Labels box)
};

TPage& Page() {
  static TPage Instance;
  return Instance;
}

TForm1& Form() {
  return *Page().Form;
}

// Sends the page what changed in the description since it was last shown; Worked, the control
// the user worked, goes too even where it did not change (a failed handler), so it never shows a
// value the window does not have.
void Update(std::string_view Worked = {}) {
  TPage& P = Page();
  ferrodyn::TDescription Now = ferrodyn::Describe(*P.Form, P.Choice);
  const std::vector<std::string> Names = ferrodyn::Changes(P.Shown, Now, Worked);
  if (!Names.empty()) ShowDescription(ferrodyn::DescriptionJson(Now, Names).c_str());
  P.Shown = std::move(Now);
}

// Shows the whole description anew: after the window opened, or its language changed.
void UpdateAll() {
  Page().Shown = ferrodyn::TDescription{};
  ferrodyn::Dispatch([] { Update(); });
}

void ShowImage(ferrodyn::TPictureView View) {
  TPage& P = Page();
  const int Index = IndexOf(View);
  if (const double Scale = P.Scales[static_cast<std::size_t>(Index)]; Scale > 0) {
    const ferrodyn::TSharpPicture& Sharp = P.Sharp[static_cast<std::size_t>(Index)].Render(
        P.Form->SceneOf(View, Scale, P.Labels), Scale);
    ShowPicture(Index, reinterpret_cast<const std::uint8_t*>(Sharp.Pixels.data()), Sharp.Width,
                Sharp.Height);
    return;
  }
  const ferrodyn::TBitmap& Picture = P.Form->ImageOf(View).Picture();
  const auto Pixels = Picture.Pixels();
  if (Pixels.empty()) return;
  ShowPicture(Index, reinterpret_cast<const std::uint8_t*>(Pixels.data()), Picture.Width(),
              Picture.Height());
}

// Every picture shown anew: its words changed.
void ShowImages() {
  for (const ferrodyn::TPictureEntry& Picture : ferrodyn::kPictures)
    ferrodyn::Dispatch([View = Picture.View] { ShowImage(View); });
}

void Place(int Index, const TControl& Control) {
  PlaceControl(Index, Control.Left(), Control.Top(), Control.Width(), Control.Height());
}

void BindImage(ferrodyn::TPictureView View) {
  Form().ImageOf(View).OnUpdate = [View] { ShowImage(View); };
  ShowImage(View);
}

// Binds the window's components to the page's elements and shows what it shows. Returns
// whether the window's start-up ran to its end.
bool Bind() {
  TForm1& F = Form();
  PlaceWindow(TForm1::kCaption, TForm1::kClientWidth, TForm1::kClientHeight);
  for (const ferrodyn::TPictureEntry& Picture : ferrodyn::kPictures) {
    if (Picture.InClientArea) Place(IndexOf(Picture.View), F.ImageOf(Picture.View));
    BindImage(Picture.View);
  }
  Place(kTrackBar, *F.TrackBar1);
  Place(kButton, *F.StartRotation);
  ferrodyn::TTimer& Timer = *F.Timer1;
  Timer.OnUpdate = [&Timer] { FollowTimer(Timer.Enabled(), Timer.Interval()); };
  Timer.OnUpdate();
  // Every notification of the window's state shows it at once, but within the user's input,
  // after which the input shows it once: a run-up's and the animation's ticks come this way.
  const ferrodyn::TNotifyEvent Notified = [] {
    if (!Page().Input) Update();
  };
  ferrodyn::FollowDescription(F, Notified);
  UpdateAll();
  return F.Created();
}

// The window's state, and the state as a link reopens it: Moved once the slider has moved,
// LanguageChosen where the user chose the page's language; Show and Present: the page's layout,
// as the link gives it (the one view shown alone, or ""; whether the page presents the window's
// pictures).
ferrodyn::TWindowState StateNow(bool Moved = true) {
  ferrodyn::TWindowState State = ferrodyn::StateOf(Form());
  if (!Moved) State.Position.reset();
  return State;
}

ferrodyn::TLinkRequest LinkNow(bool Moved, bool LanguageChosen, bool ExactPixels,
                               std::string Show = {}, bool Present = false) {
  ferrodyn::TLinkRequest Link;
  Link.State = StateNow(Moved);
  Link.State.ExactPixels = ExactPixels;
  if (!Page().Labels) Link.State.Labels = false;
  Link.Language = LanguageChosen ? std::string(ferrodyn::Language()) : std::string();
  Link.Show = std::move(Show);
  Link.Present = Present;
  return Link;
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
  if (!Page().Form) Page().Form = std::make_unique<TForm1>();
  return Bind();
}

// Back to the start-up state, settings and the load's controls included: a new window, which
// runs its start-up, bound to the page's elements in place of the old one, and every text shown
// anew. Where its start-up fails (reported as every handler's error is), the old window stays,
// and this returns false.
EMSCRIPTEN_KEEPALIVE bool ferrodyn_reset() {
  auto Fresh = std::make_unique<TForm1>();
  if (!Fresh->Created()) return false;
  Page().Form = std::move(Fresh);
  Page().Choice = ferrodyn::TLoadChoice{};
  return Bind();
}

// The page's language, from a tag such as navigator.language or ?lang= gives ("de-DE", "en"):
// the language the catalogue has for it ("de", or "en" for one it does not speak). Called before
// ferrodyn_open, or after it: then the whole description is sent anew in that language; the
// window's state stays as it is.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_set_language(const char* Tag) {
  ferrodyn::SetLanguage(Tag);
  if (Page().Form) {
    UpdateAll();
    ShowImages();  // the pictures' words
  }
  return ferrodyn::Language().data();
}

// The translation of one of the catalogue's English texts in the page's language, for the page's
// own texts; English itself where the catalogue has none. The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_translate(const char* English) {
  static std::string Text;
  Text = std::string(ferrodyn::Tr(English));
  return Text.c_str();
}

// A link's query (location.search): the language it asks for, one of the catalogue's, or "" for
// none understood. Called before ferrodyn_open, so the window opens in it. The text stays until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_link_language(const char* Query) {
  return Kept(ferrodyn::ReadLink(Query, {}).Language);
}

// Whether a link's query (location.search) asks for the exact pixels (pixels=exact). Called
// before ferrodyn_open, so the window opens showing them.
EMSCRIPTEN_KEEPALIVE int ferrodyn_link_exact_pixels(const char* Query) {
  return ferrodyn::ReadLink(Query, {}).State.ExactPixels.value_or(false) ? 1 : 0;
}

// Whether a link's query takes the pictures' words away (labels=0).
EMSCRIPTEN_KEEPALIVE int ferrodyn_link_labels(const char* Query) {
  return ferrodyn::ReadLink(Query, {}).State.Labels.value_or(true) ? 1 : 0;
}

// The sharp pictures with their words (On) or without, shown at once; the saved pictures, SVG
// and link follow.
EMSCRIPTEN_KEEPALIVE void ferrodyn_set_labels(int On) {
  Page().Labels = On != 0;
  if (Page().Form) ShowImages();
}

// The page's layout a link's query (location.search) asks for: the view it shows alone
// (show=section, phasor, chart or power; "" for all of them), and whether it presents the
// window's pictures (present=1). Called before ferrodyn_open, so the window opens laid out so.
// The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_link_show(const char* Query) {
  return Kept(ferrodyn::ReadLink(Query, {}).Show);
}

EMSCRIPTEN_KEEPALIVE int ferrodyn_link_present(const char* Query) {
  return ferrodyn::ReadLink(Query, {}).Present ? 1 : 0;
}

// Moves the window to the state a link's query asks for, read through the exporter's option
// table, as the user's input would (panel/follow.h, as the desktop follows its command line), and
// shows the page what changed. Returns ferrodyn::FollowedLinkJson: whether the slider moved, and
// the notes (in the page's language) for what is not understood. The text stays until the next
// call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_follow_link(const char* Query) {
  TPage& P = Page();
  const ferrodyn::TLinkRequest Request = ferrodyn::ReadLink(Query, StateNow().Settings);
  P.Input = true;
  ferrodyn::FollowLink(*P.Form, P.Choice, Request);
  P.Input = false;
  ferrodyn::Dispatch([] { Update(); });
  return Kept(ferrodyn::FollowedLinkJson(Request));
}

// The query of a link to the present state (without '?'), and the name of its saved picture;
// Moved once the slider has moved, LanguageChosen where the user chose the language, ExactPixels
// while the page shows the exact pixels; Show, the view the link's page shows alone ("" for all),
// and Present, whether it presents the window's pictures. The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_state_link(int Moved, int LanguageChosen, int ExactPixels,
                                                     const char* Show, int Present) {
  return Kept(ferrodyn::LinkQuery(
      LinkNow(Moved != 0, LanguageChosen != 0, ExactPixels != 0, Show, Present != 0)));
}

EMSCRIPTEN_KEEPALIVE const char* ferrodyn_picture_name(int Moved) {
  return Kept(ferrodyn::PictureName(StateNow(Moved != 0)));
}

// The table of the present machine's numbers at every slider position, as ferrodyn-export's
// curves writes it, in the page's language's form (German: decimal commas); "" where it cannot
// be made, its error reported. And the name it is saved under. The text stays until the next
// call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_data_csv() {
  std::string Table;
  ferrodyn::Dispatch(
      [&Table] { Table = ferrodyn::CurvesCsv(StateNow(), ferrodyn::Language() == "de"); });
  return Kept(std::move(Table));
}

EMSCRIPTEN_KEEPALIVE const char* ferrodyn_data_name() {
  return Kept(ferrodyn::DataName(StateNow()));
}

// The machine's settings (machine/settings.h), in order, as a JSON list of {"id", "choice"}: the
// page makes a slider of each, or a list box of a choice. The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_settings() {
  std::string Json = "[";
  for (const ferrodyn::TSetting& Setting : ferrodyn::kSettings) {
    if (Json.size() > 1) Json += ", ";
    Json += "{\"id\": ";
    ferrodyn::AppendJsonString(Json, Setting.Id);
    Json += Setting.Choices.empty() ? ", \"choice\": false}" : ", \"choice\": true}";
  }
  return Kept(Json + "]");
}

// The prepared scenarios (words/scenarios.h) as state/links.h's ScenariosJson gives them, in the
// page's language. The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_scenarios() {
  return Kept(ferrodyn::ScenariosJson());
}

// The pictures as the page numbers them, JSON: [{"id": "section", "index": 0, "inClientArea":
// true}, ...] in kPictures' order.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_pictures() {
  std::string Json = "[";
  for (const ferrodyn::TPictureEntry& P : ferrodyn::kPictures) {
    if (Json.size() > 1) Json += ", ";
    Json += "{\"id\": \"" + std::string(P.Id) +
            "\", \"index\": " + std::to_string(IndexOf(P.View)) +
            ", \"inClientArea\": " + (P.InClientArea ? "true" : "false") + "}";
  }
  return Kept(Json + "]");
}

// Picture Index (numbered as ferrodyn_pictures says: 0 the cross-section, 1 the phasor diagram,
// 2 the chart, 5 the power flow) from now on drawn sharp at Scale device pixels per picture pixel
// (within kMinSharpScale .. kMaxSharpScale), or, for 0, as its exact pixels; shown at once.
EMSCRIPTEN_KEEPALIVE void ferrodyn_set_picture_scale(int Index, double Scale) {
  const std::optional<ferrodyn::TPictureView> View = PictureAt(Index);
  if (!View) return;
  Page().Scales[static_cast<std::size_t>(Index)] =
      Scale > 0 ? std::clamp(Scale, ferrodyn::kMinSharpScale, ferrodyn::kMaxSharpScale) : 0;
  if (Page().Form) ferrodyn::Dispatch([View] { ShowImage(*View); });
}

// The window's client area drawn sharp at Scale, as ferrodyn-export's png --sharp writes
// window.png: its width and height (ferrodyn_sharp_width, ferrodyn_sharp_height) and its pixels
// of bytes R, G, B, A, row by row, kept until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ferrodyn_window_sharp_picture(double Scale) {
  Scale = std::clamp(Scale, ferrodyn::kMinSharpScale, ferrodyn::kMaxSharpScale);
  ferrodyn::TSharpPicture& Picture = Page().Window;
  Picture = ferrodyn::Render(ferrodyn::WindowScene(Form(), Scale, Page().Labels), Scale);
  return reinterpret_cast<const std::uint8_t*>(Picture.Pixels.data());
}

EMSCRIPTEN_KEEPALIVE int ferrodyn_sharp_width() {
  return Page().Window.Width;
}

EMSCRIPTEN_KEEPALIVE int ferrodyn_sharp_height() {
  return Page().Window.Height;
}

// The window's client area as SVG, as ferrodyn-export's svg writes window.svg. The text stays
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_window_svg() {
  return Kept(ferrodyn::Svg(ferrodyn::WindowScene(Form(), 1, Page().Labels), "Ferrodyn"));
}

// The window's client area as ferrodyn-export's window.png holds it: the window's client width
// times height pixels of bytes R, G, B, A, row by row, kept until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ferrodyn_window_picture() {
  static std::unique_ptr<ferrodyn::TBitmap> Picture;
  Picture = ferrodyn::WindowPicture(Form());
  return reinterpret_cast<const std::uint8_t*>(Picture->Pixels().data());
}

// The user's input Value to the control Id, as panel/input.h's Operate takes it (a slider's
// position, a box's index, 1 for a ticked box; a click's is not read); then the page is shown
// what changed, the control worked included.
EMSCRIPTEN_KEEPALIVE void ferrodyn_input(const char* Id, int Value) {
  TPage& P = Page();
  P.Input = true;
  ferrodyn::Operate(*P.Form, P.Choice, Id, Value);
  P.Input = false;
  const std::string Worked = Id;
  ferrodyn::Dispatch([&Worked] { Update(Worked); });
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_tick() {
  Form().Timer1->Tick();
}

// Ticks since the animation started, for tests and for pages that embed the window.
EMSCRIPTEN_KEEPALIVE double ferrodyn_frame_counter() {
  return static_cast<double>(Form().State().FFrameCounter);
}

// For the page's tests only: the readouts of the window's state now, ReadoutTexts one a line.
// The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_test_readout_texts() {
  static std::string Lines;
  Lines.clear();
  for (const std::string& Text : ferrodyn::ReadoutTexts(ferrodyn::ReadoutsOf(Form())))
    Lines += Text + '\n';
  return Lines.c_str();
}

// For the page's tests only: the window's state as ferrodyn-export's state command prints it,
// reached by the slider's Position (HasPosition 0: none, the state start-up left). The text stays
// until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_test_state_json(int HasPosition, int Position) {
  static std::string Json;
  Json = ferrodyn::StateJson(Form(), HasPosition ? std::optional<int>(Position) : std::nullopt);
  return Json.c_str();
}

// For the page's tests only: the whole description of the window's state now, as DescriptionJson
// writes it. The text stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* ferrodyn_test_description() {
  const ferrodyn::TDescription D = ferrodyn::Describe(Form(), Page().Choice);
  return Kept(ferrodyn::DescriptionJson(D, ferrodyn::Changes(ferrodyn::TDescription{}, D)));
}

// For the page's tests only: the N-th bitmap created from now on (1 = the next) fails as if the
// memory had run out, so a handler's error can be seen on the page. 0 switches the fault off.
EMSCRIPTEN_KEEPALIVE void ferrodyn_test_fail_nth_bitmap_allocation(int N) {
  ferrodyn::TBitmap::FailNthAllocation(N);
}

}  // extern "C"
