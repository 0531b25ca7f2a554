// The page's side of the window: one TForm1 in WebAssembly. The page's script (page.js) calls
// the exported functions below for the user's input; the window's changes reach the page through
// the calls into FerrodynPage, synchronously, as the desktop shell repaints at once.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

#include "raster/bitmap.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"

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

EM_JS(void, ShowTrackBar, (int Min, int Max, int Position, int LineSize, int PageSize),
      { FerrodynPage.showTrackBar(Min, Max, Position, LineSize, PageSize); });

EM_JS(void, ShowButton, (const char* Caption, bool Enabled),
      { FerrodynPage.showButton(UTF8ToString(Caption), Enabled); });

EM_JS(void, FollowTimer, (bool Enabled, int Interval),
      { FerrodynPage.followTimer(Enabled, Interval); });

EM_JS(void, ReportError, (const char* Message),
      { FerrodynPage.reportError(UTF8ToString(Message)); });

// The page's controls, in the order the page's script numbers them.
enum TControlIndex { kSection, kPhasor, kChart, kTrackBar, kButton };

std::unique_ptr<TForm1>& Form() {
  static std::unique_ptr<TForm1> Instance;
  return Instance;
}

void Place(int Index, const TControl& Control) {
  PlaceControl(Index, Control.Left(), Control.Top(), Control.Width(), Control.Height());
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

}  // namespace

extern "C" {

// Creates the window, which runs its start-up, and binds its components to the page's elements.
// Returns whether start-up ran to its end; its error, if any, has been reported on the page.
EMSCRIPTEN_KEEPALIVE bool ferrodyn_open() {
  ferrodyn::SetErrorReporter([](const std::string& Message) { ReportError(Message.c_str()); });
  if (!Form()) Form() = std::make_unique<TForm1>();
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
  Button.OnUpdate = [&Button] { ShowButton(Button.Caption().c_str(), Button.Enabled()); };
  Button.OnUpdate();

  ferrodyn::TTimer& Timer = *F.Timer1;
  Timer.OnUpdate = [&Timer] { FollowTimer(Timer.Enabled(), Timer.Interval()); };
  Timer.OnUpdate();
  return F.Created();
}

// The user's input, each run through the window's Dispatch by the component.
EMSCRIPTEN_KEEPALIVE void ferrodyn_scroll(int Position) {
  Form()->TrackBar1->Scrolled(Position);
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_click() {
  Form()->StartRotation->Click();
}

EMSCRIPTEN_KEEPALIVE void ferrodyn_tick() {
  Form()->Timer1->Tick();
}

// Ticks since the animation started, for tests and for pages that embed the window.
EMSCRIPTEN_KEEPALIVE double ferrodyn_frame_counter() {
  return static_cast<double>(Form()->FFrameCounter);
}

// For the page's tests only: the N-th bitmap created from now on (1 = the next) fails as if the
// memory had run out, so a handler's error can be seen on the page. 0 switches the fault off.
EMSCRIPTEN_KEEPALIVE void ferrodyn_test_fail_nth_bitmap_allocation(int N) {
  ferrodyn::TBitmap::FailNthAllocation(N);
}

}  // extern "C"
